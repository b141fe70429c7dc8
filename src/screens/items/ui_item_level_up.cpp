/*
 * Spends other items as experience on the chosen one. Each pick, unpick or changed amount leads to
 * SetupLevelUp, which recomputes the materials, the price and the predicted item from the rows. A
 * click relies on the price left by the last such pass, and a success relies on its materials and
 * prediction for the animation. The list is then updated in place rather than filled again.
 */
#include "screens/items/ui_item_level_up.h"

#include "data/game_database.h"
#include "data/player/player_item_sort.h"
#include "platform/content/schema.h"
#include "platform/core/numbers.h"
#include "platform/ui/controls.h"
#include "screens/items/anim_item_upgrades.h"
#include "screens/items/ui_global_data.h"
#include "screens/items/ui_item_list_filter.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {

void UIItemLevelUp::Describe(Schema<UIItemLevelUp>& schema) {
  schema.Base<UIItemWithMaterials>();
  schema.Field("levelUpButton", &UIItemLevelUp::levelUpButton);
  schema.Field("animCharacterLevelUp", &UIItemLevelUp::animCharacterLevelUp);
  schema.Field("animEquipmentLevelUp", &UIItemLevelUp::animEquipmentLevelUp);
  schema.Field("eventLevelUpSuccess", &UIItemLevelUp::eventLevelUpSuccess);
  schema.Field("eventLevelUpFail", &UIItemLevelUp::eventLevelUpFail);
  schema.Operation("OnClickLevelUp", &UIItemLevelUp::OnClickLevelUp);
}

PlayerItem::List UIItemLevelUp::GetAvailableItemList() const {
  const PlayerItem::Ptr target = UIGlobalData::SelectedItem();
  if (!target || !target->CanLevelUp()) return {};

  const GameDatabase& database = *GameInstance::GameDatabase();
  // The game database holds one material filter for characters and another for all other targets.
  // CanBeMaterial then narrows the result further.
  PlayerItem::List items = UIItemListFilter::OwnItems(
      target->CharacterData() ? database.characterLevelUpMaterialFilter : database.equipmentLevelUpMaterialFilter);
  std::erase_if(items, [&](const auto& item) { return item->id == target->id || !item->CanBeMaterial(); });
  PlayerItemSort::SortRewardExp(items);
  return items;
}

void UIItemLevelUp::SelectItem(UIDataItem* ui) {
  // The base may open the amount dialog. Its answer comes back through OnUpdateItemAmount, which
  // runs SetupLevelUp again, so the totals here count the amount picked so far.
  UIItemSelection::SelectItem(ui);
  SetupLevelUp();
}

void UIItemLevelUp::DeselectItem(UIDataItem* ui) {
  UIItemSelection::DeselectItem(ui);
  SetupLevelUp();
}

void UIItemLevelUp::SetupLevelUp() {
  const PlayerItem::Ptr target = UIGlobalData::SelectedItem();
  // Set before the null check, so that the button is also disabled when no item is chosen.
  SetInteractable(levelUpButton, target && target->CanLevelUp());
  if (!target) return;

  // The rebuild is forced because an amount changed in the dialog does not renew the list's maps.
  materials = GetSelectedItemAmountPair(true);
  totalLevelUpPrice = 0;
  int gain = 0;
  for (const auto& [material, amount] : materials) {
    // The price counts units, not rows. At a price of 100, 3 units worth 50 experience and 2 worth
    // 20 cost 500 and give 190. Large products and sums saturate instead of wrapping round.
    totalLevelUpPrice = SaturatingAdd(totalLevelUpPrice, SaturatingMultiply(target->LevelUpPrice(), amount));
    gain = SaturatingAdd(gain, SaturatingMultiply(amount, material->RewardExp()));
  }
  newItem = target->CreateLevelUpItem(gain);
  if (uiAfterInfo) uiAfterInfo->SetData(newItem);
  ShowSoftCurrency(uiCurrency, totalLevelUpPrice);
}

void UIItemLevelUp::OnClickLevelUp() {
  const PlayerItem::Ptr target = UIGlobalData::SelectedItem();
  if (!target || !CanAfford(totalLevelUpPrice)) return;
  GameInstance::GameService()->LevelUpItem(
      target->id, GetSelectedItemIdAmountPair(true),
      ApplyThen(GameInstance::OnGameServiceItemResult, this, &UIItemLevelUp::OnLevelUpSuccess),
      ReportThen(this, &UIItemLevelUp::eventLevelUpFail));
}

void UIItemLevelUp::OnLevelUpSuccess(const ItemResult& result) {
  // Must come before AdoptUpgradedItem, which clears newItem, and before SetupLevelUp, which
  // replaces materials.
  PlayResult(animCharacterLevelUp, animEquipmentLevelUp, materials.Keys());
  eventLevelUpSuccess.Raise();
  UpdateRows(result);
  AdoptUpgradedItem(result);
  // Draws the next prediction from the adopted record, and disables the button if that record can
  // no longer level up.
  SetupLevelUp();
}

}  // namespace vornic
