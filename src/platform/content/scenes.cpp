/*
 * Queues scene changes and carries them out later in one step. Load only records the wanted name
 * and a completion; ApplyPendingLoad then destroys the old scene, builds the last one named and
 * finishes the queued completions.
 */
#include "platform/content/scenes.h"

#include <utility>
#include <vector>

#include "platform/content/content.h"
#include "platform/content/node_builder.h"
#include "platform/core/log.h"
#include "platform/core/reset.h"
#include "platform/core/scene_tree.h"

namespace vornic {
namespace {

std::string activeName;
std::string pendingName;
std::vector<std::shared_ptr<SceneLoad>> pendingLoads;

const OnReset forgetScenes([] {
  activeName.clear();
  pendingLoads.clear();
});

}  // namespace

std::shared_ptr<SceneLoad> Scenes::Load(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  if (Content::FindScene(name)) {
    pendingName = name;
    pendingLoads.push_back(load);
  } else {
    Log::Error("There is no scene \"{}\"", name);
    load->Finish();
  }
  return load;
}

const std::string& Scenes::ActiveName() { return activeName; }

bool Scenes::IsLoading() { return !pendingLoads.empty(); }

void Scenes::ApplyPendingLoad() {
  if (pendingLoads.empty()) return;
  SceneTree::DestroyScene();
  // Emptied before building, so a load requested while the new scene is built stays queued for the
  // next call instead of being finished with this one.
  const auto loads = std::exchange(pendingLoads, {});
  activeName = pendingName;
  NodeBuilder::BuildScene(*Content::FindScene(activeName));
  for (const auto& load : loads) load->Finish();
}

}  // namespace vornic
