#pragma once

#include "platform/core/component.h"
#include "platform/render/geometry.h"

namespace vornic {

class Painter;
struct View;

/// Where and how a drawable appears.
struct Placement {
  /// From its node's local x and y.
  Affine toScreen;
  /// What the rig and the tints above it ask for.
  Color tint;
  /// Null inside a panel.
  const View* view = nullptr;
  /// Part of a rig.
  bool jointed = false;
};

/// Something of the world that can be seen. Drawn by sorting layer, then far to near, then by order.
class Drawable : public Component {
 public:
  int sortingLayer = 0;
  int order = 0;

  static void Describe(Schema<Drawable>& schema);

  virtual void Draw(Painter& painter, const Placement& placement) const = 0;
};

}  // namespace vornic
