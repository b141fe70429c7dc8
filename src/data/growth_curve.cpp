/*
 * Interpolates between two end values by level, with one template serving whole and fractional
 * numbers. Calculate turns the level into a share from the exponent, and the Between overload for
 * the number type applies it.
 */
#include "data/growth_curve.h"

#include <cmath>

#include "data/json_text.h"
#include "platform/content/schema.h"
#include "platform/core/numbers.h"

namespace vornic {
namespace {

int Scaled(int value, float factor) { return RoundToInt(static_cast<float>(value) * factor); }
float Scaled(float value, float factor) { return value * factor; }

int Between(int from, int to, float share) { return SaturatingAdd(from, Scaled(SaturatingSubtract(to, from), share)); }
float Between(float from, float to, float share) { return from + (to - from) * share; }

}  // namespace

template <class Number>
void GrowthCurve<Number>::Describe(Schema<GrowthCurve>& schema) {
  schema.Field("minValue", &GrowthCurve::minValue);
  schema.Field("maxValue", &GrowthCurve::maxValue);
  schema.Field("growth", &GrowthCurve::growth);
}

template <class Number>
Number GrowthCurve<Number>::Calculate(int currentLevel, int maxLevel) const {
  if (currentLevel <= 1) return minValue;
  // Level 1 was handled first, so it gives minValue even when the top level is 1. The second test
  // keeps the division below from meeting zero.
  if (currentLevel == maxLevel || maxLevel < 2) return maxValue;
  const float ratio = static_cast<float>(currentLevel - 1) / static_cast<float>(maxLevel - 1);
  // Beyond the top level the ratio passes 1 and the value runs on: 10 to 20 with growth 1 and top
  // level 11 gives 30 at level 21. A growth of 0 makes the share 1, so level 2 already gives
  // maxValue.
  return Between(minValue, maxValue, std::pow(ratio, growth));
}

template <class Number>
GrowthCurve<Number> GrowthCurve<Number>::operator*(float multiplier) const {
  return {Scaled(minValue, multiplier), Scaled(maxValue, multiplier), growth};
}

template <class Number>
std::string GrowthCurve<Number>::ToJson() const {
  return JsonObject().Add("minValue", minValue).Add("maxValue", maxValue).Add("growth", growth).ToJson();
}

// The member bodies live in this source file, so another number type needs its own line here to
// link.
template struct GrowthCurve<int>;
template struct GrowthCurve<float>;

}  // namespace vornic
