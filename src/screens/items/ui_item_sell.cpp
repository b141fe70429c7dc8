/*
 * Offers the player's sellable items and keeps a running total of what the picked amounts would
 * bring. Each pick, unpick or changed amount ends in Calculate, which starts again from the rows
 * instead of adjusting the old total. A click sends the picked ids and amounts to the service,
 * whose answer updates the rows and then the total.
 */
#include "screens/items/ui_item_sell.h"

#include "data/player/player_item_sort.h"
#include "platform/content/schema.h"
#include "platform/core/numbers.h"
#include "screens/items/ui_global_data.h"
#include "screens/items/ui_item_list_filter.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {

void UIItemSell::Describe(Schema<UIItemSell>& schema) {
  schema.Base<UIItemSelection>();
  schema.Field("uiCurrency", &UIItemSell::uiCurrency);
  schema.Field("filterSetting", &UIItemSell::filterSetting);
  schema.Field("eventSellSuccess", &UIItemSell::eventSellSuccess);
  schema.Field("eventSellFail", &UIItemSell::eventSellFail);
  schema.Operation("OnClickSell", &UIItemSell::OnClickSell);
}

void UIItemSell::Show() {
  UIItemSelection::Show();
  Calculate();
  // Comes last because the rows must exist before any can be picked.
  SetSelectingItemIds();
}

void UIItemSell::Hide() {
  UIItemSelection::Hide();
  // With the lists emptied, this brings the total back to 0.
  Calculate();
}

PlayerItem::List UIItemSell::GetAvailableItemList() const {
  PlayerItem::List items = UIItemListFilter::OwnItems(filterSetting);
  std::erase_if(items, [](const auto& item) { return !item->CanSell(); });
  PlayerItemSort::SortSellPrice(items);
  return items;
}

void UIItemSell::SetSelectingItemIds() {
  if (!uiAvailableItemList) return;
  // Loops over a copy, so a change to the global list during picking cannot upset the iteration.
  // Ids that are not on offer are skipped.
  for (const std::string& id : std::vector(UIGlobalData::SelectingItemIds)) {
    if (UIItem* row = uiAvailableItemList->GetListItem(id)) row->Select(true);
  }
}

void UIItemSell::SelectItem(UIDataItem* ui) {
  // Asked again although the list was filtered, because UpdateRows can give a row a new record.
  if (ui->GetData<PlayerItem::Ptr>()->CanSell()) {
    UIItemSelection::SelectItem(ui);
  } else {
    // The tap has already unpicked the previous row.
    ui->SetSelected(false);
    if (uiSelectedItemList) uiSelectedItemList->ClearListItems();
  }
  Calculate();
}

void UIItemSell::DeselectItem(UIDataItem* ui) {
  UIItemSelection::DeselectItem(ui);
  Calculate();
}

void UIItemSell::Calculate() {
  totalSellPrice = 0;
  for (const auto& [item, amount] : GetSelectedItemAmountPair(true)) {
    // Three units at 40 and two at 15 make 150. The arithmetic saturates, so a huge stack cannot
    // turn the total negative.
    totalSellPrice = SaturatingAdd(totalSellPrice, SaturatingMultiply(amount, item->SellPrice()));
  }
  ShowSoftCurrency(uiCurrency, totalSellPrice);
}

void UIItemSell::OnClickSell() {
  GameInstance::GameService()->SellItems(
      GetSelectedItemIdAmountPair(true),
      ApplyThen(GameInstance::OnGameServiceItemResult, this, &UIItemSell::OnSellSuccess),
      ReportThen(this, &UIItemSell::eventSellFail));
}

void UIItemSell::OnSellSuccess(const ItemResult& result) {
  // Listeners run before the rows change, so they can still read what was picked.
  eventSellSuccess.Raise();
  UpdateRows(result);
  Calculate();
}

}  // namespace vornic
