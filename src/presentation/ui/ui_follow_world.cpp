#include "presentation/ui/ui_follow_world.h"

#include "platform/content/schema.h"
#include "platform/render/camera.h"

namespace vornic {

void UIFollowWorldPosition::Describe(Schema<UIFollowWorldPosition>& schema) {
  schema.Base<Component>();
  schema.Field("targetPosition", &UIFollowWorldPosition::targetPosition);
}

void UIFollowWorldPosition::UpdatePosition() {
  const Camera* camera = Camera::Main();
  if (Require(camera, "Main Camera")) GetNode().SetPosition({Vector2(camera->WorldToScreenPoint(targetPosition)), 0});
}

void UIFollowWorldObject::Describe(Schema<UIFollowWorldObject>& schema) {
  schema.Base<Component>();
  schema.Field("targetObject", &UIFollowWorldObject::targetObject);
}

void UIFollowWorldObject::OnCreate() {
  // Far below the camera, so that the widget is off the screen until it has a target.
  constexpr float kOutOfSight = 10000;

  UIFollowWorldPosition& follower = CachePositionFollower();
  const Camera* camera = Camera::Main();
  if (Require(camera, "Main Camera")) follower.targetPosition = camera->GetNode().Position() - kUp * kOutOfSight;
}

void UIFollowWorldObject::UpdatePosition() {
  if (targetObject) CachePositionFollower().targetPosition = targetObject->Position();
}

UIFollowWorldPosition& UIFollowWorldObject::CachePositionFollower() {
  if (!cachePositionFollower) cachePositionFollower = &GetNode().GetOrAddComponent<UIFollowWorldPosition>();
  return *cachePositionFollower;
}

}  // namespace vornic
