/*
 * Fills a list with the player's items that pass a filter and copies the chosen row to a detail
 * card. Showing sorts and binds the rows and may choose the first; each choice also goes to
 * UIGlobalData, where it stays after hiding has emptied the card and the list.
 */
#include "screens/items/ui_inventory_manager.h"

#include "data/player/player_item_sort.h"
#include "platform/content/schema.h"
#include "screens/items/ui_global_data.h"
#include "screens/items/ui_item_list_filter.h"

namespace vornic {

void UIInventoryManager::Describe(Schema<UIInventoryManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiSelectedInfo", &UIInventoryManager::uiSelectedInfo);
  schema.Field("uiItemList", &UIInventoryManager::uiItemList);
  schema.Field("filterSetting", &UIInventoryManager::filterSetting);
  schema.Field("dontSelectFirstEntryOnShow", &UIInventoryManager::dontSelectFirstEntryOnShow);
  schema.Field("listSelectionMode", &UIInventoryManager::listSelectionMode);
}

void UIInventoryManager::Show() {
  using enum UIDataItemSelectionMode;
  UIBase::Show();
  if (!uiItemList) return;

  PlayerItem::List items = UIItemListFilter::OwnItems(filterSetting);
  PlayerItemSort::SortLevel(items);
  uiItemList->ToggleRowsFor(this, &UIInventoryManager::SelectItem, &UIInventoryManager::DeselectItem);
  uiItemList->selectionMode = listSelectionMode;
  uiItemList->SetListItems(items);
  if (dontSelectFirstEntryOnShow) return;

  if (uiItemList->RowCount() == 0) return PutAway(uiSelectedInfo);
  // Only the two toggle modes start with a choice; in other modes the first row stays unmarked.
  if (listSelectionMode != Toggle && listSelectionMode != MultipleToggle) return;
  UIItem* first = uiItemList->FirstRow();
  first->SetSelected(true);
  // SetSelected on a UIItem only sets its amount and raises no event, so the handler is called by
  // hand to fill the card.
  SelectItem(first);
}

void UIInventoryManager::Hide() {
  UIBase::Hide();
  if (uiSelectedInfo) uiSelectedInfo->SetData(nullptr);
  if (uiItemList) uiItemList->ClearListItems();
}

void UIInventoryManager::SelectItem(UIDataItem* ui) {
  UIGlobalData::SetSelectedItem(ui->GetData<PlayerItem::Ptr>());
  if (!uiSelectedInfo) return;
  uiSelectedInfo->CopyDataFromUI(ui);
  uiSelectedInfo->Show();
}

}  // namespace vornic
