/*
 * Shows the offers drawn for the player, lets them be bought or redrawn and counts down the time
 * left. Enabling the store asks the service for the current draw; the answer is kept in storeEvent
 * and becomes rows, each holding a link to the store and its own place. The rows share that event:
 * every frame they look up their place in purchaseItems to choose their marks, and a purchase adds
 * its place there. A redraw builds the rows in the same way and also updates the currencies.
 */
#include "screens/shop/ui_random_store.h"

#include <algorithm>
#include <string>

#include "data/player/player.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/number_text.h"
#include "platform/ui/text.h"
#include "screens/items/anim_items_rewarding.h"
#include "screens/items/ui_item.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {

void UIRandomStoreItem::Describe(Schema<UIRandomStoreItem>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("uiItem", &UIRandomStoreItem::uiItem);
  schema.Field("uiRequiredCurrency", &UIRandomStoreItem::uiRequiredCurrency);
  schema.Field("uiRandomStore", &UIRandomStoreItem::uiRandomStore);
  schema.Field("purchasedObjects", &UIRandomStoreItem::purchasedObjects);
  schema.Field("unpurchasedObjects", &UIRandomStoreItem::unpurchasedObjects);
  schema.Operation("OnClickPurchase", &UIRandomStoreItem::OnClickPurchase);
}

void UIRandomStoreItem::SetupInfo(const RandomStoreItem& offer) {
  if (uiItem) {
    const PlayerItem::Ptr item = ItemToShow(offer.Id(), offer.Amount());
    item->id = offer.Id();
    uiItem->SetData(item);
    uiItem->Show();
  }
  if (uiRequiredCurrency) {
    uiRequiredCurrency->SetData(CurrencyToShow(offer.requireCurrencyId, offer.requireCurrencyAmount));
    uiRequiredCurrency->Show();
  }
}

void UIRandomStoreItem::OnFrame() {
  UIDataItem::OnFrame();
  // Looked up every frame instead of being stored in the row, so the marks follow a purchase or a
  // new event without a further call. With purchaseItems holding 0 and 2, the rows at places 0 and
  // 2 show as bought. Without a store or an event the row counts as not bought.
  const RandomStoreEvent* store = uiRandomStore ? uiRandomStore->StoreEvent().get() : nullptr;
  const bool purchased = store && std::ranges::count(store->purchaseItems, index) > 0;
  SetActive(purchasedObjects, purchased);
  SetActive(unpurchasedObjects, !purchased);
}

void UIRandomStoreItem::OnClickPurchase() {
  // Until the store has an event there is no dataId to send with the request.
  if (!uiRandomStore || !uiRandomStore->StoreEvent() || !Player::CurrentPlayer()) return;
  // A purchase is paid for, so a failure is only reported: asking again could buy twice.
  GameInstance::GameService()->PurchaseRandomStoreItem(
      uiRandomStore->StoreEvent()->dataId, index, WeakCall(this, &UIRandomStoreItem::OnPurchaseRandomStoreItemSuccess),
      GameInstance::ReportError);
}

void UIRandomStoreItem::OnPurchaseRandomStoreItemSuccess(const PurchaseRandomStoreItemResult& result) {
  if (uiRandomStore && uiRandomStore->StoreEvent()) {
    std::vector<int>& bought = uiRandomStore->StoreEvent()->purchaseItems;
    // The place is added to the local event, so the row is marked in its next frame without
    // loading the store again. The check keeps a place from being listed twice.
    if (std::ranges::count(bought, index) == 0) bought.push_back(index);
  }
  GameInstance::OnGameServiceItemResult(result);
  // An answer without rewards is presented too: the reveal then ends at once, and the dialog says where they went.
  if (AnimItemsRewarding* reveal = uiRandomStore ? uiRandomStore->animItemsRewarding.Get() : nullptr)
    return reveal->Play(result.rewardItems);
  // Reached when the row has no store or the store has no reward sequence.
  GameInstance::Singleton()->ShowRewardItemsDialog(result.rewardItems);
}

void UIRandomStore::Describe(Schema<UIRandomStore>& schema) {
  schema.Base<UIList>();
  schema.Field("textEndsIn", &UIRandomStore::textEndsIn);
  schema.Field("uiRefreshCurrency", &UIRandomStore::uiRefreshCurrency);
  schema.Field("randomStore", &UIRandomStore::randomStore);
  schema.Field("animItemsRewarding", &UIRandomStore::animItemsRewarding);
  schema.Operation("GetRandomStore", &UIRandomStore::GetRandomStore);
  schema.Operation("RefreshRandomStore", &UIRandomStore::RefreshRandomStore);
  schema.Operation("OnClickRefresh", &UIRandomStore::OnClickRefresh);
}

bool UIRandomStore::CanAsk() const { return randomStore && Player::CurrentPlayer(); }

void UIRandomStore::OnEnable() {
  GetRandomStore();
  // The price of a redraw comes from the store's own data, so it is shown without waiting for the
  // service's answer.
  if (uiRefreshCurrency && randomStore) {
    auto price = std::make_shared<PlayerCurrency>();
    price->dataId = randomStore->refreshCurrencyId;
    price->amount = randomStore->refreshCurrencyAmount;
    uiRefreshCurrency->SetData(price);
    uiRefreshCurrency->Show();
  }
}

void UIRandomStore::OnFrame() {
  UIList::OnFrame();
  // Unscaled time keeps the clock running at its real pace when the game is slowed or paused. The
  // lower bound matters in the last frame: 0.01 seconds left less a frame of 0.016 gives 0, not a
  // negative time.
  if (refreshCountDown > 0) refreshCountDown = std::max(0.0, refreshCountDown - GameTime::UnscaledDeltaTime());
  SetText(textEndsIn, FormatN0(refreshCountDown));
}

void UIRandomStore::GetRandomStore() {
  // Cleared before the request, so while it runs, and if it fails, the list stays empty instead of
  // offering an earlier draw.
  ClearListItems();
  if (!CanAsk()) return;
  GameInstance::GameService()->GetRandomStore(randomStore->Id(),
                                              WeakCall(this, &UIRandomStore::OnGetRandomStoreSuccess),
                                              WeakCall(this, &UIRandomStore::OnGetRandomStoreFail));
}

void UIRandomStore::RefreshRandomStore() {
  // The old rows must go before the redraw is asked for: a purchase names its offer only by place,
  // and the redraw changes what lies at each place.
  ClearListItems();
  if (!CanAsk()) return;
  GameInstance::GameService()->RefreshRandomStore(randomStore->Id(),
                                                  WeakCall(this, &UIRandomStore::OnRefreshRandomStoreSuccess),
                                                  WeakCall(this, &UIRandomStore::OnRefreshRandomStoreFail));
}

void UIRandomStore::OnGetRandomStoreSuccess(const RandomStoreResult& result) {
  // An answer without a store becomes an empty event, so the loop below has a list to read and
  // makes no rows.
  storeEvent = result.store ? result.store : std::make_shared<RandomStoreEvent>();
  refreshCountDown = result.endsIn;
  const std::vector<RandomStoreItem>& offers = storeEvent->randomedItems;
  for (int place = 0; place < std::ssize(offers); ++place) {
    // The row's id is the offer's place and not its item, so an item drawn at both places 1 and 4
    // gets two rows.
    UIRandomStoreItem* row = SetListItem(std::to_string(place));
    if (!row) continue;
    row->data = offers[place];
    row->uiRandomStore = this;
    // Must match the order of randomedItems, as the purchase request and the bought marks both go
    // by this number.
    row->index = place;
    row->Show();
  }
}

void UIRandomStore::OnRefreshRandomStoreSuccess(const RefreshRandomStoreResult& result) {
  // The answer to a redraw can be taken as an ordinary load, so the event, the countdown and the
  // rows are replaced by the same code.
  OnGetRandomStoreSuccess(result);
  PlayerCurrency::SetDataRange(result.updateCurrencies);
}

void UIRandomStore::OnGetRandomStoreFail(const std::string& error) {
  // Here the retry repeats the very call that failed, which is not so for a redraw.
  GameInstance::ReportLoadError(error, WeakCall(this, &UIRandomStore::GetRandomStore));
}

void UIRandomStore::OnRefreshRandomStoreFail(const std::string& error) {
  // A redraw is paid for, so confirming brings back the offers that stand, not another redraw.
  GameInstance::ReportLoadError(error, WeakCall(this, &UIRandomStore::GetRandomStore));
}

}  // namespace vornic
