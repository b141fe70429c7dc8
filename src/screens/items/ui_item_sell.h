#pragma once

#include "data/item_list_filter_setting.h"
#include "screens/items/ui_item_selection.h"

namespace vornic {

/// Sells items for soft currency, one row at a time.
class UIItemSell : public UIItemSelection {
 public:
  Handle<UICurrency> uiCurrency;
  UIItemListFilterSetting filterSetting;
  Event<> eventSellSuccess;
  Event<> eventSellFail;

  static void Describe(Schema<UIItemSell>& schema);
  void Show() override;
  void Hide() override;

  /// Picks what an item card's sell button handed over.
  void SetSelectingItemIds();
  void Calculate();
  /// With nothing picked, too: the service answers.
  void OnClickSell();

 private:
  PlayerItem::List GetAvailableItemList() const override;
  void OnSetListItem(UIItem& ui) override { ui.displayStats = UIItem::DisplayStats::SellPrice; }
  void SelectItem(UIDataItem* ui) override;
  void DeselectItem(UIDataItem* ui) override;
  void OnUpdateItemAmount(const PlayerItem::Ptr&, int) override { Calculate(); }
  void OnSellSuccess(const ItemResult& result);

  int totalSellPrice = 0;
};

}  // namespace vornic
