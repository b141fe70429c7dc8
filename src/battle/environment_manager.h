#pragma once

#include <deque>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/node.h"
#include "platform/physics/bounds.h"

namespace vornic {

/// One tile of the scenery, as wide as the box collider on its node.
class EnvironmentObject : public Component {
 public:
  Bounds GetBounds() const;
};

/// A strip of scenery tiles that scrolls to the left without end.
class EnvironmentManager : public Component {
 public:
  /// Tiles are laid from its upper left edge, and go to the end of the strip once they no longer touch it.
  Bounds recycleBounds;
  std::vector<AnyTemplate> spawningObjects;
  float moveSpeed = 5;
  bool isPause = false;
  bool spawnOnAwake = false;

  static void Describe(Schema<EnvironmentManager>& schema);
  void OnCreate() override;
  void OnFrame() override;

  /// Replaces the strip.
  void SpawnObjects();
  /// From left to right.
  const std::deque<Handle<EnvironmentObject>>& Objects() const { return objects; }

 private:
  bool IsSpannedBy(const Bounds& tile) const;

  std::deque<Handle<EnvironmentObject>> objects;
  /// Nothing scrolls before the first strip is built.
  bool isSpawned = false;
};

}  // namespace vornic
