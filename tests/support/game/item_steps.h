#pragma once

#include <string>
#include <vector>

#include "screens/items/ui_item.h"
#include "screens/items/ui_item_list.h"
#include "support/game/play_test.h"
#include "support/game/player_stores.h"

namespace vornic {

/// Opens the heroes or the bag, chooses the item and taps one of its card's buttons.
inline void OpenItem(Game& game, const std::string& menu, const std::string& itemId, const std::string& action) {
  game.Tap("home/" + menu);
  game.Tap("items/" + itemId);
  game.Tap("detail/" + action);
}

/// Picks that many of the player's first stack of that kind, through the dialog that asks how many.
inline void PickStack(Game& game, const std::string& dataId, int amount) {
  game.Tap(Owned(dataId)->id);
  game.Type("inputDialog/input", std::to_string(amount));
  game.Tap("inputDialog/ok");
}

/// The item on that card.
inline PlayerItem::Ptr ShownOn(Game& game, const std::string& card) { return game.Get<UIItem>(card).data; }

/// The kinds of the items in that list, from the top.
inline std::vector<std::string> RowsOf(Game& game, const std::string& list) {
  std::vector<std::string> dataIds;
  for (const auto& [id, row] : game.Get<UIItemList>(list).UIEntries()) dataIds.push_back(row->data->dataId);
  return dataIds;
}

}  // namespace vornic
