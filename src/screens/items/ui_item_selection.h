#pragma once

#include <string>
#include <vector>

#include "screens/items/ui_item_list.h"

namespace vornic {

class BaseAnimItemUpgrade;
struct ItemResult;

/// The base of the screens on which the player picks owned items, and how many of each stack.
class UIItemSelection : public UIBase {
 public:
  Handle<UIItemList> uiAvailableItemList;
  /// Mirrors what is picked; its rows ignore taps.
  Handle<UIItemList> uiSelectedItemList;
  /// The most rows that can be picked at once; 0 or less for no limit.
  int limitSelection = 0;
  /// The title of the dialog that asks how many of a stack; none unless set.
  std::string amountTitleKey;
  /// What that dialog says: {0} is the item's title and {1} how many the stack holds. Nothing unless set.
  std::string amountContentKey;

  static void Describe(Schema<UIItemSelection>& schema);
  void Show() override;
  void Hide() override;

  // These are copies, since an answer changes the list while the caller still reads them. Without a list they are
  // empty.
  std::vector<std::pair<std::string, UIItem*>> GetAvailableItems() const;
  int GetSelectedAmount() const;
  std::vector<UIItem*> GetSelectedUIs() const;
  std::vector<UIItem*> GetSelectedUIs(const std::string& dataId) const;
  PlayerItem::List GetSelectedItems() const;
  PlayerItem::List GetSelectedItems(const std::string& dataId) const;
  std::vector<std::string> GetSelectedItemIds(bool forceRebuild = false) const;
  OrderedMap<std::string, int> GetSelectedItemIdAmountPair(bool forceRebuild = false) const;
  OrderedMap<PlayerItem::Ptr, int> GetSelectedItemAmountPair(bool forceRebuild = false) const;

 protected:
  virtual PlayerItem::List GetAvailableItemList() const = 0;
  virtual void OnSetListItem(UIItem&) {}
  /// Asks for the amount when the row is a stack, all of which stays picked unless the player answers.
  virtual void SelectItem(UIDataItem* ui);
  virtual void DeselectItem(UIDataItem* ui);
  virtual void OnUpdateItemAmount(const PlayerItem::Ptr&, int) {}

  /// Lists what is on offer, with nothing picked.
  void FillLists();
  /// Empties the mirror, and redraws or removes the rows that the answer names. That unpicks them.
  void UpdateRows(const ItemResult& result);

 private:
  void AskAmount(UIItem& row);
  void SetAmount(UIItem& row, int amount);
};

/// The base of the screens that spend materials and soft currency on the chosen item, shown before and after.
class UIItemWithMaterials : public UIItemSelection {
 public:
  Handle<UIItem> uiBeforeInfo;
  Handle<UIItem> uiAfterInfo;
  Handle<UICurrency> uiCurrency;

  static void Describe(Schema<UIItemWithMaterials>& schema);
  void OnFrame() override;
  void Show() override;
  void Hide() override;

 protected:
  /// Draws the prediction and the price, and sets the button.
  virtual void SetupUpgrade() = 0;

  /// Starts over with the chosen item, as when the screen opens.
  void Restart();
  /// Plays the one of the two animations that suits the chosen item.
  void PlayResult(BaseAnimItemUpgrade* forCharacter, BaseAnimItemUpgrade* forEquipment,
                  const PlayerItem::List& materials) const;
  /// Makes the answer's record of the chosen item the chosen one, and shows it.
  void AdoptUpgradedItem(const ItemResult& result);
  /// Warns the player if not.
  static bool CanAfford(int price);

  /// What the item is predicted to become.
  PlayerItem::Ptr newItem;

 private:
  void BeginWithSelectedItem();
  void ShowItem(const PlayerItem::Ptr& item);

  PlayerItem::Ptr dirtyItem;
};

}  // namespace vornic
