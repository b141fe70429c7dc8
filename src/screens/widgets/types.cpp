/*
 * Ties each widget class of this folder to the name by which scene files refer to it. The name is
 * a plain string apart from the class, so renaming a class here does not rename it in the scenes.
 */
#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/widgets/ui_all_player_info.h"
#include "screens/widgets/ui_attributes.h"
#include "screens/widgets/ui_back_end_objects.h"
#include "screens/widgets/ui_currency.h"
#include "screens/widgets/ui_game_data_with_amount.h"
#include "screens/widgets/ui_level.h"
#include "screens/widgets/ui_refill_stamina.h"
#include "screens/widgets/ui_stamina.h"

namespace vornic {

void RegisterWidgetTypes() {
  RegisterType<UIAdv>("UIAdv");
  RegisterType<UIAllPlayerInfo>("UIAllPlayerInfo");
  RegisterType<UIAttributes>("UIAttributes");
  RegisterType<UIBackEndObjects>("UIBackEndObjects");
  RegisterType<UICurrency>("UICurrency");
  RegisterType<UIGameDataWithAmount>("UIGameDataWithAmount");
  RegisterType<UIGameDataWithAmountList>("UIGameDataWithAmountList");
  RegisterType<UILevel>("UILevel");
  RegisterType<UIPlayerAdv>("UIPlayerAdv");
  // A derived widget needs its own line even though its base is registered; its schema then takes
  // in the base's fields through Base.
  RegisterType<UIPlayerCurrency>("UIPlayerCurrency");
  RegisterType<UIPlayerStamina>("UIPlayerStamina");
  RegisterType<UIRefillStamina>("UIRefillStamina");
  RegisterType<UIStamina>("UIStamina");
}

}  // namespace vornic
