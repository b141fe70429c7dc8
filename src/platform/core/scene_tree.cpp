/*
 * Keeps lists of component and node handles and turns them into ordered callbacks. Components
 * enter the step lists and the start queue; each step first runs the pending starts, then calls
 * its one member function on the components that are running and started. Destruction is deferred:
 * what is marked waits in two lists until `DestroyDoomed` retires the components and only then
 * frees memory. The lists hold handles, so an object that died in the meantime reads as null.
 */
#include "platform/core/scene_tree.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "platform/core/log.h"

namespace vornic {
namespace {

// The numeric value of `Step` is the index, so the order here and in the enumeration must agree.
constexpr std::array kSteps = {&Component::OnFixedStep, &Component::OnFrame, &Component::OnAnimate,
                               &Component::OnLateFrame};

struct StepList {
  std::vector<Handle<Component>> components;
  // Set when an entry was added or found dead, so that a pass without changes needs no sweep or
  // sort.
  bool needsTidying = false;
};

std::array<StepList, kSteps.size()> stepLists;
std::vector<Handle<Component>> awaitingStart;
std::vector<Handle<Node>> doomedNodes;
std::vector<Handle<Component>> doomedComponents;

void DropDead(std::vector<Handle<Component>>& components) {
  std::erase_if(components, [](const auto& component) { return !component; });
}

}  // namespace

std::vector<Node*>& SceneTree::MutableRoots() {
  static std::vector<Node*> roots;
  return roots;
}

uint64_t SceneTree::NextSequence() {
  static uint64_t sequence = 0;
  return ++sequence;
}

Node* SceneTree::Find(std::string_view path) { return Node::FindAmong(Roots(), path); }

// Stable, so components of equal `executionOrder` keep the order in which they were collected.
void SceneTree::Refresh(std::vector<Component*>& components) {
  std::ranges::stable_sort(components, {}, &Component::executionOrder);
  for (Component* component : components) component->Refresh();
}

void SceneTree::Schedule(Component& component) {
  for (size_t step = 0; step < kSteps.size(); ++step) {
    if (!component.Wants(static_cast<Step>(step))) continue;
    stepLists[step].components.emplace_back(&component);
    stepLists[step].needsTidying = true;
  }
}

void SceneTree::ScheduleStart(Component& component) { awaitingStart.emplace_back(&component); }

void SceneTree::RunStarts() {
  // An `OnStart` may queue further components. They go into the emptied queue, not the list being
  // walked, and get their turn in the next round.
  while (!awaitingStart.empty()) {
    std::vector<Component*> starting;
    for (const auto& component : std::exchange(awaitingStart, {})) {
      if (component) starting.push_back(component);
    }
    std::ranges::sort(starting, [](const Component* a, const Component* b) { return a->RunsBefore(*b); });
    for (Component* component : starting) {
      // Tested right before each call, because an earlier `OnStart` in this batch may have stopped
      // or doomed the component. One that is not running leaves the queue unstarted and has to be
      // queued again.
      if (component->started || !component->running || component->IsDoomed()) continue;
      component->started = true;
      RunGuarded([&] { component->OnStart(); });
    }
  }
}

void SceneTree::RunStep(Step step) {
  RunStarts();
  StepList& list = stepLists[static_cast<size_t>(step)];
  // Cleared before the pass, so that changes during the pass count for the next one. The dead go
  // first because the comparison dereferences both handles.
  if (std::exchange(list.needsTidying, false)) {
    DropDead(list.components);
    const auto runsBefore = [](const auto& a, const auto& b) { return a->RunsBefore(*b); };
    if (!std::ranges::is_sorted(list.components, runsBefore)) std::ranges::sort(list.components, runsBefore);
  }
  const auto call = kSteps[static_cast<size_t>(step)];
  // By index: a step may create components, which join the list but have not started yet.
  for (size_t i = 0; i < list.components.size(); ++i) {
    // Copied out of the list, whose storage may move when the call adds components.
    Component* component = list.components[i];
    if (!component) list.needsTidying = true;
    if (component && component->running && component->started) RunGuarded([&] { (component->*call)(); });
  }
}

void SceneTree::DestroyAtEndOfFrame(Node& node) { doomedNodes.emplace_back(&node); }

void SceneTree::DestroyAtEndOfFrame(Component& component) { doomedComponents.emplace_back(&component); }

void SceneTree::Retire(std::vector<Component*> components) {
  std::ranges::stable_sort(components, {}, &Component::executionOrder);
  for (Component* component : components) component->Disable();
  for (Component* component : components) {
    // A component marked by itself and also found below a marked node is listed twice; clearing
    // `created` gives it one `OnDestroy`. By then `Disable` has been called on the whole group.
    if (std::exchange(component->created, false)) RunGuarded([&] { component->OnDestroy(); });
  }
}

void SceneTree::Delete(const std::vector<Handle<Node>>& nodes) {
  // Each parent's list is swept once: a cleared inventory drops thousands of rows in one frame.
  std::unordered_set<Node*> leaving(nodes.begin(), nodes.end());
  leaving.erase(nullptr);
  std::unordered_set<const Node*> swept;
  for (const Node* node : leaving) {
    // The first of 1000 rows under one parent sweeps that parent's list for all of them; the other
    // 999 stop here.
    if (!swept.insert(node->parent).second) continue;
    node->NotifyLayout();
    std::erase_if(node->Siblings(), [&](Node* sibling) { return leaving.contains(sibling); });
  }
  for (const auto& node : nodes) delete node.Get();
}

void SceneTree::DestroyDoomed() {
  // Callbacks may mark more objects, so this repeats until both lists stay empty.
  while (!doomedNodes.empty() || !doomedComponents.empty()) {
    const auto nodes = std::exchange(doomedNodes, {});
    const auto components = std::exchange(doomedComponents, {});

    std::vector<Component*> retiring(components.begin(), components.end());
    std::erase(retiring, nullptr);
    for (const auto& node : nodes) {
      if (node) node->CollectBelow(retiring, Search::All);
    }
    Retire(std::move(retiring));

    for (const auto& component : components) {
      if (!component) continue;
      Node& owner = *component->node;
      owner.components.erase(std::ranges::find(owner.components, component.Get(), &std::unique_ptr<Component>::get));
      ++owner.componentsRevision;
    }
    Delete(nodes);
  }
  Routines::DropOrphans();
}

void SceneTree::DestroyRoots(bool includeKept) {
  // A destruction callback may leave new nodes behind; they belong to the old scene too.
  for (bool found = true; found;) {
    // Kept roots do not set this, so they cannot keep the loop going.
    found = false;
    for (Node* root : Roots()) {
      if (root->keptAcrossScenes && !includeKept) continue;
      root->Destroy();
      found = true;
    }
    DestroyDoomed();
  }
}

void SceneTree::DestroyScene() { DestroyRoots(false); }

void SceneTree::DestroyAll() { DestroyRoots(true); }

}  // namespace vornic
