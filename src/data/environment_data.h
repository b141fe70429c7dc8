#pragma once

#include <vector>

#include "platform/content/assets.h"

namespace vornic {

/// The scenery of a battle.
class BaseEnvironmentData : public DataAsset {
 protected:
  BaseEnvironmentData() = default;
};

/// Scenery made of tiles that are laid side by side.
class EnvironmentData : public BaseEnvironmentData {
 public:
  std::vector<AnyTemplate> environmentObjects;

  static void Describe(Schema<EnvironmentData>& schema);
};

}  // namespace vornic
