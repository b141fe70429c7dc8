#pragma once

#include <string>

#include "data/player/player_currency.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_data_item.h"

namespace vornic {

/// Shows a currency's icon and an amount: a balance, a price or a reward.
class UICurrency : public UIDataItemOf<PlayerCurrency::Ptr> {
 public:
  Handle<Image> imageIcon;
  Handle<Text> textAmount;

  static void Describe(Schema<UICurrency>& schema);
  /// From 10,000 on, in whole ten-thousands.
  static std::string Num(int num);

  void SetupInfo(const PlayerCurrency::Ptr& currency);
  void UpdateData() override { SetupInfo(data); }
  void Clear() override { SetupInfo(nullptr); }
  bool IsEmpty() const override { return !data || data->dataId.empty(); }
};

/// Follows the current player's balance of one currency.
class UIPlayerCurrency : public UICurrency {
 public:
  std::string currencyId;

  static void Describe(Schema<UIPlayerCurrency>& schema);
  void OnFrame() override;
};

/// The widget that a screen keeps for one currency.
struct UICurrencyPairing {
  std::string id;
  Handle<UICurrency> ui;

  static void Describe(Schema<UICurrencyPairing>& schema);
};

}  // namespace vornic
