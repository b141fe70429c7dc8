/*
 * Registers the component types of the item screens, each under a string equal to its class name.
 * The string is a separate literal, so renaming a class leaves the registered name as it was.
 * `BaseAnimItemUpgrade` is not in the list: it is abstract, and its fields reach the registered
 * types through `schema.Base` in their `Describe`. The two rewarding types come in with
 * anim_item_upgrades.h, which includes their header.
 */
#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/items/anim_item_upgrades.h"
#include "screens/items/ui_equipment_manager.h"
#include "screens/items/ui_global_data.h"
#include "screens/items/ui_inventory_manager.h"
#include "screens/items/ui_item_craft.h"
#include "screens/items/ui_item_evolve.h"
#include "screens/items/ui_item_level_up.h"
#include "screens/items/ui_item_list.h"
#include "screens/items/ui_item_sell.h"
#include "screens/items/ui_unlock_item.h"

namespace vornic {

void RegisterItemScreenTypes() {
  RegisterType<AnimItemEvolve>("AnimItemEvolve");
  RegisterType<AnimItemLevelUp>("AnimItemLevelUp");
  RegisterType<AnimItemRewarding>("AnimItemRewarding");
  RegisterType<AnimItemsRewarding>("AnimItemsRewarding");
  RegisterType<UIEquipmentManager>("UIEquipmentManager");
  RegisterType<UIInventoryManager>("UIInventoryManager");
  RegisterType<UIItem>("UIItem");
  RegisterType<UIItemFromGlobalData>("UIItemFromGlobalData");
  RegisterType<UIItemList>("UIItemList");
  RegisterType<UIItemCraft>("UIItemCraft");
  RegisterType<UIItemCraftList>("UIItemCraftList");
  RegisterType<UIItemCraftManager>("UIItemCraftManager");
  RegisterType<UIItemEvolve>("UIItemEvolve");
  RegisterType<UIItemLevelUp>("UIItemLevelUp");
  RegisterType<UIItemSell>("UIItemSell");
  RegisterType<UIUnlockItem>("UIUnlockItem");
  RegisterType<UIUnlockItemList>("UIUnlockItemList");
  RegisterType<UIUnlockItemManager>("UIUnlockItemManager");
}

}  // namespace vornic
