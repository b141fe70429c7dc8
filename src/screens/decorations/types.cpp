/*
 * Registers the decoration components, each under a string equal to its C++ name. The shared
 * bases, such as UIEmblem and UIDecorationPicker, have no entry of their own, since just the
 * concrete classes are listed.
 */
#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/decorations/ui_clan_pickers.h"
#include "screens/decorations/ui_emblems.h"
#include "screens/decorations/ui_generic_unlockable.h"
#include "screens/decorations/ui_player_pickers.h"

namespace vornic {

void RegisterDecorationScreenTypes() {
  RegisterType<UIPlayerFrame>("UIPlayerFrame");
  RegisterType<UIPlayerIcon>("UIPlayerIcon");
  RegisterType<UIPlayerTitle>("UIPlayerTitle");
  RegisterType<UIGenericUnlockable>("UIGenericUnlockable");
  RegisterType<UIGenericUnlockableList>("UIGenericUnlockableList");
  // An alias of a UIDecorationPickerOf instance, like the other five managers, so this string
  // gives the long template type a short name.
  RegisterType<UIUnlockIconManager>("UIUnlockIconManager");
  RegisterType<UIUnlockFrameManager>("UIUnlockFrameManager");
  RegisterType<UIUnlockTitleManager>("UIUnlockTitleManager");
  RegisterType<UIClanFrame>("UIClanFrame");
  RegisterType<UIClanIcon>("UIClanIcon");
  RegisterType<UIClanTitle>("UIClanTitle");
  RegisterType<UIClanUnlockIconManager>("UIClanUnlockIconManager");
  RegisterType<UIClanUnlockFrameManager>("UIClanUnlockFrameManager");
  RegisterType<UIClanUnlockTitleManager>("UIClanUnlockTitleManager");
}

}  // namespace vornic
