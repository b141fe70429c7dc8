/*
 * Fills the loot box shop and opens the boxes bought in it. Showing the manager passes the boxes
 * on sale to the list, whose cards draw themselves through SetupInfo. A click picks a pack, checks
 * the balance and asks the service to open the box; the answer's rewards are then presented by the
 * card.
 */
#include "screens/shop/ui_loot_box.h"

#include "app/game_instance.h"
#include "platform/content/schema.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/items/anim_items_rewarding.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {

void UILootBox::Describe(Schema<UILootBox>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textTitle", &UILootBox::textTitle);
  schema.Field("textDescription", &UILootBox::textDescription);
  schema.Field("imageIcon", &UILootBox::imageIcon);
  schema.Field("imageHighlight", &UILootBox::imageHighlight);
  schema.Field("uiPrices", &UILootBox::uiPrices);
  schema.Operation("OnClickOpen", &UILootBox::OnClickOpen);
}

void UILootBox::SetupInfo(const LootBox* box) {
  ShowOffer(textTitle, textDescription, imageIcon, imageHighlight, box, box ? box->highlight : nullptr);
  for (size_t i = 0; i < uiPrices.size(); ++i) {
    UICurrency* price = uiPrices[i].Get();
    if (!price) continue;
    // Emptied before the checks below, so a card that loses its box does not keep the old price.
    price->SetData(nullptr);
    if (!box || box->lootboxPacks.empty()) continue;
    // With two packs and three widgets, widgets 0 and 1 show their own packs and widget 2 shows
    // pack 0, which is also what OnClickOpen buys for index 2.
    const LootBoxPack& pack = box->lootboxPacks[i < box->lootboxPacks.size() ? i : 0];
    ShowPrice(price, box->requirementType, pack.price);
  }
}

void UILootBox::OnClickOpen(int packIndex) {
  if (IsEmpty() || data->lootboxPacks.empty()) return;
  // Settled before the price is read, so the balance check and the request concern the same pack.
  if (packIndex < 0 || packIndex >= std::ssize(data->lootboxPacks)) packIndex = 0;
  if (!CanPay(data->requirementType, data->lootboxPacks[packIndex].price)) return;
  GameInstance::GameService()->OpenLootBox(
      data->Id(), packIndex, ApplyThen(GameInstance::OnGameServiceItemResult, this, &UILootBox::OnOpenLootBoxSuccess),
      &UILootBox::OnOpenLootBoxFail);
}

void UILootBox::OnOpenLootBoxSuccess(const ItemResult& result) {
  PresentRewards(RewardSequenceOf<UILootBoxList>(*this), result.rewardItems);
}

void UILootBox::OnOpenLootBoxFail(const std::string& error) { GameInstance::ReportError(error); }

void UILootBoxList::Describe(Schema<UILootBoxList>& schema) {
  schema.Base<UIList>();
  schema.Field("animItemsRewarding", &UILootBoxList::animItemsRewarding);
}

void UILootBoxManager::Describe(Schema<UILootBoxManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiLootBoxList", &UILootBoxManager::uiLootBoxList);
  schema.Field("categories", &UILootBoxManager::categories);
}

void UILootBoxManager::Show() {
  UIBase::Show();
  if (!uiLootBoxList) return;
  // The offers are chosen anew at each Show, so a change in what is available appears when the
  // screen is next shown.
  uiLootBoxList->SetListItems(
      OffersOnSale(GameInstance::GameDatabase()->LootBoxes, GameInstance::AvailableLootBoxes, categories));
}

}  // namespace vornic
