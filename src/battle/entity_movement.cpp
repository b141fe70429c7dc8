/*
 * Moves a node at a constant velocity that StartMove works out once. Each frame compares the
 * distance to the target with that of the frame before, and a growing distance means that the
 * target has been passed.
 */
#include "battle/entity_movement.h"

#include <limits>

#include "platform/content/schema.h"
#include "platform/core/game_time.h"

namespace vornic {
namespace {

/// A smaller distance is rounding, and has no direction worth turning to.
constexpr float kSamePlace = 1e-4F;

}  // namespace

void EntityMovement::Describe(Schema<EntityMovement>& schema) {
  schema.Base<Component>();
  schema.Field("doNotRotate", &EntityMovement::doNotRotate);
}

void EntityMovement::StartMove(const Vector3& destination, float moveSpeed) {
  speed = moveSpeed;
  target = destination;
  // Infinity lets the first frame pass the comparison in OnFrame, whatever the distance.
  lastSqrMag = std::numeric_limits<float>::infinity();
  const Vector3 way = target - GetNode().Position();
  if (glm::length(way) < kSamePlace) return;

  const Vector3 direction = Normalized(way);
  desiredVelocity = direction * speed;
  desiredRotation = LookRotation(direction);
  isMoving = true;
  // Without a positive speed the node would not get there by steps, so it is put there.
  if (speed > 0) return;
  GetNode().SetPosition(target);
  StopMove();
}

void EntityMovement::StopMove() {
  isMoving = false;
  desiredVelocity = Vector3(0);
}

void EntityMovement::OnFrame() {
  if (!isMoving) return;
  const Vector3 position = GetNode().Position();
  const float sqrMag = glm::dot(target - position, target - position);
  // From 0 to 10 in steps of 3, the squared distances are 100, 49, 16, 1 and 4; the 4 ends the
  // move, with the node at 12.
  if (sqrMag > lastSqrMag) return StopMove();

  lastSqrMag = sqrMag;
  GetNode().SetPosition(position + desiredVelocity * GameTime::DeltaTime());
  HeadTo(desiredRotation);
}

void EntityMovement::HeadTo(const Quaternion& rotation) {
  if (!doNotRotate) GetNode().SetRotation(rotation);
  // A heading with no sideways part counts as Left.
  headDirection2D = (rotation * kForward).x > 0 ? EHeadDirection2D::Right : EHeadDirection2D::Left;
}

}  // namespace vornic
