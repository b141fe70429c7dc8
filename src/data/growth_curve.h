#pragma once

#include <string>

namespace vornic {

template <class T>
class Schema;

/// Turns a level into a number: `minValue` at level 1, `maxValue` at the top level, and on beyond it.
template <class Number>
struct GrowthCurve {
  Number minValue = 0;
  Number maxValue = 0;
  /// The exponent: 1 is a straight line, and more than 1 grows late.
  float growth = 0;

  static void Describe(Schema<GrowthCurve>& schema);

  Number Calculate(int currentLevel, int maxLevel) const;
  GrowthCurve Clone() const { return *this; }
  /// Scales both ends.
  GrowthCurve operator*(float multiplier) const;
  bool operator==(const GrowthCurve&) const = default;
  std::string ToJson() const;
};

/// Rounds halves to even.
using Int32Attribute = GrowthCurve<int>;
using SingleAttribute = GrowthCurve<float>;

}  // namespace vornic
