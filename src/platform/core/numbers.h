#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

namespace vornic {

/// Cuts toward zero. A value out of range gives the nearest limit, and not-a-number gives 0.
int TruncateToInt(double value);
std::int64_t TruncateToInt64(double value);

/// Rounds halves to even, with the limits of TruncateToInt.
int RoundToInt(double value);
int CeilToInt(double value);
int FloorToInt(double value);

/// The nearest int.
constexpr int SaturateToInt(std::int64_t value) {
  using Limits = std::numeric_limits<int>;
  return value < Limits::min() ? Limits::min() : value > Limits::max() ? Limits::max() : static_cast<int>(value);
}

template <std::signed_integral T>
constexpr T SaturatingAdd(T a, std::type_identity_t<T> b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::signed_integral T>
constexpr T SaturatingSubtract(T a, std::type_identity_t<T> b) {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::signed_integral T>
constexpr T SaturatingMultiply(T a, std::type_identity_t<T> b) {
  T product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

/// Unlike std::clamp this accepts authored limits in the wrong order: the minimum is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  return value < min ? min : value > max ? max : value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0F, 1.0F); }

}  // namespace vornic
