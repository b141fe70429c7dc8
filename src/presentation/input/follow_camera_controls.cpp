/*
 * Lets the player turn and zoom a FollowCamera, with recoil, aim assist and saved angles on top.
 * OnFrame() turns axis input into velocities and applies them to the inherited xRotation,
 * yRotation and zoomDistance. OnLateFrame() then lets aim assist adjust the two angles before the
 * base class places the camera from them. These three inherited fields are the only link between
 * the steps, so their order decides which change shows in a frame.
 */
#include "presentation/input/follow_camera_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/numbers.h"
#include "platform/core/preferences.h"
#include "presentation/input/input_manager.h"

namespace vornic {
namespace {

constexpr float kFullTurn = 360;
constexpr float kLeastRecoil = 0.01F;

/// The preferences key of each saved value, after the prefix.
constexpr std::pair<const char*, float FollowCamera::*> kSavedValues[] = {
    {"_XRotation", &FollowCamera::xRotation},
    {"_YRotation", &FollowCamera::yRotation},
    {"_ZoomDistance", &FollowCamera::zoomDistance},
};

// With a rate of 10 and a frame of 0.02 seconds a value of 5 drops to 4. The clamp stops a long
// frame at 0, where it would otherwise change sign.
float Decay(float value, float rate) { return value - value * Clamp01(GameTime::DeltaTime() * rate); }

/// Goes the shorter way round.
float TurnToward(float from, float to, float rate) {
  // The floor brings the difference into 0 to 360, and the next line turns the upper half into a
  // step back. From 350 to 10 gives 20, and from 10 to 350 gives 340 and so -20. Angles that
  // differ by whole turns, such as -10 and 350, count as equal.
  float difference = to - from - std::floor((to - from) / kFullTurn) * kFullTurn;
  if (difference > kFullTurn / 2) difference -= kFullTurn;
  return from + difference * Clamp01(GameTime::DeltaTime() * rate);
}

// Takes off one turn at most: 365 becomes 5 and -370 becomes -10. Negative angles stay negative,
// so a limit such as -30 to 60 works without conversion.
float WrapAndLimit(float angle, bool limited, float min, float max) {
  if (angle < -kFullTurn) angle += kFullTurn;
  if (angle > kFullTurn) angle -= kFullTurn;
  return limited ? Clamp(angle, min, max) : Clamp(angle, -kFullTurn, kFullTurn);
}

float DegreesBetween(const Vector3& a, const Vector3& b) {
  // Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN; hence
  // the clamp.
  return std::acos(Clamp(glm::dot(Normalized(a), Normalized(b)), -1, 1)) / kRadiansPerDegree;
}

}  // namespace

void FollowCameraControls::Describe(Schema<FollowCameraControls>& schema) {
  using Self = FollowCameraControls;
  schema.Base<FollowCamera>();
  schema.Field("xRotationAxisName", &Self::xRotationAxisName);
  schema.Field("yRotationAxisName", &Self::yRotationAxisName);
  schema.Field("zoomAxisName", &Self::zoomAxisName);
  schema.Field("updateRotation", &Self::updateRotation);
  schema.Field("updateRotationX", &Self::updateRotationX);
  schema.Field("updateRotationY", &Self::updateRotationY);
  schema.Field("updateZoom", &Self::updateZoom);
  schema.Field("limitXRotation", &Self::limitXRotation);
  schema.Field("minXRotation", &Self::minXRotation);
  schema.Field("maxXRotation", &Self::maxXRotation);
  schema.Field("smoothRotateX", &Self::smoothRotateX);
  schema.Field("rotateXDeacceleration", &Self::rotateXDeacceleration);
  schema.Field("limitYRotation", &Self::limitYRotation);
  schema.Field("minYRotation", &Self::minYRotation);
  schema.Field("maxYRotation", &Self::maxYRotation);
  schema.Field("smoothRotateY", &Self::smoothRotateY);
  schema.Field("rotateYDeacceleration", &Self::rotateYDeacceleration);
  schema.Field("startXRotation", &Self::startXRotation);
  schema.Field("startYRotation", &Self::startYRotation);
  schema.Field("rotationSpeed", &Self::rotationSpeed);
  schema.Field("rotationSpeedScale", &Self::rotationSpeedScale);
  schema.Field("limitZoomDistance", &Self::limitZoomDistance);
  schema.Field("minZoomDistance", &Self::minZoomDistance);
  schema.Field("maxZoomDistance", &Self::maxZoomDistance);
  schema.Field("smoothZoom", &Self::smoothZoom);
  schema.Field("zoomDeacceleration", &Self::zoomDeacceleration);
  schema.Field("startZoomDistance", &Self::startZoomDistance);
  schema.Field("zoomSpeed", &Self::zoomSpeed);
  schema.Field("zoomSpeedScale", &Self::zoomSpeedScale);
  schema.Field("enableAimAssist", &Self::enableAimAssist);
  schema.Field("enableAimAssistX", &Self::enableAimAssistX);
  schema.Field("enableAimAssistY", &Self::enableAimAssistY);
  schema.Field("aimAssistRadius", &Self::aimAssistRadius);
  schema.Field("aimAssistMinDistanceFromFollowingTarget", &Self::aimAssistMinDistanceFromFollowingTarget);
  schema.Field("aimAssistDistance", &Self::aimAssistDistance);
  schema.Field("aimAssistLayerMask", &Self::aimAssistLayerMask);
  schema.Field("aimAssistObstacleLayerMask", &Self::aimAssistObstacleLayerMask);
  schema.Field("aimAssistXSpeed", &Self::aimAssistXSpeed);
  schema.Field("aimAssistYSpeed", &Self::aimAssistYSpeed);
  schema.Field("aimAssistMaxAngleFromFollowingTarget", &Self::aimAssistMaxAngleFromFollowingTarget);
  schema.Field("recoilSmoothing", &Self::recoilSmoothing);
  schema.Field("isSaveCamera", &Self::isSaveCamera);
  schema.Field("savePrefsPrefix", &Self::savePrefsPrefix);
}

// The start values replace whatever the inherited fields held. They also serve as the fallback for
// a value that has not been saved yet, so they must be set before the loop.
void FollowCameraControls::OnStart() {
  zoomDistance = startZoomDistance;
  xRotation = startXRotation;
  yRotation = startYRotation;
  if (!isSaveCamera) return;
  for (const auto& [key, value] : kSavedValues) {
    this->*value = Preferences::GetFloat(savePrefsPrefix + key, this->*value);
  }
}

void FollowCameraControls::OnFrame() {
  // Runs before the input of this frame, so what is saved is the state the last frame ended with,
  // aim assist included.
  if (isSaveCamera) {
    for (const auto& [key, value] : kSavedValues) Preferences::SetFloat(savePrefsPrefix + key, this->*value);
    Preferences::Save();
  }
  Turn();
  Zoom();
}

// Input adds to a velocity, which is applied in full and then decays. Without smoothing it is
// cleared at once, so a push turns the view in its own frame only. Pitch is subtracted and yaw
// added, so a positive push or recoil lowers xRotation and raises yRotation.
void FollowCameraControls::Turn() {
  const auto push = [this](const std::string& axis) {
    return InputManager::GetAxis(axis, false) * rotationSpeed * rotationSpeedScale;
  };
  if (updateRotation || updateRotationX) pitch.velocity += push(xRotationAxisName);
  if (updateRotation || updateRotationY) yaw.velocity += push(yRotationAxisName);

  xRotation = WrapAndLimit(xRotation - pitch.velocity - pitch.TakeRecoil(recoilSmoothing), limitXRotation, minXRotation,
                           maxXRotation);
  yRotation = WrapAndLimit(yRotation + yaw.velocity + yaw.TakeRecoil(recoilSmoothing), limitYRotation, minYRotation,
                           maxYRotation);

  // A velocity is no angle: above 180 the shorter way to 0 would lead up to 360.
  pitch.velocity = smoothRotateX ? Decay(pitch.velocity, rotateXDeacceleration) : 0;
  yaw.velocity = smoothRotateY ? Decay(yaw.velocity, rotateYDeacceleration) : 0;
}

void FollowCameraControls::Zoom() {
  if (updateZoom) zoomVelocity += InputManager::GetAxis(zoomAxisName, false) * zoomSpeed * zoomSpeedScale;
  zoomDistance += zoomVelocity;
  if (limitZoomDistance && (zoomDistance < minZoomDistance || zoomDistance > maxZoomDistance)) {
    zoomDistance = std::min(std::max(zoomDistance, minZoomDistance), maxZoomDistance);
    // Otherwise the speed left over would keep pressing against the limit, and the player would
    // first have to cancel it to zoom the other way.
    zoomVelocity = 0;
  }
  zoomVelocity = smoothZoom ? Decay(zoomVelocity, zoomDeacceleration) : 0;
}

// Here x kicks the pitch and y the yaw. A new recoil replaces one still under way, along with the
// return it still owed.
void FollowCameraControls::Recoil(float x, float y) {
  pitch.recoil = pitch.recoilRetain = x;
  yaw.recoil = yaw.recoilRetain = y;
}

// Gives out the kick first and then the same series with the sign reversed. If each frame decays
// by half, a recoil of 1 yields 1, 0.5, 0.25 and so on down to 0.0156, about 1.98 in all; the
// retained copy then takes the same amount back. With even frame times the view returns to where
// it was.
float FollowCameraControls::Turning::TakeRecoil(float smoothing) {
  if (std::abs(recoil) > kLeastRecoil) return std::exchange(recoil, Decay(recoil, smoothing));
  if (std::abs(recoilRetain) > kLeastRecoil) return -std::exchange(recoilRetain, Decay(recoilRetain, smoothing));
  return 0;
}

void FollowCameraControls::OnLateFrame() {
  // Comes before the base class, so that the corrected angles are used in this same frame. The
  // checks cover the dereference here and the use of the target in FindAim().
  if (enableAimAssist && target && targetCamera) AssistAim(*CacheCameraTransform());
  FollowCamera::OnLateFrame();
}

void FollowCameraControls::AssistAim(const Node& cameraNode) {
  std::optional<RaycastHit> aim = FindAim(cameraNode);
  if (!aim) return;
  // Keeps the last hit even after the aim is lost, as the method returns earlier when nothing is
  // found.
  aimAssistCastHit = aim;
  // Turns toward the middle of the collider's bounds and not the point that was hit. The rotation
  // limits are not applied here but in the next Turn().
  const Vector3 angles = ToEuler(LookRotation(aim->collider->GetBounds().center - cameraNode.Position()));
  if (enableAimAssistX) xRotation = TurnToward(xRotation, angles.x, aimAssistXSpeed);
  if (enableAimAssistY) yRotation = TurnToward(yRotation, angles.y, aimAssistYSpeed);
}

// The order of the hits matters: an obstacle ends the search for those listed after it, while an
// avoided, too near or off-angle hit is only passed over. The cast filters by aimAssistLayerMask,
// so an obstacle's layer has to be in that mask as well to be noticed.
std::optional<RaycastHit> FollowCameraControls::FindAim(const Node& cameraNode) const {
  const Ray view{cameraNode.Position(), cameraNode.Forward()};
  for (const RaycastHit& hit : Physics::SphereCastAll(view, aimAssistRadius, {aimAssistDistance, aimAssistLayerMask})) {
    if (aimAssistObstacleLayerMask.Contains(hit.collider->GetNode().Layer())) return std::nullopt;
    if (avoidanceListener && avoidanceListener->AvoidAimAssist(hit)) continue;

    // Measured from the followed target and not the camera, which rules out things between the
    // two: they lie behind the target, at more than 90 degrees from the view. A hit 3 ahead of the
    // target and 3 to its side is at 45 degrees.
    const Vector3 fromTarget = hit.point - target->Position();
    if (glm::length(fromTarget) <= aimAssistMinDistanceFromFollowingTarget) continue;
    if (DegreesBetween(view.direction, fromTarget) <= aimAssistMaxAngleFromFollowingTarget) return hit;
  }
  return std::nullopt;
}

}  // namespace vornic
