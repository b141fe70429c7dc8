#pragma once

#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vornic {

/// Entries with their weights. Equal entries stay apart, each with its own chance.
template <class T>
using WeightMap = std::vector<std::pair<T, int>>;

/// The position of one of the weights, drawn from the generator of that kind of entry. There must be at least one.
size_t DrawWeightedIndex(const std::type_info& kind, const std::vector<int>& weights);

/// Picks among entries, each with a chance proportional to its weight.
template <class T>
class WeightedRandomizerOf {
 public:
  /// The map is not copied: it must outlive the picker, and each pick sees it as it is then.
  explicit WeightedRandomizerOf(const WeightMap<T>& weightMap) : weights(weightMap) {}

  /// An empty map gives the empty value, and one whose weights are all 0 still gives an entry.
  T TakeOne() const {
    if (weights.empty()) return T();
    std::vector<int> numbers;
    for (const auto& [entry, weight] : weights) numbers.push_back(weight);
    return weights[DrawWeightedIndex(typeid(T), numbers)].first;
  }

 private:
  const WeightMap<T>& weights;
};

namespace WeightedRandomizer {

template <class T>
WeightedRandomizerOf<T> From(const WeightMap<T>& spawnRate) {
  return WeightedRandomizerOf<T>(spawnRate);
}

/// One of the authored entries, by their `randomWeight`.
template <class T>
T Draw(const std::vector<T>& entries) {
  WeightMap<T> weights;
  for (const T& entry : entries) weights.emplace_back(entry, entry.randomWeight);
  return From(weights).TakeOne();
}

}  // namespace WeightedRandomizer

}  // namespace vornic
