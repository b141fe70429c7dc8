#pragma once

#include <string>
#include <vector>

#include "data/shop.h"
#include "screens/shop/shop_offers.h"

namespace vornic {

class AnimItemsRewarding;
class UICurrency;
struct ItemResult;

/// A bundle on sale for the game's own currencies.
class UIInGamePackage : public UIDataItemOf<const InGamePackage*> {
 public:
  Handle<Text> textTitle;
  Handle<Text> textDescription;
  Handle<Image> imageIcon;
  Handle<Image> imageHighlight;
  Handle<UICurrency> uiCurrency;

  static void Describe(Schema<UIInGamePackage>& schema);

  void SetupInfo(const InGamePackage* package);
  void UpdateData() override { SetupInfo(data); }
  void Clear() override { SetupInfo(nullptr); }
  bool IsEmpty() const override { return !data || data->Id().empty(); }
  void OnClickOpen();
  void OnOpenInGamePackageSuccess(const ItemResult& result);
  /// The error dialog, also when the card is gone.
  static void OnOpenInGamePackageFail(const std::string& error);
};

/// The in-game packages on sale.
class UIInGamePackageList : public UIOfferList<UIInGamePackage, InGamePackage> {
 public:
  Handle<AnimItemsRewarding> animItemsRewarding;

  static void Describe(Schema<UIInGamePackageList>& schema);
};

/// The in-game packages of its categories that are on sale.
class UIInGamePackageManager : public UIBase {
 public:
  Handle<UIInGamePackageList> uiInGamePackageList;
  /// None for every category.
  std::vector<std::string> categories;

  static void Describe(Schema<UIInGamePackageManager>& schema);
  void Show() override;
  bool ContainCategory(const std::string& category) const { return vornic::ContainCategory(categories, category); }
};

/// A bundle that the phone's store sells. The game has no store, so buying one only starts the purchase.
class UIIapPackage : public UIDataItemOf<const IapPackage*> {
 public:
  Handle<Text> textTitle;
  Handle<Text> textDescription;
  Handle<Image> imageIcon;
  Handle<Image> imageHighlight;
  Handle<Text> textPrice;

  static void Describe(Schema<UIIapPackage>& schema);

  void SetupInfo(const IapPackage* package);
  void UpdateData() override { SetupInfo(data); }
  void Clear() override { SetupInfo(nullptr); }
  bool IsEmpty() const override { return !data || data->Id().empty(); }
  void OnClickOpen();
  /// A purchase changes nothing on this screen.
  void ResponsePurchase(bool /*success*/, const std::string& /*errorMessage*/) {}
};

/// The store's packages on sale.
class UIIapPackageList : public UIOfferList<UIIapPackage, IapPackage> {
 public:
  static void Describe(Schema<UIIapPackageList>& schema);
};

/// The store's packages of its categories that are on sale.
class UIIapPackageManager : public UIBase {
 public:
  Handle<UIIapPackageList> uiIapPackageList;
  /// None for every category.
  std::vector<std::string> categories;

  static void Describe(Schema<UIIapPackageManager>& schema);
  void Show() override;
  bool ContainCategory(const std::string& category) const { return vornic::ContainCategory(categories, category); }
};

}  // namespace vornic
