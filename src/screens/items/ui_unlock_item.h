#pragma once

#include <functional>
#include <string>
#include <vector>

#include "presentation/ui/ui_list.h"
#include "screens/items/ui_item.h"

namespace vornic {

/// An entry of the collection: an item of the game, by its data id, and whether the player has ever owned it.
class UIUnlockItem : public UIDataItemOf<std::string> {
 public:
  Handle<UIItem> uiItem;
  Handle<Node> lockObject;
  Handle<Node> unlockObject;

  static void Describe(Schema<UIUnlockItem>& schema);
  void OnFrame() override;

  /// A new record to show, which nobody owns.
  PlayerItem::Ptr GetPlayerItem() const;
  void UpdateData() override;
  void Clear() override;
  bool IsEmpty() const override { return data.empty(); }
};

using UIUnlockItemEvent = Event<UIUnlockItem*>;

/// A list of collection entries.
class UIUnlockItemList : public UIDataItemList<UIUnlockItem, std::string> {
 public:
  void SetListItems(const std::vector<std::string>& list, const std::function<void(UIUnlockItem&)>& onSetListItem = {});
  UIUnlockItem* SetListItem(const std::string& id) override;
  bool ContainsItemWithDataId(const std::string& dataId);
};

/// The collection of all characters and equipment, with the player's unlocks asked for afresh each time it opens.
class UIUnlockItemManager : public UIBase {
 public:
  Handle<UIItem> uiSelectedInfo;
  Handle<UIUnlockItemList> uiUnlockItemList;
  bool showCharacter = false;
  bool showEquipment = false;
  bool dontSelectFirstEntryOnShow = false;

  static void Describe(Schema<UIUnlockItemManager>& schema);
  void Show() override;
  void Hide() override;

 protected:
  virtual void SelectItem(UIDataItem* ui);
  /// A second tap keeps the row chosen.
  virtual void DeselectItem(UIDataItem* ui) { ui->SetSelected(true); }
};

}  // namespace vornic
