/*
 * Fills two shop screens: packages priced in the game's currencies and packages that the phone's
 * store sells. In both, showing the manager filters the table by availability and category and
 * passes the result to the list, whose cards draw themselves. The two part at the click. An
 * in-game package is checked against the balance and opened through the game service, while a
 * store package sets the purchase callback and starts the purchase.
 */
#include "screens/shop/ui_packages.h"

#include "app/game_instance.h"
#include "platform/content/schema.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widgets.h"
#include "screens/items/anim_items_rewarding.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {

void UIInGamePackage::Describe(Schema<UIInGamePackage>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textTitle", &UIInGamePackage::textTitle);
  schema.Field("textDescription", &UIInGamePackage::textDescription);
  schema.Field("imageIcon", &UIInGamePackage::imageIcon);
  schema.Field("imageHighlight", &UIInGamePackage::imageHighlight);
  schema.Field("uiCurrency", &UIInGamePackage::uiCurrency);
  schema.Operation("OnClickOpen", &UIInGamePackage::OnClickOpen);
}

void UIInGamePackage::SetupInfo(const InGamePackage* package) {
  ShowOffer(textTitle, textDescription, imageIcon, imageHighlight, package, package ? package->highlight : nullptr);
  // Checked only after ShowOffer, so a card without a price widget still shows its title,
  // description and pictures.
  if (!Require(uiCurrency, "uiCurrency")) return;
  // The old price goes first, since nothing replaces it when the package is null.
  uiCurrency->SetData(nullptr);
  if (package) ShowPrice(uiCurrency, package->requirementType, package->price);
}

void UIInGamePackage::OnClickOpen() {
  // IsEmpty has to stand first: it rules out the null data that the balance check would read.
  if (IsEmpty() || !CanPay(data->requirementType, data->price)) return;
  GameInstance::GameService()->OpenInGamePackage(
      data->Id(), ApplyThen(GameInstance::OnGameServiceItemResult, this, &UIInGamePackage::OnOpenInGamePackageSuccess),
      &UIInGamePackage::OnOpenInGamePackageFail);
}

void UIInGamePackage::OnOpenInGamePackageSuccess(const ItemResult& result) {
  PresentRewards(RewardSequenceOf<UIInGamePackageList>(*this), result.rewardItems);
}

void UIInGamePackage::OnOpenInGamePackageFail(const std::string& error) { GameInstance::ReportError(error); }

void UIInGamePackageList::Describe(Schema<UIInGamePackageList>& schema) {
  schema.Base<UIList>();
  schema.Field("animItemsRewarding", &UIInGamePackageList::animItemsRewarding);
}

void UIInGamePackageManager::Describe(Schema<UIInGamePackageManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiInGamePackageList", &UIInGamePackageManager::uiInGamePackageList);
  schema.Field("categories", &UIInGamePackageManager::categories);
}

void UIInGamePackageManager::Show() {
  UIBase::Show();
  if (!uiInGamePackageList) return;
  // No available ids means no offers, whereas empty categories let every available package
  // through.
  uiInGamePackageList->SetListItems(
      OffersOnSale(GameInstance::GameDatabase()->InGamePackages, GameInstance::AvailableInGamePackages, categories));
}

void UIIapPackage::Describe(Schema<UIIapPackage>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textTitle", &UIIapPackage::textTitle);
  schema.Field("textDescription", &UIIapPackage::textDescription);
  schema.Field("imageIcon", &UIIapPackage::imageIcon);
  schema.Field("imageHighlight", &UIIapPackage::imageHighlight);
  schema.Field("textPrice", &UIIapPackage::textPrice);
  schema.Operation("OnClickOpen", &UIIapPackage::OnClickOpen);
}

void UIIapPackage::SetupInfo(const IapPackage* package) {
  ShowOffer(textTitle, textDescription, imageIcon, imageHighlight, package, package ? package->highlight : nullptr);
  // The price is a finished text from the package, not an amount of a game currency, and without a
  // package it reads N/A instead of being blanked.
  SetText(textPrice, package ? package->GetSellPrice() : "N/A");
}

void UIIapPackage::OnClickOpen() {
  // The id is looked up in the table again, so a card whose package is not there starts no
  // purchase. The player's balance plays no part, as the store takes the payment.
  if (!data || !GameInstance::GameDatabase()->IapPackages.Contains(data->Id())) return;
  // Set before Purchase, so that even an immediate answer finds it. A later click replaces the
  // callback. The card is held by a handle and tested when the answer comes, because it may be
  // gone by then.
  GameInstance::PurchaseCallback = [card = Handle<UIIapPackage>(this)](bool success, const std::string& errorMessage) {
    if (card) card->ResponsePurchase(success, errorMessage);
  };
  // The store is asked by productId, while the table and the list of available offers go by Id.
  GameInstance::Purchase(data->productId);
}

// Unlike the in-game list it has no reward sequence to describe, since its cards present no
// rewards.
void UIIapPackageList::Describe(Schema<UIIapPackageList>& schema) { schema.Base<UIList>(); }

void UIIapPackageManager::Describe(Schema<UIIapPackageManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiIapPackageList", &UIIapPackageManager::uiIapPackageList);
  schema.Field("categories", &UIIapPackageManager::categories);
}

void UIIapPackageManager::Show() {
  UIBase::Show();
  if (!uiIapPackageList) return;
  uiIapPackageList->SetListItems(
      OffersOnSale(GameInstance::GameDatabase()->IapPackages, GameInstance::AvailableIapPackages, categories));
}

}  // namespace vornic
