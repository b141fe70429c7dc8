/*
 * Draws numbers from seeded generators and scales them to ranges. The functions in Random share
 * one state and go through Draw, where a set source replaces the generator, while a SeededRandom
 * of one's own ignores that source.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/core/reset.h"

namespace vornic {
namespace {

struct State {
  SeededRandom generator{static_cast<int>(std::chrono::system_clock::now().time_since_epoch().count())};
  std::function<double()> source;
  std::optional<int> tickSeed;
} state;

// What follows a reset is repeatable.
const OnReset reset([] { state = {.generator = SeededRandom(0), .tickSeed = 0}; });

double Draw() { return state.source ? state.source() : state.generator.NextDouble(); }

int Pick(double draw, int min, int max) {
  if (max <= min) return min;
  const std::int64_t count = std::int64_t{max} - min;
  // A source may return 1, which would land on `max`: for 0 to 6 it gives 6, cut to 5. The count
  // is 64-bit because `max - min` can overflow an int.
  return static_cast<int>(min + std::min(static_cast<std::int64_t>(draw * static_cast<double>(count)), count - 1));
}

}  // namespace

double SeededRandom::NextDouble() {
  std::uint64_t bits = state += 0x9e3779b97f4a7c15;
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
  // The top 53 bits fill a double's precision exactly, so the greatest result is 1 - 2^-53.
  return static_cast<double>((bits ^ (bits >> 31)) >> 11) * 0x1p-53;
}

int SeededRandom::Next(int min, int max) { return Pick(NextDouble(), min, max); }

namespace Random {

int Range(int min, int max) { return Pick(Draw(), min, max); }

float Range(float min, float max) { return static_cast<float>(min + (double{max} - min) * Value()); }

// Narrowing rounds the highest draws up to 1.
float Value() { return static_cast<float>(Draw()); }

// A source that is set stays in charge; the new seed shows only once it is removed.
void Seed(int seed) { state.generator = SeededRandom(seed); }

int TickSeed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
  return state.tickSeed.value_or(static_cast<int>(ticks));
}

void SetTickSeed(int seed) { state.tickSeed = seed; }

void SetSource(std::function<double()> source) { state.source = std::move(source); }

}  // namespace Random
}  // namespace vornic
