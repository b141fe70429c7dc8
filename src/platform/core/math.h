#pragma once

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vornic {

// The world has x right, y up and z forward. Angles are degrees.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};
inline const Quaternion kNoRotation{1, 0, 0, 0};
inline constexpr float kRadiansPerDegree = 0.017453292F;

/// A colour with straight alpha, each channel from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  bool operator==(const Color&) const = default;
  Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Turns about z, then x, then y.
Quaternion FromEuler(const Vector3& degrees);
/// Each angle from 0 up to 360.
Vector3 ToEuler(const Quaternion& rotation);
/// The rotation whose forward is the direction; no rotation for a zero direction.
Quaternion LookRotation(const Vector3& direction, const Vector3& up = kUp);
Quaternion Inverse(const Quaternion& rotation);
/// The zero vector stays zero.
Vector3 Normalized(const Vector3& vector);

}  // namespace vornic
