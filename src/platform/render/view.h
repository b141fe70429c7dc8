#pragma once

#include <optional>

#include "platform/physics/bounds.h"
#include "platform/render/geometry.h"

namespace vornic {

class Node;

/// How a camera maps the world onto the screen at one moment.
struct View {
  Vector3 position{0};
  Quaternion rotation = kNoRotation;
  /// In screen pixels.
  Rect viewport;
  bool orthographic = false;
  /// Pixels for one unit; with perspective, at a depth of 1.
  float zoom = 1;
  float nearClip = 0.3F;

  /// Screen pixels, and the depth as z. A point in or behind the camera's plane lands off the screen.
  Vector3 WorldToScreen(const Vector3& point) const;
  /// From the near plane.
  Ray ScreenToRay(Vector2 point) const;
  /// Maps the node's local x and y to the screen as if it faced the camera, upright. Empty before the near plane.
  std::optional<Affine> Billboard(const Node& node) const;
};

}  // namespace vornic
