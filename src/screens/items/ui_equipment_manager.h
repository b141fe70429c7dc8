#pragma once

#include <string>
#include <vector>

#include "data/item_list_filter_setting.h"
#include "screens/items/ui_item_list.h"

namespace vornic {

/// Where the slot of one equip position stands.
struct UIEquipmentSlotContainer {
  std::string equipPosition;
  Handle<Node> uiContainer;

  static void Describe(Schema<UIEquipmentSlotContainer>& schema);
};

/// Dresses the chosen character: a tap on a slot puts on the piece that is chosen in the list, or else takes off what
/// the slot holds.
class UIEquipmentManager : public UIBase {
 public:
  /// An empty slot is invisible but takes taps, so its frame belongs on the container.
  Template<UIItem> uiEquipmentSlotPrefab;
  std::vector<UIEquipmentSlotContainer> uiEquipmentSlotContainers;
  /// It also lists pieces that fit no slot; the service refuses those.
  Handle<UIItemList> uiEquipmentList;
  /// Only `dontShowEquippedEquipment` and `category` count.
  UIItemListFilterSetting filterSetting;
  Handle<UIItem> uiCharacterInfo;
  std::vector<Handle<Node>> isSelectedItemSignalObjects;
  std::vector<Handle<Node>> notSelectedItemSignalObjects;
  Event<> onIsSelectedItem;
  Event<> onNotSelectedItem;
  Event<> onUpdateEquipment;

  static void Describe(Schema<UIEquipmentManager>& schema);
  void OnStart() override { SignalSelection(false); }
  void OnFrame() override;
  void Show() override;
  void Hide() override;

  void Setup();
  void Clear();
  /// The row that is chosen in the list, if any.
  UIItem* SelectedItem() const { return selectedItem; }
  void ClearSelectedItem();
  /// Empty for a card that is no slot.
  std::string GetEquipmentPosition(const UIDataItem* ui) const;

 private:
  void ShowCharacter();
  void CreateSlots();
  void FillSlots();
  void FillList();
  void SignalSelection(bool isSelected);
  void SelectItem(UIDataItem* ui) { selectedItem = dynamic_cast<UIItem*>(ui); }
  void DeselectItem(UIDataItem*) { selectedItem = nullptr; }
  void OnClickUIEquipmentSlot(UIDataItem* ui);
  void OnSetEquipmentSuccess();

  OrderedMap<std::string, Handle<UIItem>> UIEquipmentSlots;
  Handle<UIItem> selectedItem;
  PlayerItem::Ptr dirtyItem;
  bool dirtyIsSelectedItem = false;
};

}  // namespace vornic
