/*
 * Draws a position by weight, with one generator kept for each kind of entry until a reset.
 */
#include "data/weighted_randomizer.h"

#include <algorithm>
#include <numeric>
#include <typeindex>
#include <unordered_map>

#include "platform/core/numbers.h"
#include "platform/core/random.h"
#include "platform/core/reset.h"

namespace vornic {
namespace {

std::unordered_map<std::type_index, SeededRandom> generators;
const OnReset forgetGenerators([] { generators.clear(); });

}  // namespace

size_t DrawWeightedIndex(const std::type_info& kind, const std::vector<int>& weights) {
  std::vector<size_t> lightestFirst(weights.size());
  std::iota(lightestFirst.begin(), lightestFirst.end(), size_t{0});
  // Weights 5, 1, 3 are walked as 1, 3, 5: roll 0 gives position 1, rolls 1 to 3 position 2, rolls
  // 4 to 8 position 0.
  std::ranges::stable_sort(lightestFirst, {}, [&](size_t index) { return weights[index]; });

  int total = 0;
  // Negative weights add nothing.
  for (const int weight : weights) total = SaturatingAdd(total, std::max(weight, 0));
  int roll = generators.try_emplace(kind, Random::TickSeed()).first->second.Next(0, total);
  for (const size_t index : lightestFirst) {
    if (roll < weights[index]) return index;
    roll -= std::max(weights[index], 0);
  }
  // Reached when no weight is positive.
  return lightestFirst.back();
}

}  // namespace vornic
