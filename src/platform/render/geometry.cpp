/*
 * Computes turns, inverses and bounding boxes for the affine map that places shapes on screen.
 */
#include "platform/render/geometry.h"

#include <cmath>
#include <glm/common.hpp>

namespace vornic {

Affine Affine::Turn(float degrees) {
  const float cosine = std::cos(degrees * kRadiansPerDegree);
  const float sine = std::sin(degrees * kRadiansPerDegree);
  return {{cosine, sine}, {-sine, cosine}};
}

Affine Affine::Inverted() const {
  const float determinant = Determinant();
  Affine inverse{Vector2(yAxis.y, -xAxis.y) / determinant, Vector2(-yAxis.x, xAxis.x) / determinant};
  // The axes come first because this step maps the old origin through them, so that it lands on
  // zero.
  inverse.origin = -inverse.ApplyToVector(origin);
  return inverse;
}

Rect Affine::Around(const Rect& rect) const {
  const Vector2 center = Apply(rect.Center());
  // A unit square turned 45 degrees gets a box about 1.41 wide.
  const Vector2 extent = (glm::abs(xAxis * rect.width) + glm::abs(yAxis * rect.height)) / 2.0F;
  return Rect::Between(center - extent, center + extent);
}

}  // namespace vornic
