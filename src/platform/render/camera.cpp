/*
 * Turns a camera's settings into a View, which maps between world and screen, and paints the world
 * through it. GetView works everything out anew from the node, the viewport and the screen size,
 * so a change shows at the next call. Enabled cameras sit in one shared list, which OnEnable and
 * OnDisable maintain and which Main and InDrawingOrder read.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animated.h"
#include "platform/content/schema.h"
#include "platform/core/device.h"
#include "platform/core/scene_tree.h"
#include "platform/render/painter.h"
#include "platform/render/screen.h"
#include "platform/render/world.h"

namespace vornic {
namespace {

constexpr float kLeastDepth = 1e-4F;
constexpr float kOffScreen = -1e5F;

// In the order in which they were enabled, which decides between several main cameras and between
// equal depths.
std::vector<Camera*> enabledCameras;

// Pixels per world unit at a depth. In perspective, zoom is the value at depth 1, so a zoom of 900
// gives 90 at depth 10.
float ZoomAt(const View& view, float depth) { return view.orthographic ? view.zoom : view.zoom / depth; }

}  // namespace

Vector3 View::WorldToScreen(const Vector3& point) const {
  const Vector3 seen = Inverse(rotation) * (point - position);
  // At or behind the eye the division by depth would blow up or mirror the point, so it goes far
  // off screen but keeps its true depth for callers to test.
  if (seen.z < kLeastDepth) return {kOffScreen, kOffScreen, seen.z};
  return {viewport.Center() + Vector2(seen) * ZoomAt(*this, seen.z), seen.z};
}

Ray View::ScreenToRay(Vector2 point) const {
  const Vector2 offset = (point - viewport.Center()) / zoom;
  if (orthographic) return {position + rotation * Vector3(offset, nearClip), rotation * kForward};
  const Vector3 along = rotation * Vector3(offset, 1);
  // The vector along has a depth of 1, so the ray starts at depth nearClip, not at that distance;
  // it is normalized only afterwards.
  return {position + along * nearClip, Normalized(along)};
}

std::optional<Affine> View::Billboard(const Node& node) const {
  const Vector3 place = WorldToScreen(node.Position());
  // The lower bound also rejects the off-screen marker when nearClip is zero or less.
  if (place.z < std::max(nearClip, kLeastDepth)) return std::nullopt;
  const Vector2 scale = Vector2(node.WorldScale()) * ZoomAt(*this, place.z);
  return Affine{{scale.x, 0}, {0, scale.y}, place};
}

void Camera::Describe(Schema<Camera>& schema) {
  schema.Base<Component>();
  schema.Field("orthographic", &Camera::orthographic);
  schema.Field("orthographicSize", &Camera::orthographicSize);
  schema.Field("fieldOfView", &Camera::fieldOfView);
  schema.Field("fit", &Camera::fit);
  schema.Field("fitDistance", &Camera::fitDistance);
  schema.Field("nearClip", &Camera::nearClip);
  schema.Property("viewport", &Camera::ViewportNumbers, &Camera::SetViewportNumbers);
  schema.Field("clearMode", &Camera::clearMode);
  schema.Field("backgroundColor", &Camera::backgroundColor);
  schema.Field("cullingMask", &Camera::cullingMask);
  schema.Field("depth", &Camera::depth);
  schema.Field("main", &Camera::main);
}

Camera* Camera::Main() {
  const auto firstMain = [](const std::vector<Camera*>& cameras) {
    const auto found = std::ranges::find_if(cameras, [](Camera* camera) { return camera->main && camera->Enabled(); });
    return found == cameras.end() ? nullptr : *found;
  };
  Camera* running = firstMain(enabledCameras);
  // A camera whose OnEnable has not run is not in the list, so the scene tree is searched as well.
  return running ? running : firstMain(SceneTree::FindComponents<Camera>());
}

std::vector<Camera*> Camera::InDrawingOrder() {
  auto cameras = enabledCameras;
  std::ranges::stable_sort(cameras, {}, &Camera::depth);
  return cameras;
}

void Camera::OnEnable() { enabledCameras.push_back(this); }

void Camera::OnDisable() { std::erase(enabledCameras, this); }

Rect Camera::PixelRect() const {
  const Vector2 screen(Device::ScreenWidth(), Device::ScreenHeight());
  return Rect::Between(viewport.Min() * screen, viewport.Max() * screen);
}

float Camera::Aspect() const {
  const Rect pixels = PixelRect();
  // An empty viewport counts as square, which keeps the division by Aspect in GetView defined.
  return pixels.IsEmpty() ? 1 : pixels.width / pixels.height;
}

View Camera::GetView() const {
  float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView / 2 * kRadiansPerDegree);
  // A fit of 16 by 9 at aspect 4:3 needs a height of max(9, 12), so half is 6; in perspective at
  // fitDistance 10 that becomes 0.6 at depth 1.
  if (fit.x > 0 || fit.y > 0) halfHeight = std::max(fit.y, fit.x / Aspect()) / 2 / (orthographic ? 1 : fitDistance);
  const Rect pixels = PixelRect();
  // A height of 1080 pixels and a half height of 5 give 108 pixels per unit. The two floors keep
  // zoom above zero and finite for an empty viewport or a size of 0, as ScreenToRay divides by it.
  const float zoom = std::max(pixels.height, 1.0F) / 2 / std::max(halfHeight, kLeastDepth);
  return {GetNode().Position(), GetNode().Rotation(), pixels, orthographic, zoom, nearClip};
}

void Camera::Paint(Painter& painter) const {
  const View view = GetView();
  painter.PushClip(view.viewport);
  if (clearMode == ClearMode::SolidColor) painter.FillRect({}, view.viewport, backgroundColor);
  DrawWorld(painter, view, cullingMask);
  painter.PopClip();
}

PixelImage Camera::Render() const {
  // Paint does not pose anything itself, so the animated nodes are posed first.
  Animated::PoseAll();
  return Screen::PaintImage(Device::ScreenWidth(), Device::ScreenHeight(), [&](Painter& painter) { Paint(painter); });
}

}  // namespace vornic
