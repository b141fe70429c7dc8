/*
 * Keeps one chosen item and a list of item ids in process-wide state, so that one screen can leave
 * them for the next, and empties both on a reset.
 */
#include "screens/items/ui_global_data.h"

#include "platform/content/schema.h"
#include "platform/core/reset.h"
#include "screens/items/ui_item.h"

namespace vornic {
namespace {

PlayerItem::Ptr selectedItem;

const OnReset forgetSelection([] {
  selectedItem = nullptr;
  UIGlobalData::SelectingItemIds.clear();
});

}  // namespace

std::vector<std::string> UIGlobalData::SelectingItemIds;

PlayerItem::Ptr UIGlobalData::SelectedItem() { return selectedItem; }

void UIGlobalData::SetSelectedItem(PlayerItem::Ptr item) { selectedItem = std::move(item); }

bool UIGlobalData::IsSelected(const PlayerItem::Ptr& item) {
  // Ids are compared, not pointers, so two records of one item match; a null on either side gives
  // false.
  return item && selectedItem && item->id == selectedItem->id;
}

void UIItemFromGlobalData::Describe(Schema<UIItemFromGlobalData>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiItem", &UIItemFromGlobalData::uiItem);
}

void UIItemFromGlobalData::OnFrame() {
  // Pointers are compared here, so a newer record of the same item also reaches the card.
  if (dirtyItem == selectedItem) return;
  dirtyItem = selectedItem;
  if (uiItem) uiItem->data = dirtyItem;
}

}  // namespace vornic
