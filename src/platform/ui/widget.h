#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/render/geometry.h"

namespace vornic {

class Painter;
class Palette;
class RectTransform;

/// How a node of a canvas shows and reacts. Each node hands its own down to its children.
struct WidgetState {
  Affine toScreen;
  /// The node's rectangle, in its own units.
  Rect rect;
  /// The part of the screen that it is confined to.
  Rect clip;
  Color tint;
  const Palette* palette = nullptr;
  bool takesPointer = true;
  bool disabled = false;
};

/// A component that takes part in the layout, the drawing or the hit test of its node's rectangle. One that is
/// disabled keeps its room.
class Widget : public Component {
 public:
  static constexpr int kExecutionOrder = -90000;

  void OnCreate() override;

  /// The node's rectangle; one is added when it has none.
  RectTransform& GetRect() const;

  /// The size of what it shows, if that should size the rectangle. Axis 1 is the height at the given width.
  virtual std::optional<float> Measure(int /*axis*/, float /*atWidth*/) { return std::nullopt; }
  /// Changes how this node and all below it show.
  virtual void Modify(WidgetState&) const {}
  virtual bool ClipsChildren() const { return false; }
  /// Whether a pointer inside the rectangle hits this node.
  virtual bool BlocksPointer() const { return false; }
  virtual void Paint(Painter&, const WidgetState&) {}
  virtual void PaintOverChildren(Painter&, const WidgetState&) {}

 protected:
  void InvalidateLayout() const;
};

/// A widget that draws something in a colour: a text or an image.
class Graphic : public Widget {
 public:
  bool blocksPointer = false;

  static void Describe(Schema<Graphic>& schema);
  bool BlocksPointer() const override { return blocksPointer; }

  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }

 protected:
  /// Whether a file or code has chosen a colour; fading it does not count.
  bool HasOwnColor() const { return colorAuthored || color.WithAlpha(1) != Color{}; }

 private:
  void SetAuthoredColor(Color value);

  Color color;
  bool colorAuthored = false;
};

}  // namespace vornic
