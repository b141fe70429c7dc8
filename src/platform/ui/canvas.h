#pragma once

#include <functional>
#include <vector>

#include "platform/render/fadeable.h"
#include "platform/ui/widget.h"

namespace vornic {

enum class RenderMode { ScreenSpace, WorldSpace };
constexpr auto EnumNames(RenderMode) { return "screen world"; }

/// The top of a tree of widgets. A screen canvas covers the screen; one in the world has a size of its own and faces
/// the main camera. A canvas inside another only changes when its part is drawn.
class Canvas : public Widget {
 public:
  RenderMode renderMode = RenderMode::ScreenSpace;
  /// A higher one is drawn later and hit first. Screen canvases lie over those in the world.
  int sortOrder = 0;

  static void Describe(Schema<Canvas>& schema);
  void OnEnable() override;
  void OnDisable() override;
  bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }

  /// Brings the layout of every canvas up to date.
  static void ForceUpdateCanvases();
  /// Draws every canvas, over whatever the cameras drew.
  static void DrawCanvases(Painter& painter);
  /// Every widget node under the screen point that takes the pointer, topmost first.
  static std::vector<Node*> HitTest(Vector2 screenPoint);
  /// Calls `visit` for each widget node that is not scrolled out of view, in drawing order.
  static void VisitShown(const std::function<void(RectTransform&, const WidgetState&)>& visit);
  /// How the node shows at present; empty when it is on no canvas that is drawn.
  static std::optional<WidgetState> StateOf(const Node& node);
};

/// `Fit` keeps the whole reference size on the screen; `Match` follows the width or the height.
enum class ScaleMode { Fit, Match };
constexpr auto EnumNames(ScaleMode) { return "fit match"; }

/// Scales a screen canvas with the screen, at every resize.
class CanvasScaler : public Widget {
 public:
  static void Describe(Schema<CanvasScaler>& schema);

  /// Screen pixels for one unit of the canvas.
  float ScaleFactor() const;
  /// 0 scales with the width and 1 with the height. Setting it selects the `Match` mode.
  void SetMatchWidthOrHeight(float value);

 private:
  ScaleMode mode = ScaleMode::Fit;
  Vector2 referenceSize{1280, 720};
  float matchWidthOrHeight = 0;
};

/// Fades, disables or lets the pointer through its node and everything below it.
class CanvasGroup : public Widget, public Fadeable {
 public:
  bool interactable = true;
  bool blocksPointer = true;

  static void Describe(Schema<CanvasGroup>& schema);
  void Modify(WidgetState& state) const override;

  float Alpha() const override { return alpha; }
  void SetAlpha(float value) override;

 private:
  float alpha = 1;
};

/// Hides whatever reaches out of its rectangle.
class RectMask : public Widget {
 public:
  bool ClipsChildren() const override { return true; }
};

}  // namespace vornic
