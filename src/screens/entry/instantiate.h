#pragma once

#include "platform/content/assets.h"
#include "platform/ui/rect_transform.h"

namespace vornic {

/// An active copy of the template in the container, at full size.
template <class T>
T& InstantiateShown(const Template<T>& source, Node* container) {
  T& copy = source.Instantiate(container);
  copy.GetNode().SetLocalScale(Vector3(1));
  copy.GetNode().SetActive(true);
  return copy;
}

/// Such a copy that fills the container.
template <class T>
T& InstantiateStretched(const Template<T>& source, Node* container) {
  T& copy = InstantiateShown(source, container);
  if (RectTransform* rect = RectTransform::Of(copy.GetNode())) rect->Stretch();
  return copy;
}

}  // namespace vornic
