#pragma once

#include <vector>

namespace vornic {

class Value;
struct ReadContext;
template <class T>
struct Codec;

/// A value over time, through keys. It starts and ends at rest and never overshoots a key, unless it is linear.
struct AnimationCurve {
  struct Key {
    float time = 0;
    float value = 0;
  };

  /// In order of time.
  std::vector<Key> keys;
  bool linear = false;

  /// Outside the keys it holds the first or last value; without keys it is 0.
  float Evaluate(float time) const;
};

/// Reads `[[0, 0], [1, 1]]`, "0 0, 1 1" or a record with those as `keys` and with `linear`.
template <>
struct Codec<AnimationCurve> {
  static void Read(AnimationCurve& target, const Value& value, ReadContext& context);
};

}  // namespace vornic
