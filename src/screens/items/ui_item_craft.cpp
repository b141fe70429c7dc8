/*
 * Shows recipes and crafts them: a card for one recipe, a list of such cards and the screen that
 * joins the two. Each card counts the player's stacks when it is set up and picks those to spend;
 * a click sends the recipe's id with these picks to the service. On success the rewards are
 * presented, and then the whole screen is reloaded, or the card alone when it has no manager,
 * because the old picks may no longer match what the player owns.
 */
#include "screens/items/ui_item_craft.h"

#include <algorithm>

#include "data/game_database.h"
#include "data/item_craft_formula.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/core/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "screens/items/anim_items_rewarding.h"
#include "screens/items/ui_item_list_filter.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/fill_list.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {

void UIItemCraft::Describe(Schema<UIItemCraft>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textTitle", &UIItemCraft::textTitle);
  schema.Field("textDescription", &UIItemCraft::textDescription);
  schema.Field("textAmount", &UIItemCraft::textAmount);
  schema.Field("uiResultItem", &UIItemCraft::uiResultItem);
  schema.Field("uiPrice", &UIItemCraft::uiPrice);
  schema.Field("uiMaterials", &UIItemCraft::uiMaterials);
  schema.Field("buttonCraft", &UIItemCraft::buttonCraft);
  schema.Field("uiItemCraftManager", &UIItemCraft::uiItemCraftManager);
  schema.Operation("OnClickCraft", &UIItemCraft::OnClickCraft);
}

bool UIItemCraft::IsEmpty() const { return !data || data->Id().empty(); }

void UIItemCraft::SetupInfo(const ItemCraftFormula* recipe) {
  countMaterials.Clear();
  selectedMaterials.Clear();
  // Runs before ShowMaterials, which reads the counts gathered here; a null recipe skips it and
  // leaves both maps empty.
  const bool canCraft = recipe && ChooseMaterials(*recipe);
  SetInteractable(buttonCraft, canCraft);

  ShowTexts(textTitle, textDescription, recipe);
  SetText(textAmount, FormatN0(recipe ? recipe->resultItem.amount : 0));
  if (uiResultItem) {
    uiResultItem->SetData(recipe ? ItemToShow(recipe->resultItem.Id(), recipe->resultItem.amount) : nullptr);
  }
  // Price and materials are emptied first, so a null recipe leaves nothing of the one before.
  if (uiPrice) uiPrice->SetData(nullptr);
  if (uiMaterials) uiMaterials->ClearListItems();
  if (!recipe) return;
  ShowPrice(uiPrice, recipe->requirementType, recipe->price);
  ShowMaterials(*recipe);
}

bool UIItemCraft::ChooseMaterials(const ItemCraftFormula& recipe) {
  const PlayerItem::List owned = UIItemListFilter::OwnItems();
  // A recipe without materials cannot be crafted: with nothing to check, the loop would otherwise
  // leave this true.
  bool hasAll = !recipe.CacheMaterials().empty();
  for (const auto& [dataId, required] : recipe.CacheMaterials()) {
    int count = 0;
    for (const PlayerItem::Ptr& stack : owned) {
      if (stack->dataId != dataId) continue;
      // Whole stacks are picked in the order of the list until they cover the need, while the
      // count runs on over all of them. With 5 required and stacks of 3, 4 and 6, the first two
      // are picked and the count ends at 13.
      if (count < required) selectedMaterials.Set(stack->id, stack->amount);
      // A plain sum of large stacks could overflow int and make a rich stock look too small.
      count = SaturatingAdd(count, stack->amount);
    }
    countMaterials.Set(dataId, count);
    hasAll = hasAll && count >= required;
  }
  return hasAll;
}

void UIItemCraft::ShowMaterials(const ItemCraftFormula& recipe) {
  if (!uiMaterials) return;
  for (const auto& [dataId, required] : recipe.CacheMaterials()) {
    const PlayerItem::Ptr material = ItemToShow(dataId, 1);
    // The row count serves as the id, so successive materials get "0", "1", "2" and do not share
    // one.
    material->id = FormatN0(uiMaterials->RowCount());
    // The owned total may exceed the need, as in "13/5"; it is drawn only, and not stored as the
    // row's selection.
    if (UIItem* row = uiMaterials->SetListItem(material)) row->SetupSelectedAmount(countMaterials.At(dataId), required);
  }
}

void UIItemCraft::OnClickCraft() {
  if (IsEmpty()) return;
  GameInstance::GameService()->CraftItem(
      data->Id(), AmountMap(selectedMaterials),
      ApplyThen(GameInstance::OnGameServiceItemResult, this, &UIItemCraft::OnClickCraftSuccess),
      GameInstance::ReportError);
}

void UIItemCraft::OnClickCraftSuccess(const ItemResult& result) {
  const auto* recipes = dynamic_cast<UIItemCraftList*>(list.Get());
  PresentRewards(recipes ? recipes->animItemsRewarding.Get() : nullptr, result.rewardItems);
  if (uiItemCraftManager) return uiItemCraftManager->ReloadList();
  ForceUpdate();
}

void UIItemCraftList::Describe(Schema<UIItemCraftList>& schema) {
  schema.Base<UIList>();
  schema.Field("animItemsRewarding", &UIItemCraftList::animItemsRewarding);
}

void UIItemCraftList::SetListItems(const std::vector<const ItemCraftFormula*>& list,
                                   const std::function<void(UIItemCraft&)>& onSetListItem) {
  FillListItems(*this, list, onSetListItem);
}

UIItemCraft* UIItemCraftList::SetListItem(const ItemCraftFormula* data) {
  UIItemCraft* row = data ? SetListItem(data->Id()) : nullptr;
  if (row) row->SetData(data);
  return row;
}

// Searches the selected rows only, whose ids are recipe ids: a recipe that is listed but not
// chosen gives false.
bool UIItemCraftList::ContainsItemWithDataId(const std::string& dataId) {
  return std::ranges::count(GetSelectedIdList(), dataId) > 0;
}

void UIItemCraftManager::Describe(Schema<UIItemCraftManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiSelectedInfo", &UIItemCraftManager::uiSelectedInfo);
  schema.Field("uiItemCraftList", &UIItemCraftManager::uiItemCraftList);
  schema.Operation("ReloadList", &UIItemCraftManager::ReloadList);
}

void UIItemCraftManager::Show() {
  UIBase::Show();
  ReloadList();
}

// The chosen card is left as it is; the next Show refreshes it through ReloadList.
void UIItemCraftManager::Hide() {
  UIBase::Hide();
  if (uiItemCraftList) uiItemCraftList->ClearListItems();
}

void UIItemCraftManager::ReloadList() {
  // The chosen card would otherwise offer stacks that are spent.
  if (uiSelectedInfo) uiSelectedInfo->ForceUpdate();
  if (!Require(uiItemCraftList, "uiItemCraftList")) return;
  uiItemCraftList->ToggleRowsFor(this, &UIItemCraftManager::SelectItem, &UIItemCraftManager::DeselectItem);
  uiItemCraftList->SetListItems(GameInstance::GameDatabase()->ItemCrafts.Values(),
                                [this](UIItemCraft& row) { row.uiItemCraftManager = this; });
}

void UIItemCraftManager::SelectItem(UIDataItem* ui) {
  if (uiSelectedInfo) uiSelectedInfo->CopyDataFromUI(ui);
}

}  // namespace vornic
