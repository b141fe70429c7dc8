#include "screens/items/ui_unlock_item.h"

#include <algorithm>

#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/item.h"
#include "data/player/unlocks.h"
#include "platform/content/schema.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/fill_list.h"

namespace vornic {
namespace {

template <class Kind>
void AppendIdsOf(std::vector<std::string>& ids) {
  for (const BaseItem* item : GameGlobals::GameDatabase()->items) {
    // The cast also accepts classes derived from Kind, and gives null for a null entry, which is
    // thus skipped. Ids keep the database's order.
    if (dynamic_cast<const Kind*>(item)) ids.push_back(item->Id());
  }
}

}  // namespace

void UIUnlockItem::Describe(Schema<UIUnlockItem>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("uiItem", &UIUnlockItem::uiItem);
  schema.Field("lockObject", &UIUnlockItem::lockObject);
  schema.Field("unlockObject", &UIUnlockItem::unlockObject);
}

void UIUnlockItem::OnFrame() {
  UIDataItem::OnFrame();
  const bool isUnlocked = PlayerUnlockItem::IsUnlock(data);
  SetActive(lockObject, !isUnlocked);
  SetActive(unlockObject, isUnlocked);
}

PlayerItem::Ptr UIUnlockItem::GetPlayerItem() const { return ItemToShow(data, 1); }

// The card draws the record in its own next frame.
void UIUnlockItem::UpdateData() {
  // An empty row is left alone, since there is no id to build a record from.
  if (uiItem && !IsEmpty()) uiItem->data = GetPlayerItem();
}

void UIUnlockItem::Clear() {
  if (uiItem) uiItem->SetData(nullptr);
}

void UIUnlockItemList::SetListItems(const std::vector<std::string>& list,
                                    const std::function<void(UIUnlockItem&)>& onSetListItem) {
  FillListItems(*this, list, onSetListItem);
}

UIUnlockItem* UIUnlockItemList::SetListItem(const std::string& id) {
  UIUnlockItem* row = UIDataItemList::SetListItem(id);
  // The id serves as both the row's key and its data, which is why ContainsItemWithDataId can
  // search the selected ids.
  if (row) row->SetData(id);
  return row;
}

bool UIUnlockItemList::ContainsItemWithDataId(const std::string& dataId) {
  return std::ranges::count(GetSelectedIdList(), dataId) > 0;
}

void UIUnlockItemManager::Describe(Schema<UIUnlockItemManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiSelectedInfo", &UIUnlockItemManager::uiSelectedInfo);
  schema.Field("uiUnlockItemList", &UIUnlockItemManager::uiUnlockItemList);
  schema.Field("showCharacter", &UIUnlockItemManager::showCharacter);
  schema.Field("showEquipment", &UIUnlockItemManager::showEquipment);
  schema.Field("dontSelectFirstEntryOnShow", &UIUnlockItemManager::dontSelectFirstEntryOnShow);
}

void UIUnlockItemManager::Show() {
  UIBase::Show();
  // Without the list nothing is requested from the service either.
  if (!Require(uiUnlockItemList, "uiUnlockItemList")) return;
  // What was found since the player's data was loaded must not show as locked; the marks follow the store.
  GameInstance::GameService()->GetUnlockItemList(GameInstance::OnGameServiceUnlockItemListResult, {});

  std::vector<std::string> ids;
  // Characters go in before equipment, so the first row is a character whenever characters are
  // shown and exist.
  if (showCharacter) AppendIdsOf<CharacterItem>(ids);
  if (showEquipment) AppendIdsOf<EquipmentItem>(ids);
  uiUnlockItemList->ToggleRowsFor(this, &UIUnlockItemManager::SelectItem, &UIUnlockItemManager::DeselectItem);
  uiUnlockItemList->SetListItems(ids);
  // Leaves before the first row is picked, so the info card is not filled here.
  if (dontSelectFirstEntryOnShow) return uiUnlockItemList->DeselectedItems(nullptr);

  // FirstRow is used without a null check below, so an empty list has to leave here.
  if (uiUnlockItemList->RowCount() == 0) return PutAway(uiSelectedInfo);
  UIUnlockItem* first = uiUnlockItemList->FirstRow();
  first->SetSelected(true);
  // The handler is called directly so that the info card is filled for a row the player did not
  // tap.
  SelectItem(first);
}

void UIUnlockItemManager::Hide() {
  UIBase::Hide();
  if (uiSelectedInfo) uiSelectedInfo->SetData(nullptr);
  if (uiUnlockItemList) uiUnlockItemList->ClearListItems();
}

void UIUnlockItemManager::SelectItem(UIDataItem* ui) {
  // A null info card is allowed. A row of another type throws std::bad_cast.
  if (uiSelectedInfo) uiSelectedInfo->SetData(dynamic_cast<UIUnlockItem&>(*ui).GetPlayerItem());
}

}  // namespace vornic
