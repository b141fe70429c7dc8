/*
 * Keeps two maps of selected amounts, by item id and by record, beside the selection lists of the
 * base. MakeSelectedList adds a row to all of them and ClearSelectedLists empties them together,
 * so they describe the same rows. The getters go through MakeSelectedLists first, and the forms
 * that take a dataId filter a copy of the selection.
 */
#include "screens/items/ui_item_list.h"

#include <algorithm>

#include "screens/widgets/fill_list.h"

namespace vornic {
namespace {

// False for a null record and for an item whose definition the game data no longer has, even when
// the dataId matches.
bool IsKnownItem(const PlayerItem::Ptr& item, const std::string& dataId) {
  return item && item->ItemData() && item->dataId == dataId;
}

}  // namespace

void UIItemList::SetListItems(const PlayerItem::List& list, const std::function<void(UIItem&)>& onSetListItem) {
  FillListItems(*this, list, onSetListItem);
}

UIItem* UIItemList::SetListItem(const PlayerItem::Ptr& data) {
  UIItem* row = data ? SetListItem(data->id) : nullptr;
  if (row) row->SetData(data);
  return row;
}

const OrderedMap<std::string, int>& UIItemList::GetSelectedItemIdAmountPair(bool forceRebuild) {
  MakeSelectedLists(forceRebuild);
  return selectedItemIdAmountPair;
}

const OrderedMap<PlayerItem::Ptr, int>& UIItemList::GetSelectedItemAmountPair(bool forceRebuild) {
  MakeSelectedLists(forceRebuild);
  return selectedItemAmountPair;
}

std::vector<UIItem*> UIItemList::GetSelectedUIList(const std::string& dataId) {
  // The filtering works on a local copy, so the list's own selection stays whole.
  std::vector<UIItem*> rows = GetSelectedUIList();
  std::erase_if(rows, [&](const UIItem* row) { return !IsKnownItem(row->data, dataId); });
  return rows;
}

PlayerItem::List UIItemList::GetSelectedDataList(const std::string& dataId) {
  PlayerItem::List items = GetSelectedDataList();
  std::erase_if(items, [&](const auto& item) { return !IsKnownItem(item, dataId); });
  return items;
}

bool UIItemList::ContainsItemWithDataId(const std::string& dataId, bool forceRebuild) {
  MakeSelectedLists(forceRebuild);
  // Unlike the filtered getters, this also counts an item without a definition.
  return std::ranges::any_of(selectedDataList, [&](const auto& item) { return item && item->dataId == dataId; });
}

void UIItemList::MakeSelectedList(const std::string& id, UIDataItem* uiEntry) {
  UIDataItemList::MakeSelectedList(id, uiEntry);
  // The cast holds because this list is declared with UIItem as its row type.
  const auto* card = static_cast<UIItem*>(uiEntry);
  selectedItemIdAmountPair.Set(id, card->selectedAmount);
  selectedItemAmountPair.Set(card->data, card->selectedAmount);
}

void UIItemList::ClearSelectedLists() {
  UIDataItemList::ClearSelectedLists();
  selectedItemIdAmountPair.Clear();
  selectedItemAmountPair.Clear();
}

}  // namespace vornic
