#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/items/ui_item_list.h"

namespace vornic {

class AnimItemsRewarding;
class ItemCraftFormula;
class UIItemCraftManager;
struct ItemResult;

/// Shows a recipe with the materials that the player has for it, and crafts it.
class UIItemCraft : public UIDataItemOf<const ItemCraftFormula*> {
 public:
  Handle<Text> textTitle;
  Handle<Text> textDescription;
  Handle<Text> textAmount;
  Handle<UIItem> uiResultItem;
  Handle<UICurrency> uiPrice;
  Handle<UIItemList> uiMaterials;
  /// Usable when the materials are there; the price is for the service to check.
  Handle<Button> buttonCraft;
  /// The manager sets it on its own rows.
  Handle<UIItemCraftManager> uiItemCraftManager;

  static void Describe(Schema<UIItemCraft>& schema);

  void SetupInfo(const ItemCraftFormula* recipe);
  void UpdateData() override { SetupInfo(data); }
  void Clear() override { SetupInfo(nullptr); }
  bool IsEmpty() const override;
  void OnClickCraft();

 private:
  /// Whether the player has enough of every material.
  bool ChooseMaterials(const ItemCraftFormula& recipe);
  void ShowMaterials(const ItemCraftFormula& recipe);
  void OnClickCraftSuccess(const ItemResult& result);

  /// What the player owns, by data id.
  OrderedMap<std::string, int> countMaterials;
  /// Whole stacks by their ids, fielded and worn ones too.
  OrderedMap<std::string, int> selectedMaterials;
};

/// A list of recipes.
class UIItemCraftList : public UIDataItemList<UIItemCraft, const ItemCraftFormula*> {
 public:
  Handle<AnimItemsRewarding> animItemsRewarding;

  static void Describe(Schema<UIItemCraftList>& schema);

  void SetListItems(const std::vector<const ItemCraftFormula*>& list,
                    const std::function<void(UIItemCraft&)>& onSetListItem = {});
  using UIDataItemList::SetListItem;
  /// Null for a recipe without an id.
  UIItemCraft* SetListItem(const ItemCraftFormula* data);
  bool ContainsItemWithDataId(const std::string& dataId);
};

/// The crafting screen: every recipe of the game, and the chosen one on a card of its own.
class UIItemCraftManager : public UIBase {
 public:
  Handle<UIItemCraft> uiSelectedInfo;
  Handle<UIItemCraftList> uiItemCraftList;

  static void Describe(Schema<UIItemCraftManager>& schema);
  void Show() override;
  void Hide() override;
  /// Counts all materials afresh. No row is chosen afterwards.
  void ReloadList();

 protected:
  virtual void SelectItem(UIDataItem* ui);
  /// A second tap keeps the row chosen.
  virtual void DeselectItem(UIDataItem* ui) { ui->SetSelected(true); }
};

}  // namespace vornic
