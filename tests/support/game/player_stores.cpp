/*
 * Looks up the current player's items and currencies for checks: a missing item throws a
 * PlayFailure, while Balance lets a missing currency be compared as a number.
 */
#include "support/game/player_stores.h"

#include "data/player/player.h"
#include "data/player/player_currency.h"
#include "screens/items/ui_item_list_filter.h"
#include "support/game_driver.h"

namespace vornic {

PlayerItem::Ptr Owned(const std::string& dataId) {
  for (const auto& item : UIItemListFilter::OwnItems()) {
    if (item->dataId == dataId) return item;
  }
  throw PlayFailure("The player has no " + dataId);
}

int CountOf(const std::string& dataId) { return PlayerItem::CountItem(Player::CurrentPlayerId(), dataId); }

int Gold() { return PlayerCurrency::SoftCurrency()->amount; }

int Gems() { return PlayerCurrency::HardCurrency()->amount; }

int Balance(const std::string& currencyId) {
  const PlayerCurrency::Ptr currency = PlayerCurrency::TryGetData(currencyId);
  // Below zero, so that a currency the stores lack differs from an empty balance.
  return currency ? currency->amount : -1;
}

}  // namespace vornic
