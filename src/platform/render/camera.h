#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/view.h"

namespace vornic {

class Painter;
class PixelImage;

/// Whether a camera fills its viewport before it draws.
enum class ClearMode { SolidColor, Nothing };
constexpr auto EnumNames(ClearMode) { return "SolidColor Nothing"; }

/// Shows the world along its node's forward, in a part of the screen.
class Camera : public Component {
 public:
  bool orthographic = false;
  /// Half the height of an orthographic view, in units.
  float orthographicSize = 5;
  /// Vertical, in degrees.
  float fieldOfView = 60;
  /// When set, this replaces the two above: the view is the tightest that shows this width and height at any aspect.
  Vector2 fit{0};
  /// With perspective, the depth at which `fit` is measured.
  float fitDistance = 10;
  float nearClip = 0.3F;
  /// In fractions of the screen.
  Rect viewport = kUnitRect;
  ClearMode clearMode = ClearMode::SolidColor;
  Color backgroundColor{0, 0, 0, 1};
  LayerMask cullingMask = LayerMask::All();
  /// A camera of greater depth draws later.
  int depth = 0;
  /// Whether it can be the main camera.
  bool main = true;

  static void Describe(Schema<Camera>& schema);
  /// The first enabled camera on an active node that has `main` set, created or not; null without one.
  static Camera* Main();
  static std::vector<Camera*> InDrawingOrder();

  void OnEnable() override;
  void OnDisable() override;

  Rect PixelRect() const;
  float Aspect() const;
  View GetView() const;
  Vector3 WorldToScreenPoint(const Vector3& point) const { return GetView().WorldToScreen(point); }
  Ray ScreenPointToRay(Vector2 point) const { return GetView().ScreenToRay(point); }

  void Paint(Painter& painter) const;
  /// What this camera alone shows now, at the screen's size. A transparent background colour stays transparent.
  PixelImage Render() const;

 private:
  Vector4 ViewportNumbers() const { return {viewport.Min(), viewport.Size()}; }
  void SetViewportNumbers(Vector4 numbers) { viewport = {numbers.x, numbers.y, numbers.z, numbers.w}; }
};

}  // namespace vornic
