#pragma once

#include "platform/core/node.h"

/// Operations over the nodes below a node.
namespace vornic::TransformHelpers {

/// They still count as children until the end of the frame.
inline void RemoveAllChildren(const Node& parent) {
  const std::vector<Node*>& children = parent.Children();
  for (size_t i = children.size(); i-- > 0;) children[i]->Destroy();
}

/// On the node and its active descendants.
template <class T>
void EnableComponentsInChildren(const Node& node, bool enabled) {
  for (T* component : node.GetComponentsInChildren<T>()) component->SetEnabled(enabled);
}

}  // namespace vornic::TransformHelpers
