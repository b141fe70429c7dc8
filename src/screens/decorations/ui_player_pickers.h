/*
 * Supplies the player side of the decoration pickers. Each alias joins the current player to one
 * table, one field of Player and one pair of service calls.
 */
#pragma once

#include "data/player/player.h"
#include "data/player/unlocks.h"
#include "screens/decorations/ui_decoration_picker.h"

namespace vornic {

/// A picker that decorates the current player.
class UIPlayerDecorationPicker : public UIDecorationPicker {
 protected:
  // Returns the function itself, not a player, so the player is looked up at each call. It holds
  // nothing of the picker and can outlive it.
  static auto WearerLookup() { return &Player::CurrentPlayer; }
};

using UIUnlockIconManager =
    UIDecorationPickerOf<UIPlayerDecorationPicker, &GameDatabase::PlayerIcons, &Player::iconId, PlayerUnlockIcon,
                         &BaseGameService::GetUnlockIconList, &BaseGameService::SetPlayerIcon>;
using UIUnlockFrameManager =
    UIDecorationPickerOf<UIPlayerDecorationPicker, &GameDatabase::PlayerFrames, &Player::frameId, PlayerUnlockFrame,
                         &BaseGameService::GetUnlockFrameList, &BaseGameService::SetPlayerFrame>;
using UIUnlockTitleManager =
    UIDecorationPickerOf<UIPlayerDecorationPicker, &GameDatabase::PlayerTitles, &Player::titleId, PlayerUnlockTitle,
                         &BaseGameService::GetUnlockTitleList, &BaseGameService::SetPlayerTitle>;

}  // namespace vornic
