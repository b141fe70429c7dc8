/*
 * Each roll builds its own generator from the seed, so equal arguments give equal results and no
 * state passes between calls.
 */
#include "data/random_number_utils.h"

#include "platform/core/random.h"

namespace vornic {

float RandomNumberUtils::RandomFloat(int seed, float min, float max) {
  return static_cast<float>(SeededRandom(seed).NextDouble() * static_cast<double>(max - min) +
                            static_cast<double>(min));
}

int RandomNumberUtils::RandomInt(int seed, int min, int max) { return SeededRandom(seed).Next(min, max); }

}  // namespace vornic
