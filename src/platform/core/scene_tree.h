#pragma once

#include <vector>

#include "platform/core/node.h"

namespace vornic {

/// All nodes of the running game, and the calls to their components.
class SceneTree {
 public:
  /// The top nodes, those kept from earlier scenes first.
  static const std::vector<Node*>& Roots() { return MutableRoots(); }
  /// Like `Node::Find`, from the top.
  static Node* Find(std::string_view path);

  template <class T>
  static T* FindComponent(Search search = Search::ActiveOnly) {
    for (const Node* root : Roots()) {
      if (T* found = root->GetComponentInChildren<T>(search)) return found;
    }
    return nullptr;
  }
  template <class T>
  static std::vector<T*> FindComponents(Search search = Search::ActiveOnly) {
    std::vector<T*> found;
    for (const Node* root : Roots()) root->CollectBelow(found, search);
    return found;
  }

  static void RunStarts();
  static void RunStep(Step step);
  /// Destroys what was marked for destruction.
  static void DestroyDoomed();
  /// Destroys every node that is not kept across scenes, at once.
  static void DestroyScene();
  static void DestroyAll();

 private:
  friend class Component;
  friend class Node;
  friend class NodeBuilder;

  static std::vector<Node*>& MutableRoots();
  static uint64_t NextSequence();
  static void Refresh(std::vector<Component*>& components);
  static void Schedule(Component& component);
  static void ScheduleStart(Component& component);
  static void DestroyAtEndOfFrame(Node& node);
  static void DestroyAtEndOfFrame(Component& component);
  static void DestroyRoots(bool includeKept);
  static void Retire(std::vector<Component*> components);
  static void Delete(const std::vector<Handle<Node>>& nodes);
};

}  // namespace vornic
