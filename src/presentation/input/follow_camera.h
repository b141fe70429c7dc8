#pragma once

#include <vector>

#include "platform/core/node.h"
#include "platform/physics/physics.h"

namespace vornic {

class Camera;

/// Keeps a camera at a distance and an angle from a target.
class FollowCamera : public Component {
 public:
  /// The zoom for screens of about one shape.
  struct ZoomByAspectRatioSetting {
    int width = 0;
    int height = 0;
    float zoomDistance = 0;

    static void Describe(Schema<ZoomByAspectRatioSetting>& schema);
    float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
  };

  static constexpr float kNearestZoom = 0.0001F;

  /// The one on its own node unless set.
  Handle<Camera> targetCamera;
  /// Without one it keeps looking at the last point.
  Handle<Node> target;
  /// Along the camera's right, the target's up and the camera's forward.
  Vector3 targetOffset{0};
  bool smoothFollow = false;
  float followSmoothing = 10;
  /// The pitch and the yaw.
  float xRotation = 0;
  float yRotation = 0;
  bool useTargetYRotation = false;
  /// Also the size of an orthographic camera.
  float zoomDistance = 10;
  bool zoomByAspectRatio = false;
  std::vector<ZoomByAspectRatioSetting> zoomByAspectRatioSettings{
      {16, 9, kNearestZoom}, {16, 10, 1.75F}, {3, 2, 3}, {4, 3, 5.5F}, {5, 4, 7}};
  /// Pulls the camera in front of whatever stands between it and the target.
  bool enableWallHitSpring = false;
  LayerMask wallHitLayerMask = LayerMask::All();
  QueryTriggerInteraction wallHitQueryTriggerInteraction = QueryTriggerInteraction::Ignore;

  static void Describe(Schema<FollowCamera>& schema);
  void OnCreate() override;
  void OnLateFrame() override;
  void OnDestroy() override;
  /// For authoring tools; the game draws no guides.
  virtual void DrawEditorGuides() {}

  Camera* CacheCamera() const;
  Node* CacheCameraTransform() const;

 private:
  void FollowTarget(const Node& cameraNode);
  void ZoomForAspect(float windowAspect);

  Handle<Node> targetFollower;
  Vector3 targetPosition{0};
  float targetYRotation = 0;
};

/// Gives the camera on its node a fixed shape, with bars above and below or at the sides.
class ResponsiveCamera : public Component {
 public:
  float targetWidth = 0;
  float targetHeight = 0;

  static void Describe(Schema<ResponsiveCamera>& schema);
  void OnLateFrame() override;
  Camera* TempCamera() const;
};

}  // namespace vornic
