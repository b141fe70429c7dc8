#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/physics/bounds.h"

namespace vornic {

/// All points within `radius` of a turned box. A box has no radius, and a sphere's box has no size.
struct Shape {
  Vector3 center{0};
  Quaternion rotation = kNoRotation;
  Vector3 extents{0};
  float radius = 0;

  Bounds GetBounds() const;
  /// The point of the inner box that is nearest to this one.
  Vector3 NearestInBox(const Vector3& point) const;
  bool Overlaps(const Shape& other) const;
};

/// A shape on a node, which casts and triggers find while it is active and enabled.
class Collider : public Component {
 public:
  Vector3 center{0};
  bool isTrigger = false;

  static void Describe(Schema<Collider>& schema);
  /// In the order in which they were enabled.
  static const std::vector<Collider*>& AllEnabled();

  void OnEnable() override;
  void OnDisable() override;

  virtual Shape WorldShape() const = 0;
  /// In world space, for where the node is now.
  Bounds GetBounds() const { return WorldShape().GetBounds(); }
};

/// A box that turns and scales with its node.
class BoxCollider : public Collider {
 public:
  Vector3 size{1};

  static void Describe(Schema<BoxCollider>& schema);
  Shape WorldShape() const override;
};

/// A sphere that grows with the largest scale of its node.
class SphereCollider : public Collider {
 public:
  float radius = 0.5F;

  static void Describe(Schema<SphereCollider>& schema);
  Shape WorldShape() const override;
};

/// For a component on a collider's node that wants to know what overlaps it.
class ITriggerStayHandler {
 public:
  /// After every fixed step in which the two shapes overlap and at least one of them is a trigger.
  virtual void OnTriggerStay(Collider& other) = 0;

 protected:
  ~ITriggerStayHandler() = default;
};

}  // namespace vornic
