#pragma once

#include "platform/core/node.h"

namespace vornic {

/// Keeps its widget over a point of the world, as the main camera sees it.
class UIFollowWorldPosition : public Component {
 public:
  /// After the cameras have taken their places for the frame.
  static constexpr int kExecutionOrder = 100;

  Vector3 targetPosition{0};

  static void Describe(Schema<UIFollowWorldPosition>& schema);
  void OnLateFrame() override { UpdatePosition(); }

  void UpdatePosition();
  Node& CacheTransform() const { return GetNode(); }
};

/// Points the `UIFollowWorldPosition` on its node at a node of the world, and adds one if there is none.
class UIFollowWorldObject : public Component {
 public:
  Handle<Node> targetObject;

  static void Describe(Schema<UIFollowWorldObject>& schema);
  void OnCreate() override;
  void OnFrame() override { UpdatePosition(); }

  void UpdatePosition();
  UIFollowWorldPosition& CachePositionFollower();

 private:
  Handle<UIFollowWorldPosition> cachePositionFollower;
};

}  // namespace vornic
