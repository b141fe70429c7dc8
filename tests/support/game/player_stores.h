#pragma once

#include <string>

#include "data/player/player_item.h"

namespace vornic {

/// Enough experience for an item of any kind to reach its highest level.
inline constexpr int kMostExp = 1'000'000;

/// The player's first item of that kind, as the item lists order them.
PlayerItem::Ptr Owned(const std::string& dataId);
/// Over all the player's stacks of that kind.
int CountOf(const std::string& dataId);
int Gold();
int Gems();
/// As the player's stores hold it; -1 for a currency that they do not hold.
int Balance(const std::string& currencyId);

}  // namespace vornic
