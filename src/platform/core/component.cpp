#include "platform/core/component.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/content/schema.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene_tree.h"

namespace vornic {

void Component::Describe(Schema<Component>& schema) {
  schema.Field("enabled", &Component::enabled);
  schema.Operation("SetEnabled", &Component::SetEnabled);
}

const std::string& Component::Name() const { return node->Name(); }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  if (created) Refresh();
}

void Component::Destroy() {
  if (!std::exchange(doomed, true)) SceneTree::DestroyAtEndOfFrame(*this);
}

bool Component::Require(bool isSet, std::string_view field) const {
  if (!isSet && std::ranges::find(reportedUnset, field) == reportedUnset.end()) {
    reportedUnset.emplace_back(field);
    Log::Warning("`{}` for {} has not been set", field, Name());
  }
  return isSet;
}

bool Component::RunsBefore(const Component& other) const {
  return std::tie(executionOrder, sequence) < std::tie(other.executionOrder, other.sequence);
}

bool Component::IsDoomed() const { return doomed || node->IsDoomed(); }

void Component::Refresh() {
  if (!created && node->ActiveInHierarchy() && !IsDoomed()) {
    created = true;
    RunGuarded([&] { OnCreate(); });
  }
  if (!enabled || !node->ActiveInHierarchy()) {
    Disable();
  } else if (created && !running && !IsDoomed()) {
    running = true;
    // One that is never enabled, as the thousands of rows of a long list that only lend their tiles a place, costs
    // the frame nothing.
    if (!std::exchange(scheduled, true)) SceneTree::Schedule(*this);
    if (!started) SceneTree::ScheduleStart(*this);
    RunGuarded([&] { OnEnable(); });
  }
}

void Component::Disable() {
  if (std::exchange(running, false)) RunGuarded([&] { OnDisable(); });
}

}  // namespace vornic
