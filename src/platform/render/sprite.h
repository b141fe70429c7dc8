#pragma once

#include "platform/content/assets.h"
#include "platform/render/drawable.h"
#include "platform/render/fadeable.h"

namespace vornic {

/// A picture in the world. It faces the camera, turned only by its rotation about z.
class Sprite : public Drawable {
 public:
  Picture picture;
  /// The point of the picture that lies on the node, in fractions from its lower left.
  Vector2 pivot{0.5F};
  float pixelsPerUnit = 100;
  Color color;
  bool additive = false;

  static void Describe(Schema<Sprite>& schema);
  void Draw(Painter& painter, const Placement& placement) const override;
};

/// A picture that covers the camera's whole view without stretching, behind the sprites.
class Backdrop : public Drawable {
 public:
  static constexpr int kSortingLayer = -1000;

  Picture picture;
  /// The point that stays in its place when the picture is cropped, in fractions from the lower left.
  Vector2 pivot{0.5F};
  Color color;

  Backdrop() { sortingLayer = kSortingLayer; }
  static void Describe(Schema<Backdrop>& schema);
  void Draw(Painter& painter, const Placement& placement) const override;
};

/// Makes all that is below its node one flat cut-out, which faces the camera and is sorted as one. It is drawn looking
/// right, and mirrored when the node's forward points left.
class Rig : public Drawable {
 public:
  /// Multiplies every part.
  Color color;
  /// Also tilts it to where the forward points on the screen, as an arrow flies.
  bool aim = false;

  static void Describe(Schema<Rig>& schema);
  void Draw(Painter& painter, const Placement& placement) const override;
};

/// Multiplies the colour of whatever is drawn on and below its node.
class Tint : public Component, public Fadeable {
 public:
  Color color;

  static void Describe(Schema<Tint>& schema);
  float Alpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace vornic
