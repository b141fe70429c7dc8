/*
 * Keeps the equipment slots, the list of pieces and the character's card in step with the globally
 * selected item. `Setup` fills all three: on `Show`, when `OnFrame` finds another item selected,
 * and after the service has accepted a change. A tap on a slot only sends a request; the slots are
 * redrawn when it succeeds. The piece chosen in the list is held in `selectedItem`, which each
 * refill of the list drops.
 */
#include "screens/items/ui_equipment_manager.h"

#include "data/player/player_item_sort.h"
#include "platform/content/schema.h"
#include "screens/entry/instantiate.h"
#include "screens/items/ui_global_data.h"
#include "screens/items/ui_item_list_filter.h"
#include "screens/widgets/service_calls.h"

namespace vornic {
namespace {

// Null too when the selected item is no character; the slots are then emptied and taps on them do
// nothing.
PlayerItem::Ptr SelectedCharacter() {
  PlayerItem::Ptr item = UIGlobalData::SelectedItem();
  return UIItemListFilter::IsCharacter(item) ? item : nullptr;
}

}  // namespace

void UIEquipmentSlotContainer::Describe(Schema<UIEquipmentSlotContainer>& schema) {
  schema.Field("equipPosition", &UIEquipmentSlotContainer::equipPosition);
  schema.Field("uiContainer", &UIEquipmentSlotContainer::uiContainer);
}

void UIEquipmentManager::Describe(Schema<UIEquipmentManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiEquipmentSlotPrefab", &UIEquipmentManager::uiEquipmentSlotPrefab);
  schema.Field("uiEquipmentSlotContainers", &UIEquipmentManager::uiEquipmentSlotContainers);
  schema.Field("uiEquipmentList", &UIEquipmentManager::uiEquipmentList);
  schema.Field("filterSetting", &UIEquipmentManager::filterSetting);
  schema.Field("uiCharacterInfo", &UIEquipmentManager::uiCharacterInfo);
  schema.Field("isSelectedItemSignalObjects", &UIEquipmentManager::isSelectedItemSignalObjects);
  schema.Field("notSelectedItemSignalObjects", &UIEquipmentManager::notSelectedItemSignalObjects);
  schema.Field("onIsSelectedItem", &UIEquipmentManager::onIsSelectedItem);
  schema.Field("onNotSelectedItem", &UIEquipmentManager::onNotSelectedItem);
  schema.Field("onUpdateEquipment", &UIEquipmentManager::onUpdateEquipment);
  schema.Operation("ClearSelectedItem", &UIEquipmentManager::ClearSelectedItem);
}

void UIEquipmentManager::OnFrame() {
  // If `dirtyItem` still counts as selected though the pointer has changed, the card alone is
  // redrawn and the chosen piece survives. Both branches store the new pointer, so this runs once
  // per change.
  if (UIGlobalData::SelectedItem() != dirtyItem) UIGlobalData::IsSelected(dirtyItem) ? ShowCharacter() : Setup();
  // Polled because several methods set `selectedItem`. A choice that is dropped and made again
  // between two frames raises no event.
  const bool isSelected = selectedItem;
  if (isSelected != dirtyIsSelectedItem) SignalSelection(isSelected);
}

void UIEquipmentManager::SignalSelection(bool isSelected) {
  dirtyIsSelectedItem = isSelected;
  SetActive(isSelectedItemSignalObjects, isSelected);
  SetActive(notSelectedItemSignalObjects, !isSelected);
  (isSelected ? onIsSelectedItem : onNotSelectedItem).Raise();
}

void UIEquipmentManager::Show() {
  UIBase::Show();
  Setup();
}

void UIEquipmentManager::Hide() {
  UIBase::Hide();
  Clear();
}

void UIEquipmentManager::Setup() {
  ShowCharacter();
  if (UIEquipmentSlots.empty()) CreateSlots();
  FillSlots();
  FillList();
}

void UIEquipmentManager::Clear() {
  selectedItem = nullptr;
  if (uiCharacterInfo) uiCharacterInfo->SetData(nullptr);
  if (uiEquipmentList) uiEquipmentList->ClearListItems();
}

void UIEquipmentManager::ShowCharacter() {
  // The raw selection is kept, not `SelectedCharacter()`: with an item selected that is no
  // character, a stored null would never match and `OnFrame` would refresh again every frame.
  dirtyItem = UIGlobalData::SelectedItem();
  if (uiCharacterInfo) uiCharacterInfo->SetData(SelectedCharacter());
}

void UIEquipmentManager::CreateSlots() {
  if (!Require(static_cast<bool>(uiEquipmentSlotPrefab), "uiEquipmentSlotPrefab")) return;
  for (const auto& [position, container] : uiEquipmentSlotContainers) {
    // A position that is listed twice gets its slot in the first usable container. An empty
    // position could not be told from the empty string that `GetEquipmentPosition` returns for a
    // card that is no slot.
    if (position.empty() || !container || UIEquipmentSlots.Contains(position)) continue;
    UIItem& slot = InstantiateStretched(uiEquipmentSlotPrefab, container);
    slot.notShowEquippedStatus = true;
    slot.selectionMode = UIDataItemSelectionMode::Default;
    slot.eventSelect.SetListener(this, &UIEquipmentManager::OnClickUIEquipmentSlot);
    UIEquipmentSlots.Set(position, &slot);
  }
}

void UIEquipmentManager::FillSlots() {
  const PlayerItem::Ptr character = SelectedCharacter();
  const auto worn = character ? character->EquippedItems() : OrderedMap<std::string, PlayerItem::Ptr>();
  // Slots with nothing worn are set as well, or pieces of the previous character would stay in
  // them.
  for (const auto& [position, slot] : UIEquipmentSlots) {
    slot->SetData(worn.Get(position));
    slot->SetGraphicsAlpha(slot->data ? 1 : 0);
  }
}

void UIEquipmentManager::FillList() {
  // The choice refers to a row of the list, whose contents are about to be replaced.
  selectedItem = nullptr;
  if (!uiEquipmentList) return;
  filterSetting.showCharacter = filterSetting.showMaterial = filterSetting.dontShowInTeamCharacter = false;
  filterSetting.showEquipment = true;
  PlayerItem::List items = UIItemListFilter::OwnItems(filterSetting);
  PlayerItemSort::SortLevel(items);
  uiEquipmentList->ToggleRowsFor(this, &UIEquipmentManager::SelectItem, &UIEquipmentManager::DeselectItem);
  uiEquipmentList->SetListItems(items);
}

void UIEquipmentManager::ClearSelectedItem() {
  if (selectedItem) selectedItem->Deselect(true);
  selectedItem = nullptr;
}

std::string UIEquipmentManager::GetEquipmentPosition(const UIDataItem* ui) const {
  for (const auto& [position, slot] : UIEquipmentSlots) {
    if (slot.Get() == ui) return position;
  }
  return "";
}

void UIEquipmentManager::OnClickUIEquipmentSlot(UIDataItem* ui) {
  const PlayerItem::Ptr character = SelectedCharacter();
  if (!character) return;
  const auto onSuccess =
      ApplyThen(GameInstance::OnGameServiceItemResult, this, &UIEquipmentManager::OnSetEquipmentSuccess);

  // With a sword chosen, a tap on a slot that holds a shield sends just `EquipItem`. With nothing
  // chosen it sends `UnEquipItem` for the shield, and on an empty slot it sends nothing.
  if (const PlayerItem::Ptr chosen = selectedItem ? selectedItem->data : nullptr) {
    GameInstance::GameService()->EquipItem(character->id, chosen->id, GetEquipmentPosition(ui), onSuccess,
                                           GameInstance::ReportError);
    // Runs without waiting for the answer, so the choice is dropped even if the service refuses
    // the piece.
    ClearSelectedItem();
  } else if (!ui->IsEmpty()) {
    const PlayerItem::Ptr& worn = ui->GetData<PlayerItem::Ptr>();
    GameInstance::GameService()->UnEquipItem(worn->id, onSuccess, GameInstance::ReportError);
  }
}

void UIEquipmentManager::OnSetEquipmentSuccess() {
  // Refilled before the event, so that its listeners find the slots up to date.
  Setup();
  onUpdateEquipment.Raise();
}

}  // namespace vornic
