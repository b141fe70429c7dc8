#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace vornic {

/// An upright rectangle; `x` and `y` are its lower left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static Rect Between(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  bool operator==(const Rect&) const = default;
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  bool IsEmpty() const { return !(width > 0 && height > 0); }
  bool Contains(Vector2 point) const {
    return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
  }
  Rect Intersection(const Rect& other) const {
    return Between({std::max(x, other.x), std::max(y, other.y)},
                   {std::min(Max().x, other.Max().x), std::min(Max().y, other.Max().y)});
  }
};

inline constexpr Rect kUnitRect{0, 0, 1, 1};

/// Maps the plane: (x, y) goes to `origin + x * xAxis + y * yAxis`.
struct Affine {
  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};
  Vector2 origin{0, 0};

  /// Maps the unit square onto the rectangle.
  static Affine Onto(const Rect& rect) { return {{rect.width, 0}, {0, rect.height}, rect.Min()}; }

  /// Counter-clockwise, about the origin.
  static Affine Turn(float degrees);

  Vector2 Apply(Vector2 point) const { return origin + ApplyToVector(point); }
  Vector2 ApplyToVector(Vector2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
  /// First `inner`, then this.
  Affine operator*(const Affine& inner) const {
    return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
  }
  float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
  /// Only for a determinant other than 0.
  Affine Inverted() const;
  /// The upright rectangle around the mapped one.
  Rect Around(const Rect& rect) const;
};

}  // namespace vornic
