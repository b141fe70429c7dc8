/*
 * Narrows doubles to integers by rounding while still a double, cutting to 64 bits within limits,
 * then saturating to int.
 */
#include "platform/core/numbers.h"

#include <cmath>

namespace vornic {

std::int64_t TruncateToInt64(double value) {
  using Limits = std::numeric_limits<std::int64_t>;
  if (std::isnan(value)) return 0;
  // The largest int64 becomes 2^63 as a double, which no longer fits, so equality must saturate
  // too.
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<std::int64_t>(value);
}

int TruncateToInt(double value) { return SaturateToInt(TruncateToInt64(value)); }

int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }

int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }

}  // namespace vornic
