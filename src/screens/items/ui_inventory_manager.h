#pragma once

#include "data/item_list_filter_setting.h"
#include "screens/items/ui_item_list.h"

namespace vornic {

/// Lists the player's items and shows the chosen one, which the level-up, evolve and equipment screens then work on.
class UIInventoryManager : public UIBase {
 public:
  Handle<UIItem> uiSelectedInfo;
  Handle<UIItemList> uiItemList;
  UIItemListFilterSetting filterSetting;
  bool dontSelectFirstEntryOnShow = false;
  UIDataItemSelectionMode listSelectionMode = UIDataItemSelectionMode::Toggle;

  static void Describe(Schema<UIInventoryManager>& schema);
  void Show() override;
  void Hide() override;

 protected:
  virtual void SelectItem(UIDataItem* ui);
  /// A second tap keeps the row chosen.
  virtual void DeselectItem(UIDataItem* ui) { ui->SetSelected(true); }
};

}  // namespace vornic
