#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"

namespace vornic {

/// Shows what suits the back end in use: the objects for the rules on the device, or those for the online service.
/// An empty list says with it why it is empty.
class UIBackEndObjects : public Component {
 public:
  std::vector<Handle<Node>> deviceObjects;
  std::vector<Handle<Node>> onlineObjects;

  static void Describe(Schema<UIBackEndObjects>& schema);
  void OnEnable() override;
};

}  // namespace vornic
