#pragma once

#include <optional>
#include <vector>

#include "data/base_game_data.h"
#include "platform/core/ordered_map.h"

namespace vornic {

class Elemental;

/// The factor of damage against one defending element.
struct ElementalEffectiveness {
  const Elemental* elemental = nullptr;
  float effectiveness = 0;

  static void Describe(Schema<ElementalEffectiveness>& schema);
};

/// An element, with how well it does against the others.
class Elemental : public BaseGameData {
 public:
  using Factors = OrderedMap<const Elemental*, float>;

  std::vector<ElementalEffectiveness> elementalEffectivenesses;

  static void Describe(Schema<Elemental>& schema);

  /// Built at the first call and kept.
  const Factors& CacheElementEffectiveness() const;

 private:
  mutable std::optional<Factors> cacheElementEffectiveness;
};

}  // namespace vornic
