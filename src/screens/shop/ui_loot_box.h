#pragma once

#include <string>
#include <vector>

#include "data/shop.h"
#include "screens/shop/shop_offers.h"

namespace vornic {

class AnimItemsRewarding;
class UICurrency;
struct ItemResult;

/// A loot box on sale, with a button and a price for each of its packs.
class UILootBox : public UIDataItemOf<const LootBox*> {
 public:
  Handle<Text> textTitle;
  Handle<Text> textDescription;
  Handle<Image> imageIcon;
  Handle<Image> imageHighlight;
  /// One for each pack button; a widget beyond the last pack shows the first pack's price.
  std::vector<Handle<UICurrency>> uiPrices;

  static void Describe(Schema<UILootBox>& schema);

  void SetupInfo(const LootBox* box);
  void UpdateData() override { SetupInfo(data); }
  void Clear() override { SetupInfo(nullptr); }
  bool IsEmpty() const override { return !data || data->Id().empty(); }
  /// A pack that the box does not have buys the first.
  void OnClickOpen(int packIndex);
  void OnOpenLootBoxSuccess(const ItemResult& result);
  /// The error dialog, also when the card is gone.
  static void OnOpenLootBoxFail(const std::string& error);
};

/// The loot boxes on sale.
class UILootBoxList : public UIOfferList<UILootBox, LootBox> {
 public:
  Handle<AnimItemsRewarding> animItemsRewarding;

  static void Describe(Schema<UILootBoxList>& schema);
};

/// The loot box shop: the boxes of its categories that are on sale.
class UILootBoxManager : public UIBase {
 public:
  Handle<UILootBoxList> uiLootBoxList;
  /// None for every category.
  std::vector<std::string> categories;

  static void Describe(Schema<UILootBoxManager>& schema);
  void Show() override;
  bool ContainCategory(const std::string& category) const { return vornic::ContainCategory(categories, category); }
};

}  // namespace vornic
