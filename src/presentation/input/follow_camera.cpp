/*
 * Places a camera behind a target at a given pitch, yaw and distance, and separately fits a
 * camera's picture to a fixed shape. In each late frame FollowCamera moves a helper node toward
 * the target, derives the point to look at from it, settles the zoom, and then steps back from
 * that point along the view direction. The point and the target's yaw are kept in fields, so the
 * camera still has something to look at when the target is gone. Derived classes steer it by
 * changing the rotation and zoom fields before that step.
 */
#include "presentation/input/follow_camera.h"

#include <cmath>

#include "platform/content/schema.h"
#include "platform/core/device.h"
#include "platform/core/game_time.h"
#include "platform/core/numbers.h"
#include "platform/render/camera.h"

namespace vornic {

void FollowCamera::ZoomByAspectRatioSetting::Describe(Schema<ZoomByAspectRatioSetting>& schema) {
  schema.Field("width", &ZoomByAspectRatioSetting::width);
  schema.Field("height", &ZoomByAspectRatioSetting::height);
  schema.Field("zoomDistance", &ZoomByAspectRatioSetting::zoomDistance);
}

void FollowCamera::Describe(Schema<FollowCamera>& schema) {
  schema.Base<Component>();
  schema.Field("targetCamera", &FollowCamera::targetCamera);
  schema.Field("target", &FollowCamera::target);
  schema.Field("targetOffset", &FollowCamera::targetOffset);
  schema.Field("smoothFollow", &FollowCamera::smoothFollow);
  schema.Field("followSmoothing", &FollowCamera::followSmoothing);
  schema.Field("xRotation", &FollowCamera::xRotation);
  schema.Field("yRotation", &FollowCamera::yRotation);
  schema.Field("useTargetYRotation", &FollowCamera::useTargetYRotation);
  schema.Field("zoomDistance", &FollowCamera::zoomDistance);
  schema.Field("zoomByAspectRatio", &FollowCamera::zoomByAspectRatio);
  schema.Field("zoomByAspectRatioSettings", &FollowCamera::zoomByAspectRatioSettings);
  schema.Field("enableWallHitSpring", &FollowCamera::enableWallHitSpring);
  schema.Field("wallHitLayerMask", &FollowCamera::wallHitLayerMask);
  schema.Field("wallHitQueryTriggerInteraction", &FollowCamera::wallHitQueryTriggerInteraction);
}

void FollowCamera::OnCreate() {
  if (!targetCamera) targetCamera = GetNode().GetComponent<Camera>();
}

void FollowCamera::OnDestroy() {
  // The follower is a node of its own, so it has to be removed along with the camera component.
  if (targetFollower) targetFollower->Destroy();
}

Camera* FollowCamera::CacheCamera() const { return targetCamera; }

// Null without a camera, so callers check targetCamera before they dereference the result.
Node* FollowCamera::CacheCameraTransform() const { return targetCamera ? &targetCamera->GetNode() : nullptr; }

void FollowCamera::OnLateFrame() {
  if (!Require(targetCamera, "targetCamera")) return;
  Node& cameraNode = targetCamera->GetNode();

  if (target) FollowTarget(cameraNode);
  if (zoomByAspectRatio) ZoomForAspect(targetCamera->Aspect());
  // Keeps both the orthographic size and the length of the wall cast below from being 0.
  if (zoomDistance == 0) zoomDistance = kNearestZoom;
  if (targetCamera->orthographic) targetCamera->orthographicSize = zoomDistance;

  const Quaternion rotation = FromEuler({xRotation, useTargetYRotation ? targetYRotation : yRotation, 0});
  // Cast from the target toward the camera, so the first wall met is the one nearest the target.
  // With a zoom of 10 and a wall 4 away, the camera ends up at 4.
  const Ray backwards{targetPosition, rotation * -kForward};
  Vector3 position = backwards.GetPoint(zoomDistance);
  if (enableWallHitSpring) {
    const CastFilter walls{std::abs(zoomDistance), wallHitLayerMask, wallHitQueryTriggerInteraction};
    if (const auto wall = Physics::Raycast(backwards, walls)) position = wall->point;
  }
  cameraNode.SetPosition(position);
  cameraNode.SetRotation(rotation);
}

void FollowCamera::FollowTarget(const Node& cameraNode) {
  // Made here, so that a camera that is kept across scenes gets a new one in each.
  if (!targetFollower) targetFollower = &Node::Create("_CameraTargetFollower");

  const Vector3 from = targetFollower->Position();
  const Vector3 to = target->Position();
  // With a smoothing of 10 and a frame of 0.02 seconds the follower covers 0.2 of the gap, so 1 of
  // 5 units. The clamp makes a frame of 0.1 seconds or longer land on the target instead of
  // passing it. Only the position is smoothed; the rotation is copied as it is.
  targetFollower->SetPosition(smoothFollow ? from + (to - from) * Clamp01(followSmoothing * GameTime::DeltaTime())
                                           : to);
  targetFollower->SetRotation(target->Rotation());

  targetYRotation = targetFollower->EulerAngles().y;
  // The camera's right and forward are still those of the previous placement, as its new rotation
  // is set only after this method returns.
  targetPosition = targetFollower->Position() + cameraNode.Right() * targetOffset.x +
                   targetFollower->Up() * targetOffset.y + cameraNode.Forward() * targetOffset.z;
}

// A window of 16 to 9 has an aspect of 1.778 and a tolerance of 0.044, so it takes settings
// between 1.733 and 1.822: 16 to 9 fits, 16 to 10 at 1.6 does not. Of several matches the smallest
// aspect wins. A match overwrites zoomDistance in every late frame, the player's own zoom
// included; without one the zoom stays as it is.
void FollowCamera::ZoomForAspect(float windowAspect) {
  const float tolerance = 0.025F * windowAspect;
  const ZoomByAspectRatioSetting* narrowest = nullptr;
  for (const ZoomByAspectRatioSetting& setting : zoomByAspectRatioSettings) {
    const float aspect = setting.Aspect();
    const bool matches = aspect > windowAspect - tolerance && aspect < windowAspect + tolerance;
    if (matches && (!narrowest || aspect < narrowest->Aspect())) narrowest = &setting;
  }
  if (narrowest) zoomDistance = narrowest->zoomDistance;
}

void ResponsiveCamera::Describe(Schema<ResponsiveCamera>& schema) {
  schema.Base<Component>();
  schema.Field("targetWidth", &ResponsiveCamera::targetWidth);
  schema.Field("targetHeight", &ResponsiveCamera::targetHeight);
}

Camera* ResponsiveCamera::TempCamera() const { return GetNode().GetComponent<Camera>(); }

void ResponsiveCamera::OnLateFrame() {
  Camera* camera = TempCamera();
  if (!Require(camera, "tempCamera")) return;
  // Both are divisors, directly or through the ratio below, so a size of 0 must stop here.
  if (!Require(targetWidth > 0, "targetWidth") || !Require(targetHeight > 0, "targetHeight")) return;

  const float screenAspect = static_cast<float>(Device::ScreenWidth()) / static_cast<float>(Device::ScreenHeight());
  // For a target of 16 to 9 on a 4 to 3 screen the ratio is 0.75: full width, 0.75 of the height,
  // and a bar of 0.125 above and below. A ratio over 1 narrows the width instead and puts the bars
  // at the sides.
  const float ratio = screenAspect / (targetWidth / targetHeight);
  const Vector2 size = ratio < 1 ? Vector2(1, ratio) : Vector2(1 / ratio, 1);
  camera->viewport = {(1 - size.x) / 2, (1 - size.y) / 2, size.x, size.y};
}

}  // namespace vornic
