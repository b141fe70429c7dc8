/*
 * Runs the screens where owned items are picked from one list and mirrored in another, and adds
 * the before and after cards for those that spend materials. FillLists loads what the derived
 * screen offers; a pick then goes through SelectItem, perhaps the amount dialog, and SetAmount,
 * which ends in a hook for the derived screen's totals. The material screens remember the record
 * they last drew in dirtyItem and compare it with the global choice each frame. ShowItem resets
 * the cards, and SetupUpgrade must follow it to draw the prediction.
 */
#include "screens/items/ui_item_selection.h"

#include <algorithm>

#include "app/game_instance.h"
#include "data/item.h"
#include "data/localization/language_manager.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "screens/items/anim_item_upgrades.h"
#include "screens/items/ui_global_data.h"
#include "screens/items/ui_item_list_filter.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {
namespace {

// Without a list the result is the value-initialised return type of the query: 0 for a count, an
// empty container otherwise. The lambdas passed in return by value, so even a map that the list
// hands out by reference is copied.
template <class Query>
auto Ask(UIItemList* list, Query query) {
  return list ? query(*list) : decltype(query(*list))();
}

}  // namespace

void UIItemSelection::Describe(Schema<UIItemSelection>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiAvailableItemList", &UIItemSelection::uiAvailableItemList);
  schema.Field("uiSelectedItemList", &UIItemSelection::uiSelectedItemList);
  schema.Field("limitSelection", &UIItemSelection::limitSelection);
  schema.Field("amountTitleKey", &UIItemSelection::amountTitleKey);
  schema.Field("amountContentKey", &UIItemSelection::amountContentKey);
}

void UIItemSelection::Show() {
  UIBase::Show();
  FillLists();
}

void UIItemSelection::Hide() {
  UIBase::Hide();
  if (uiAvailableItemList) uiAvailableItemList->ClearListItems();
  if (uiSelectedItemList) uiSelectedItemList->ClearListItems();
}

void UIItemSelection::FillLists() {
  if (uiAvailableItemList) {
    // The limit and the handlers are in place before the rows are made.
    uiAvailableItemList->limitSelection = limitSelection;
    uiAvailableItemList->ToggleRowsFor(this, &UIItemSelection::SelectItem, &UIItemSelection::DeselectItem);
    uiAvailableItemList->SetListItems(GetAvailableItemList(), [this](UIItem& row) { OnSetListItem(row); });
  }
  if (uiSelectedItemList) {
    uiSelectedItemList->selectionMode = UIDataItemSelectionMode::Disable;
    uiSelectedItemList->ClearListItems();
  }
}

std::vector<std::pair<std::string, UIItem*>> UIItemSelection::GetAvailableItems() const {
  return Ask(uiAvailableItemList, [](UIItemList& list) { return list.UIEntries(); });
}

int UIItemSelection::GetSelectedAmount() const {
  return Ask(uiAvailableItemList, [](UIItemList& list) { return list.SelectedAmount(); });
}

std::vector<UIItem*> UIItemSelection::GetSelectedUIs() const {
  return Ask(uiAvailableItemList, [](UIItemList& list) { return list.GetSelectedUIList(); });
}

std::vector<UIItem*> UIItemSelection::GetSelectedUIs(const std::string& dataId) const {
  return Ask(uiAvailableItemList, [&](UIItemList& list) { return list.GetSelectedUIList(dataId); });
}

PlayerItem::List UIItemSelection::GetSelectedItems() const {
  return Ask(uiAvailableItemList, [](UIItemList& list) { return list.GetSelectedDataList(); });
}

PlayerItem::List UIItemSelection::GetSelectedItems(const std::string& dataId) const {
  return Ask(uiAvailableItemList, [&](UIItemList& list) { return list.GetSelectedDataList(dataId); });
}

std::vector<std::string> UIItemSelection::GetSelectedItemIds(bool forceRebuild) const {
  return Ask(uiAvailableItemList, [&](UIItemList& list) { return list.GetSelectedIdList(forceRebuild); });
}

OrderedMap<std::string, int> UIItemSelection::GetSelectedItemIdAmountPair(bool forceRebuild) const {
  return Ask(uiAvailableItemList, [&](UIItemList& list) { return list.GetSelectedItemIdAmountPair(forceRebuild); });
}

OrderedMap<PlayerItem::Ptr, int> UIItemSelection::GetSelectedItemAmountPair(bool forceRebuild) const {
  return Ask(uiAvailableItemList, [&](UIItemList& list) { return list.GetSelectedItemAmountPair(forceRebuild); });
}

void UIItemSelection::SelectItem(UIDataItem* ui) {
  // A row that is not a UIItem throws std::bad_cast here.
  auto& row = dynamic_cast<UIItem&>(*ui);
  if (row.data->amount > 1) AskAmount(row);
  if (!uiSelectedItemList) return;

  // A list that holds one pick at a time drops the previous one without an event.
  for (const auto& [id, other] : GetAvailableItems()) {
    if (!other->Selected()) uiSelectedItemList->RemoveListItem(id);
  }
  uiSelectedItemList->SetListItem(row.data);
  // Copies the amount picked so far. An answer to the dialog later updates both rows through
  // SetAmount.
  if (UIItem* mirrored = uiSelectedItemList->GetListItem(row.data->id)) mirrored->SetSelectedAmount(row.selectedAmount);
}

void UIItemSelection::DeselectItem(UIDataItem* ui) {
  if (uiSelectedItemList) uiSelectedItemList->RemoveListItem(ui->GetData<PlayerItem::Ptr>()->id);
}

void UIItemSelection::AskAmount(UIItem& row) {
  const BaseItem* definition = row.data->ItemData();
  // The range ends at the definition's MaxStack, or at the held amount when there is no
  // definition, and never below 1. A stack of 7 with a MaxStack of 99 asks for 1 to 99, starting
  // at 7.
  const int most = std::max(definition ? definition->MaxStack() : row.data->amount, 1);
  // The dialog can outlive both the screen and the row, so neither is held by a plain pointer, and
  // an answer for a row that is gone does nothing.
  const auto onConfirm = WeakCall(this, [card = Handle<UIItem>(&row)](UIItemSelection& screen, int amount) {
    if (card) screen.SetAmount(*card, amount);
  });
  const std::string content =
      amountContentKey.empty() ? ""
                               : Fill(LanguageManager::GetText(amountContentKey),
                                      definition ? definition->Title() : row.data->dataId, FormatN0(row.data->amount));
  GameInstance::Singleton()->ShowIntegerInputDialog(LanguageManager::GetText(amountTitleKey), content, onConfirm, 1,
                                                    most, row.data->amount);
}

void UIItemSelection::SetAmount(UIItem& row, int amount) {
  // The row is set before the hook runs, because the level-up and sell screens ignore the hook's
  // arguments and read the rows again.
  row.SetSelectedAmount(amount);
  UIItem* mirrored = uiSelectedItemList ? uiSelectedItemList->GetListItem(row.data->id) : nullptr;
  if (mirrored) mirrored->SetSelectedAmount(amount);
  OnUpdateItemAmount(row.data, amount);
}

void UIItemSelection::UpdateRows(const ItemResult& result) {
  if (uiSelectedItemList) uiSelectedItemList->ClearListItems();
  if (!uiAvailableItemList) return;
  for (const PlayerItem::Ptr& item : result.updateItems) {
    // Records without a row are passed over, not added. The levelled item is one of these, since
    // it is never offered as its own material.
    if (UIItem* row = item ? uiAvailableItemList->GetListItem(item->id) : nullptr) row->SetData(item);
  }
  for (const std::string& id : result.deleteItemIds) uiAvailableItemList->RemoveListItem(id);
}

void UIItemWithMaterials::Describe(Schema<UIItemWithMaterials>& schema) {
  schema.Base<UIItemSelection>();
  schema.Field("uiBeforeInfo", &UIItemWithMaterials::uiBeforeInfo);
  schema.Field("uiAfterInfo", &UIItemWithMaterials::uiAfterInfo);
  schema.Field("uiCurrency", &UIItemWithMaterials::uiCurrency);
}

// Has three outcomes. The same record needs nothing, a different chosen item starts over with
// fresh lists, and a new record of the same item redraws the cards and the price but does not
// refill the list on offer.
void UIItemWithMaterials::OnFrame() {
  const PlayerItem::Ptr item = UIGlobalData::SelectedItem();
  if (item == dirtyItem) return;
  if (!UIGlobalData::IsSelected(dirtyItem)) return Restart();
  ShowItem(item);
  SetupUpgrade();
}

void UIItemWithMaterials::Show() {
  UIItemSelection::Show();
  BeginWithSelectedItem();
}

void UIItemWithMaterials::Hide() {
  UIItemSelection::Hide();
  ShowItem(nullptr);
}

// Does the work of Show without showing the base again, so the picks are lost.
void UIItemWithMaterials::Restart() {
  FillLists();
  BeginWithSelectedItem();
}

void UIItemWithMaterials::BeginWithSelectedItem() {
  ShowItem(UIGlobalData::SelectedItem());
  // Set after FillLists and before SetupUpgrade, since the evolve screen may pick several stacks
  // there by itself.
  if (uiAvailableItemList) uiAvailableItemList->selectionMode = UIDataItemSelectionMode::MultipleToggle;
  SetupUpgrade();
}

// Until SetupUpgrade puts a prediction there, the after card repeats the item itself. A null item
// empties both cards, as Hide needs.
void UIItemWithMaterials::ShowItem(const PlayerItem::Ptr& item) {
  dirtyItem = item;
  newItem = nullptr;
  if (uiBeforeInfo) uiBeforeInfo->SetData(item);
  if (uiAfterInfo) uiAfterInfo->SetData(item);
  ShowSoftCurrency(uiCurrency, 0);
}

void UIItemWithMaterials::PlayResult(BaseAnimItemUpgrade* forCharacter, BaseAnimItemUpgrade* forEquipment,
                                     const PlayerItem::List& materials) const {
  // The kind is read from dirtyItem, the record on show before the upgrade, so this must run
  // before AdoptUpgradedItem replaces it and clears newItem.
  if (forCharacter && UIItemListFilter::IsCharacter(dirtyItem)) forCharacter->Play(dirtyItem, newItem, materials);
  if (forEquipment && UIItemListFilter::IsEquipment(dirtyItem)) forEquipment->Play(dirtyItem, newItem, materials);
}

// If the answer does not name the chosen item, the present choice is kept and drawn again. Setting
// the choice before ShowItem leaves dirtyItem equal to it, so the next OnFrame does not start
// over.
void UIItemWithMaterials::AdoptUpgradedItem(const ItemResult& result) {
  const auto upgraded = std::ranges::find_if(result.updateItems, UIGlobalData::IsSelected);
  if (upgraded != result.updateItems.end()) UIGlobalData::SetSelectedItem(*upgraded);
  ShowItem(UIGlobalData::SelectedItem());
}

bool UIItemWithMaterials::CanAfford(int price) {
  if (PlayerCurrency::HaveEnoughSoftCurrency(price)) return true;
  GameInstance::WarnNotEnoughSoftCurrency();
  return false;
}

}  // namespace vornic
