/*
 * Describes box and sphere colliders and tests their shapes for overlap. A collider adds itself to
 * a shared list while enabled, and WorldShape turns its local fields and its node's placement into
 * a Shape. Overlaps then chooses between a nearest-point test, when either shape is a sphere, and
 * a separating-axis test for two boxes. Touching counts as overlap in both, as it does in Bounds.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "platform/content/schema.h"
#include "platform/core/node.h"

namespace vornic {
namespace {

using Axes = std::array<Vector3, 3>;

std::vector<Collider*> enabledColliders;

Axes AxesOf(const Shape& shape) { return {shape.rotation * kRight, shape.rotation * kUp, shape.rotation * kForward}; }

// Half the length of the box's shadow on `direction`. Both sides of the comparison in `separates`
// grow with the length of `direction`, so it need not be 1.
float ReachAlong(const Vector3& direction, const Axes& axes, const Vector3& extents) {
  const Vector3 shares(glm::dot(direction, axes[0]), glm::dot(direction, axes[1]), glm::dot(direction, axes[2]));
  return glm::dot(glm::abs(shares), extents);
}

/// Two boxes are apart exactly when one of their axes, or a cross of two, separates them.
bool BoxesOverlap(const Shape& a, const Shape& b) {
  const Axes axesA = AxesOf(a);
  const Axes axesB = AxesOf(b);
  const auto separates = [&](const Vector3& direction) {
    // The cross of two parallel axes is almost zero and gives no direction to test, only rounding
    // noise, so it is skipped.
    return glm::dot(direction, direction) > 1e-8F &&
           std::abs(glm::dot(direction, b.center - a.center)) >
               ReachAlong(direction, axesA, a.extents) + ReachAlong(direction, axesB, b.extents);
  };
  for (const Vector3& first : axesA) {
    for (const Vector3& second : axesB) {
      if (separates(first) || separates(second) || separates(glm::cross(first, second))) return false;
    }
  }
  return true;
}

}  // namespace

void Bounds::Describe(Schema<Bounds>& schema) {
  schema.Field("center", &Bounds::center);
  schema.Field("size", &Bounds::size);
}

bool Bounds::Intersects(const Bounds& other) const {
  return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
}

Bounds Shape::GetBounds() const {
  const Axes axes = AxesOf(*this);
  // A cube with extents of 1, turned 45 degrees about the up axis, reaches 0.71 + 0.71 = 1.41
  // along x, so its bounds are 2.83 wide.
  const Vector3 reach = glm::abs(axes[0]) * extents.x + glm::abs(axes[1]) * extents.y + glm::abs(axes[2]) * extents.z;
  return {center, (reach + radius) * 2.0F};
}

Vector3 Shape::NearestInBox(const Vector3& point) const {
  // Clamps in the box's own frame, where its faces line up with the axes. A point inside comes
  // back as itself, at distance 0.
  return center + rotation * glm::clamp(Inverse(rotation) * (point - center), -extents, extents);
}

bool Shape::Overlaps(const Shape& other) const {
  // Zero extents mark a sphere. With a box of extents 1 at the origin and a sphere of radius 0.5
  // at x = 1.5, the nearest point is x = 1 and the distance 0.5, so they touch.
  if (other.extents == Vector3(0))
    return glm::distance(NearestInBox(other.center), other.center) <= radius + other.radius;
  // After the swap the sphere is `other`, so the call goes no deeper than once.
  return extents == Vector3(0) ? other.Overlaps(*this) : BoxesOverlap(*this, other);
}

void Collider::Describe(Schema<Collider>& schema) {
  schema.Base<Component>();
  schema.Field("center", &Collider::center);
  schema.Field("isTrigger", &Collider::isTrigger);
}

const std::vector<Collider*>& Collider::AllEnabled() { return enabledColliders; }

void Collider::OnEnable() { enabledColliders.push_back(this); }

void Collider::OnDisable() { std::erase(enabledColliders, this); }

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
  schema.Base<Collider>();
  schema.Field("size", &BoxCollider::size);
}

Shape BoxCollider::WorldShape() const {
  // A mirrored node has a negative scale, and negative extents would turn the limits in
  // NearestInBox around.
  return {GetNode().TransformPoint(center), GetNode().Rotation(), glm::abs(size * GetNode().WorldScale()) / 2.0F};
}

void SphereCollider::Describe(Schema<SphereCollider>& schema) {
  schema.Base<Collider>();
  schema.Field("radius", &SphereCollider::radius);
}

Shape SphereCollider::WorldShape() const {
  const Vector3 scale = glm::abs(GetNode().WorldScale());
  // With a scale of (1, -4, 2) a radius of 0.5 becomes 2.
  return {.center = GetNode().TransformPoint(center), .radius = radius * std::max({scale.x, scale.y, scale.z})};
}

}  // namespace vornic
