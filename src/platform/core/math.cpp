/*
 * Converts between quaternions, Euler angles in degrees and directions on top of GLM. Axes and
 * directions pass through Normalized, which turns a vector too short to have a direction into
 * exact zero, and LookRotation tests for that zero to choose a fallback.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace vornic {
namespace {

constexpr float kTiny = 1e-5F;

// Takes the -180 to 180 of atan2: -90 becomes 270, while -0.0005 becomes 0.
float PositiveDegrees(float radians) {
  const float degrees = radians / kRadiansPerDegree;
  // Rounding must not turn "no angle" into a full turn.
  return degrees < -1e-3F ? degrees + 360 : std::max(degrees, 0.0F);
}

}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kRadiansPerDegree, Normalized(axis));
}

Quaternion FromEuler(const Vector3& degrees) {
  if (degrees.x == 0 && degrees.y == 0) return glm::angleAxis(degrees.z * kRadiansPerDegree, kForward);
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vector3 ToEuler(const Quaternion& rotation) {
  const Vector3 right = rotation * kRight;
  const Vector3 up = rotation * kUp;
  const Vector3 forward = rotation * kForward;
  const float level = std::hypot(forward.x, forward.z);
  const float pitch = PositiveDegrees(std::atan2(-forward.y, level));
  // Looking straight up or down, yaw and roll turn about the same line, so yaw takes the whole
  // turn and roll is 0.
  if (level < 1e-4F) return {pitch, PositiveDegrees(std::atan2(-right.z, right.x)), 0};
  return {pitch, PositiveDegrees(std::atan2(forward.x, forward.z)), PositiveDegrees(std::atan2(right.y, up.y))};
}

Quaternion LookRotation(const Vector3& direction, const Vector3& up) {
  const Vector3 forward = Normalized(direction);
  if (forward == Vector3(0)) return kNoRotation;
  Vector3 right = Normalized(glm::cross(up, forward));
  // With `up` along the direction the cross product vanishes, so another axis stands in, chosen to
  // be clear of the direction.
  if (right == Vector3(0)) right = Normalized(glm::cross(std::abs(forward.y) > 0.5F ? kForward : kUp, forward));
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quaternion Inverse(const Quaternion& rotation) { return glm::inverse(rotation); }

Vector3 Normalized(const Vector3& vector) {
  const float length = glm::length(vector);
  return length > kTiny ? vector / length : Vector3(0);
}

}  // namespace vornic
