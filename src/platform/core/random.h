#pragma once

#include <cstdint>
#include <functional>

namespace vornic {

/// A small generator (splitmix64) whose first draws are independent even for neighbouring seeds.
class SeededRandom {
 public:
  explicit SeededRandom(int seed) : state(static_cast<std::uint32_t>(seed)) {}

  /// In [0, 1).
  double NextDouble();

  /// In [min, max); an empty range gives `min`.
  int Next(int min, int max);

 private:
  std::uint64_t state;
};

/// The global generator.
namespace Random {

/// In [min, max); an empty range gives `min`.
int Range(int min, int max);

/// Both ends included.
float Range(float min, float max);

/// In [0, 1].
float Value();

void Seed(int seed);

/// The millisecond tick count, for seeding a generator of one's own.
int TickSeed();
void SetTickSeed(int seed);

/// Makes every draw use `source`, where 0 gives the least value of a range and 1 the greatest. Empty undoes it.
void SetSource(std::function<double()> source);

}  // namespace Random

/// `seed + offset`, wrapping around.
constexpr int OffsetSeed(int seed, int offset) {
  return static_cast<int>(static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(offset));
}

}  // namespace vornic
