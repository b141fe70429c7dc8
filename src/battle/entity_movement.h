#pragma once

#include "platform/core/node.h"

namespace vornic {

enum class EHeadDirection2D { Right, Left };

/// Moves its node in a straight line until it has passed the target, and turns it that way.
class EntityMovement : public Component {
 public:
  bool doNotRotate = false;

  static void Describe(Schema<EntityMovement>& schema);
  void OnFrame() override;

  /// Without any speed it is there at once.
  void StartMove(const Vector3& destination, float moveSpeed);
  void StopMove();
  void HeadTo(const Quaternion& rotation);

  bool IsMoving() const { return isMoving; }
  float Speed() const { return speed; }
  const Vector3& DesiredVelocity() const { return desiredVelocity; }
  const Quaternion& DesiredRotation() const { return desiredRotation; }
  EHeadDirection2D HeadDirection2D() const { return headDirection2D; }

 private:
  float speed = 2;
  Vector3 target{0};
  EHeadDirection2D headDirection2D = EHeadDirection2D::Right;
  bool isMoving = false;
  Vector3 desiredVelocity{0};
  Quaternion desiredRotation = kNoRotation;
  float lastSqrMag = 0;
};

}  // namespace vornic
