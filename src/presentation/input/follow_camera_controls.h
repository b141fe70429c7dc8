#pragma once

#include <memory>
#include <optional>
#include <string>

#include "presentation/input/follow_camera.h"

namespace vornic {

/// Lets the game exempt objects from the aim assist.
class IAimAssistAvoidanceListener {
 public:
  virtual ~IAimAssistAvoidanceListener() = default;
  /// True makes the aim assist skip the hit.
  virtual bool AvoidAimAssist(const RaycastHit& hitInfo) = 0;
};

/// A follow camera that the player orbits and zooms, with inertia, limits, recoil and an aim assist.
class FollowCameraControls : public FollowCamera {
 public:
  std::string xRotationAxisName = "Mouse Y";
  std::string yRotationAxisName = "Mouse X";
  std::string zoomAxisName = "Mouse ScrollWheel";
  /// Reads both rotation axes; the next two read one each.
  bool updateRotation = true;
  bool updateRotationX = false;
  bool updateRotationY = false;
  bool updateZoom = true;

  bool limitXRotation = false;
  float minXRotation = 0;
  float maxXRotation = 0;
  bool smoothRotateX = false;
  float rotateXDeacceleration = 10;
  bool limitYRotation = false;
  float minYRotation = 0;
  float maxYRotation = 0;
  bool smoothRotateY = false;
  float rotateYDeacceleration = 10;
  float startXRotation = 0;
  float startYRotation = 0;
  /// Degrees a frame for an axis value of 1.
  float rotationSpeed = 5;
  float rotationSpeedScale = 1;

  bool limitZoomDistance = false;
  float minZoomDistance = 0;
  float maxZoomDistance = 0;
  bool smoothZoom = false;
  float zoomDeacceleration = 10;
  float startZoomDistance = 0;
  float zoomSpeed = 0.05F;
  float zoomSpeedScale = 1;

  bool enableAimAssist = false;
  bool enableAimAssistX = true;
  bool enableAimAssistY = true;
  float aimAssistRadius = 0.5F;
  float aimAssistMinDistanceFromFollowingTarget = 3;
  float aimAssistDistance = 10;
  LayerMask aimAssistLayerMask;
  /// These block the aim only if the mask above has them too.
  LayerMask aimAssistObstacleLayerMask;
  float aimAssistXSpeed = 10;
  float aimAssistYSpeed = 10;
  float aimAssistMaxAngleFromFollowingTarget = 360;

  float recoilSmoothing = 15;
  /// Keeps the angles and the zoom in the preferences.
  bool isSaveCamera = false;
  std::string savePrefsPrefix = "GAMEPLAY";

  static void Describe(Schema<FollowCameraControls>& schema);
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

  /// Kicks the view up by x and right by y, and brings it back once the kick has died down.
  void Recoil(float x, float y);

  float XRotationVelocity() const { return pitch.velocity; }
  void SetXRotationVelocity(float value) { pitch.velocity = value; }
  float YRotationVelocity() const { return yaw.velocity; }
  void SetYRotationVelocity(float value) { yaw.velocity = value; }
  float ZoomVelocity() const { return zoomVelocity; }
  void SetZoomVelocity(float value) { zoomVelocity = value; }
  IAimAssistAvoidanceListener* AimAssistAvoidanceListener() const { return avoidanceListener.get(); }
  void SetAimAssistAvoidanceListener(std::shared_ptr<IAimAssistAvoidanceListener> listener) {
    avoidanceListener = std::move(listener);
  }
  /// The hit that the aim assist last turned to.
  const std::optional<RaycastHit>& AimAssistCastHit() const { return aimAssistCastHit; }

 private:
  /// What turns the camera about one axis.
  struct Turning {
    float velocity = 0;
    float recoil = 0;
    float recoilRetain = 0;

    /// This frame's degrees of the kick, or of the way back from it.
    float TakeRecoil(float smoothing);
  };

  void Turn();
  void Zoom();
  void AssistAim(const Node& cameraNode);
  std::optional<RaycastHit> FindAim(const Node& cameraNode) const;

  Turning pitch;
  Turning yaw;
  float zoomVelocity = 0;
  std::shared_ptr<IAimAssistAvoidanceListener> avoidanceListener;
  std::optional<RaycastHit> aimAssistCastHit;
};

}  // namespace vornic
