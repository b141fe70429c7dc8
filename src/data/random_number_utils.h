#pragma once

namespace vornic {

/// Single rolls that depend on their seed alone.
namespace RandomNumberUtils {

float RandomFloat(int seed, float min, float max);
/// In [min, max); an empty range gives `min`.
int RandomInt(int seed, int min, int max);

}  // namespace RandomNumberUtils

}  // namespace vornic
