/*
 * Evolves the chosen item by spending the items its recipe names and a price in soft currency.
 * Each start fills the list of usable stacks first, and SetupEvolve then draws the prediction, the
 * price and one mirror row per kind of material. Picking or unpicking a stack only recounts the
 * mirror row of its kind. A click sends the target's id and the picked amounts to the service, and
 * a success plays the animation, adopts the new record and starts over.
 */
#include "screens/items/ui_item_evolve.h"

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

void UIItemEvolve::Describe(Schema<UIItemEvolve>& schema) {
  schema.Base<UIItemWithMaterials>();
  schema.Field("autoSelectMaterials", &UIItemEvolve::autoSelectMaterials);
  schema.Field("evolveButton", &UIItemEvolve::evolveButton);
  schema.Field("animCharacterEvolve", &UIItemEvolve::animCharacterEvolve);
  schema.Field("animEquipmentEvolve", &UIItemEvolve::animEquipmentEvolve);
  schema.Field("eventEvolveSuccess", &UIItemEvolve::eventEvolveSuccess);
  schema.Field("eventEvolveFail", &UIItemEvolve::eventEvolveFail);
  schema.Operation("OnClickEvolve", &UIItemEvolve::OnClickEvolve);
}

PlayerItem::List UIItemEvolve::GetAvailableItemList() const {
  const PlayerItem::Ptr target = UIGlobalData::SelectedItem();
  // Without a target that can evolve there is no recipe to match, so nothing is on offer.
  if (!target || !target->CanEvolve()) return {};

  PlayerItem::List items = UIItemListFilter::OwnItems();
  std::erase_if(items, [&](const auto& item) {
    // The target is left out even when its own kind is in the recipe, so it cannot be spent on
    // itself.
    return item->id == target->id || !target->EvolveMaterials().Contains(item->dataId);
  });
  PlayerItemSort::SortLevel(items);
  return items;
}

void UIItemEvolve::SetupEvolve() {
  const PlayerItem::Ptr target = UIGlobalData::SelectedItem();
  SetInteractable(evolveButton, target && target->CanEvolve());
  // Returning here leaves what the base's ShowItem drew just before: the item itself on the after
  // card and a price of 0.
  if (!target || !target->EvolveItem()) return;

  newItem = target->CreateEvolveItem();
  if (uiAfterInfo) uiAfterInfo->SetData(newItem);
  materials.clear();
  evolveMaterials = target->EvolveMaterials();
  for (const auto& [dataId, required] : evolveMaterials) {
    const PlayerItem::Ptr material = materials.emplace_back(ItemToShow(dataId, 1));
    // Mirror rows are keyed by record id. Using the kind as the id gives one row per kind, which
    // UpdateSelectMaterialAmount finds again by dataId.
    material->id = dataId;
    if (uiSelectedItemList) uiSelectedItemList->SetListItem(material);
    UpdateSelectMaterialAmount(material);
    if (autoSelectMaterials) SelectStacks(dataId, required);
  }
  ShowSoftCurrency(uiCurrency, target->EvolvePrice());
}

// Whole stacks are taken in list order, so the sum can overshoot. With 5 required and stacks of 3,
// 4 and 2, it picks 3 and 4, reaches 7 and stops.
void UIItemEvolve::SelectStacks(const std::string& dataId, int required) {
  int sum = 0;
  for (const auto& [id, row] : GetAvailableItems()) {
    if (sum >= required) break;
    if (row->data->dataId != dataId) continue;
    row->Select(true);
    sum = SaturatingAdd(sum, row->data->amount);
  }
}

void UIItemEvolve::UpdateSelectMaterialAmount(const PlayerItem::Ptr& item) {
  UIItem* slot = uiSelectedItemList ? uiSelectedItemList->GetListItem(item->dataId) : nullptr;
  if (!slot) return;
  int sum = 0;
  // Several stacks of one kind share a slot: picks of 3 and 4 show as 7 against the required
  // amount.
  for (const UIItem* row : GetSelectedUIs(item->dataId)) sum = SaturatingAdd(sum, row->selectedAmount);

  // The stand-in holds one unit, so the setter would cap the sum.
  slot->selectedAmount = sum;
  slot->SetRequiredAmount(evolveMaterials.Get(item->dataId));
}

void UIItemEvolve::OnClickEvolve() {
  const PlayerItem::Ptr target = UIGlobalData::SelectedItem();
  if (!target || !CanAfford(target->EvolvePrice())) return;
  GameInstance::GameService()->EvolveItem(
      target->id, GetSelectedItemIdAmountPair(true),
      ApplyThen(GameInstance::OnGameServiceItemResult, this, &UIItemEvolve::OnEvolveSuccess),
      ReportThen(this, &UIItemEvolve::eventEvolveFail));
}

void UIItemEvolve::OnEvolveSuccess(const ItemResult& result) {
  // The animation needs newItem and the materials, so it goes first: AdoptUpgradedItem clears
  // newItem, and Restart builds a new materials list.
  PlayResult(animCharacterEvolve, animEquipmentEvolve, materials);
  eventEvolveSuccess.Raise();
  AdoptUpgradedItem(result);
  // The evolved kind has a recipe of its own, or none.
  Restart();
}

}  // namespace vornic
