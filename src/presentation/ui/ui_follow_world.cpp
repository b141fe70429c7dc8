#include "presentation/ui/ui_follow_world.h"

#include <cmath>

#include "platform/content/schema.h"
#include "platform/render/camera.h"

namespace vornic {

void UIFollowWorldPosition::Describe(Schema<UIFollowWorldPosition>& schema) {
  schema.Base<Component>();
  schema.Field("targetPosition", &UIFollowWorldPosition::targetPosition);
}

void UIFollowWorldPosition::UpdatePosition() {
  const Camera* camera = Camera::Main();
  if (!Require(camera, "Main Camera")) return;

  Node& own = GetNode();
  const Vector3 onScreen(Vector2(camera->WorldToScreenPoint(targetPosition)), 0);
  const Vector3 local = own.Parent() ? own.Parent()->InverseTransformPoint(onScreen) : onScreen;
  // Moving a widget has the layout arranged again before the next one is placed, so one that stays is left alone.
  // The layout's arithmetic may put it a rounding away from where it was set.
  constexpr float kSamePlace = 0.001F;
  const Vector3 shift = local - own.LocalPosition();
  if (std::abs(shift.x) >= kSamePlace || std::abs(shift.y) >= kSamePlace || std::abs(shift.z) >= kSamePlace)
    own.SetLocalPosition(local);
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
