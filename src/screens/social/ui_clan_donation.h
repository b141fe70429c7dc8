#pragma once

#include <functional>
#include <vector>

#include "data/rewards.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_list.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {

class UIClanManager;

/// One way to give to the clan: its price, what the giver gets, and the clan's experience.
class UIClanDonation : public UIDataItemOf<ClanDonation> {
 public:
  Handle<Image> imageIcon;
  Handle<UICurrency> uiCurrency;
  std::vector<UICurrencyPairing> uiRewardCurrencies;
  Handle<Text> textRewardClanExp;
  /// Holds the counters that decide whether the player may give now.
  Handle<UIClanManager> uiClanManager;
  Handle<Button> buttonDonate;
  Event<> eventDonationSuccess;
  Event<> eventDonationFail;

  static void Describe(Schema<UIClanDonation>& schema);

  void UpdateData() override;
  void Clear() override;
  bool IsEmpty() const override { return data.id.empty(); }

  void OnClickDonation();
};

/// The ways to give, keyed by their ids.
class UIClanDonationList : public UIDataItemList<UIClanDonation, ClanDonation> {
 public:
  Handle<UIClanManager> uiClanManager;

  /// Replaces all rows. The callback gets each row right after its option.
  void SetListItems(const std::vector<ClanDonation>& list,
                    const std::function<void(UIClanDonation&)>& onSetListItem = {});
  using UIDataItemList::SetListItem;
  /// Null for an option without an id.
  UIClanDonation* SetListItem(const ClanDonation& data);
};

}  // namespace vornic
