#pragma once

#include <cstdint>

namespace vornic {

class Value;
struct ReadContext;
template <class T>
struct Codec;

/// A set of the layers 0 to 31. Files write it as "all", "none" or the layers' numbers.
struct LayerMask {
  static constexpr int kLayerCount = 32;

  uint32_t bits = 0;

  static constexpr LayerMask All() { return {~0U}; }
  static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < kLayerCount ? 1U << layer : 0U}; }

  bool operator==(const LayerMask&) const = default;
  constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
};

template <>
struct Codec<LayerMask> {
  static void Read(LayerMask& target, const Value& value, ReadContext& context);
};

}  // namespace vornic
