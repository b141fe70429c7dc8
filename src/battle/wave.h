#pragma once

#include <optional>
#include <vector>

#include "data/player/player_item.h"

namespace vornic {

class EnvironmentData;

/// The foes of one fight.
struct Wave {
  /// By slot; null leaves a slot empty.
  PlayerItem::List foes;
  std::vector<int> bossIndexes;
  /// What earlier fights have left of an event's boss, who stands in the first slot.
  std::optional<int> bossHp;
};

// These two read the battle context.
Wave MakeWave(int index);
/// Null when the battle names none.
const EnvironmentData* BattleEnvironment();

}  // namespace vornic
