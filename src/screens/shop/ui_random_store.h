#pragma once

#include <string>
#include <vector>

#include "data/player/events.h"
#include "data/shop.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_list.h"

namespace vornic {

class AnimItemsRewarding;
class UICurrency;
class UIItem;
class UIRandomStore;
struct PurchaseRandomStoreItemResult;
struct RandomStoreResult;
struct RefreshRandomStoreResult;

/// One offer of the random store, marked once it is bought.
class UIRandomStoreItem : public UIDataItemOf<RandomStoreItem> {
 public:
  Handle<UIItem> uiItem;
  Handle<UICurrency> uiRequiredCurrency;
  /// The store sets it on its own rows.
  Handle<UIRandomStore> uiRandomStore;
  std::vector<Handle<Node>> purchasedObjects;
  std::vector<Handle<Node>> unpurchasedObjects;
  /// The offer's place in the store's list.
  int index = 0;

  static void Describe(Schema<UIRandomStoreItem>& schema);
  void OnFrame() override;

  void SetupInfo(const RandomStoreItem& offer);
  void UpdateData() override { SetupInfo(data); }
  void Clear() override {}
  bool IsEmpty() const override { return data.Id().empty(); }
  /// The service checks the price.
  void OnClickPurchase();

 private:
  void OnPurchaseRandomStoreItemSuccess(const PurchaseRandomStoreItemResult& result);
};

/// The offers that the service has drawn for the player, the price of a new draw and the time until the next one.
class UIRandomStore : public UIDataItemList<UIRandomStoreItem, RandomStoreItem> {
 public:
  Handle<Text> textEndsIn;
  Handle<UICurrency> uiRefreshCurrency;
  const RandomStore* randomStore = nullptr;
  Handle<AnimItemsRewarding> animItemsRewarding;

  static void Describe(Schema<UIRandomStore>& schema);
  void OnEnable() override;
  void OnFrame() override;

  const RandomStoreEvent::Ptr& StoreEvent() const { return storeEvent; }
  void SetStoreEvent(RandomStoreEvent::Ptr value) { storeEvent = std::move(value); }

  void GetRandomStore();
  /// A paid redraw.
  void RefreshRandomStore();
  void OnClickRefresh() { RefreshRandomStore(); }
  void OnGetRandomStoreSuccess(const RandomStoreResult& result);
  void OnRefreshRandomStoreSuccess(const RefreshRandomStoreResult& result);
  void OnGetRandomStoreFail(const std::string& error);
  void OnRefreshRandomStoreFail(const std::string& error);

 private:
  /// Whether a player and a store are there to ask about.
  bool CanAsk() const;

  RandomStoreEvent::Ptr storeEvent;
  /// Counts in real time, so the fraction of a second must not be lost each frame.
  double refreshCountDown = 0;
};

}  // namespace vornic
