#pragma once

#include "platform/core/math.h"

namespace vornic {

template <class T>
class Schema;

/// A half-line; its direction has length 1.
struct Ray {
  Vector3 origin{0};
  Vector3 direction = kForward;

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box. Its faces belong to it: boxes that only touch intersect.
struct Bounds {
  Vector3 center{0};
  Vector3 size{0};

  static void Describe(Schema<Bounds>& schema);

  Vector3 Extents() const { return size / 2.0F; }
  Vector3 Min() const { return center - Extents(); }
  Vector3 Max() const { return center + Extents(); }
  bool Contains(const Vector3& point) const { return Intersects({point}); }
  bool Intersects(const Bounds& other) const;
};

}  // namespace vornic
