/*
 * Supplies the clan side of the decoration pickers. The base class finds the clan, and each alias
 * joins it to one table, one field of Clan and one pair of service calls.
 */
#pragma once

#include <functional>

#include "data/player/clan.h"
#include "data/player/unlocks.h"
#include "screens/decorations/ui_decoration_picker.h"

namespace vornic {

class UIClanManager;

/// A picker that decorates the clan that the clan home shows. Which members reach it is up to the home.
class UIClanDecorationPicker : public UIDecorationPicker {
 public:
  // Without a home, or with an empty one, there is no wearer: no row counts as worn and Wear sends
  // nothing.
  Handle<UIClanManager> uiClanManager;

  static void Describe(Schema<UIClanDecorationPicker>& schema);

 protected:
  // Not virtual: UIDecorationPickerOf finds it by name in its Picker argument.
  std::function<Clan::Ptr()> WearerLookup() const;
};

using UIClanUnlockIconManager =
    UIDecorationPickerOf<UIClanDecorationPicker, &GameDatabase::ClanIcons, &Clan::iconId, ClanUnlockIcon,
                         &BaseGameService::GetClanUnlockIconList, &BaseGameService::SetClanIcon>;
using UIClanUnlockFrameManager =
    UIDecorationPickerOf<UIClanDecorationPicker, &GameDatabase::ClanFrames, &Clan::frameId, ClanUnlockFrame,
                         &BaseGameService::GetClanUnlockFrameList, &BaseGameService::SetClanFrame>;
using UIClanUnlockTitleManager =
    UIDecorationPickerOf<UIClanDecorationPicker, &GameDatabase::ClanTitles, &Clan::titleId, ClanUnlockTitle,
                         &BaseGameService::GetClanUnlockTitleList, &BaseGameService::SetClanTitle>;

}  // namespace vornic
