/*
 * Shows the ways to give to the clan as rows and sends the gift that the player picks. The list
 * hands each row the clan's home before its option, because the home's counters decide whether the
 * button works. After a gift the row passes the new clan to the home, stores the changed
 * currencies and has the home ask for fresh counters, whose answer fills the rows anew.
 */
#include "screens/social/ui_clan_donation.h"

#include "data/player/player_currency.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/social/ui_clan_manager.h"
#include "screens/widgets/fill_list.h"
#include "screens/widgets/service_calls.h"

namespace vornic {

void UIClanDonation::Describe(Schema<UIClanDonation>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("imageIcon", &UIClanDonation::imageIcon);
  schema.Field("uiCurrency", &UIClanDonation::uiCurrency);
  schema.Field("uiRewardCurrencies", &UIClanDonation::uiRewardCurrencies);
  schema.Field("textRewardClanExp", &UIClanDonation::textRewardClanExp);
  schema.Field("uiClanManager", &UIClanDonation::uiClanManager);
  schema.Field("buttonDonate", &UIClanDonation::buttonDonate);
  schema.Field("eventDonationSuccess", &UIClanDonation::eventDonationSuccess);
  schema.Field("eventDonationFail", &UIClanDonation::eventDonationFail);
  schema.Operation("OnClickDonation", &UIClanDonation::OnClickDonation);
}

void UIClanDonation::Clear() {
  SetPicture(imageIcon, {});
  if (uiCurrency) uiCurrency->data = std::make_shared<PlayerCurrency>();
  SetText(textRewardClanExp, "0");
  ShowCurrencyAmounts(uiRewardCurrencies, {});
}

void UIClanDonation::UpdateData() {
  SetPicture(imageIcon, data.icon);
  if (uiCurrency) {
    // The option holds only an id and an amount, while the widget takes a PlayerCurrency, so a new
    // record is made to carry the price.
    auto price = std::make_shared<PlayerCurrency>();
    price->dataId = data.requireCurrencyId;
    price->amount = data.requireCurrencyAmount;
    uiCurrency->SetData(price);
  }
  SetText(textRewardClanExp, FormatN0(data.rewardClanExp));
  ShowCurrencyAmounts(uiRewardCurrencies, data.rewardCurrencies);
  SetOnClick(buttonDonate, this, &UIClanDonation::OnClickDonation);
  // A row without a home stays disabled, since nothing could tell whether the limit has been
  // reached.
  SetInteractable(buttonDonate, !IsEmpty() && uiClanManager && !uiClanManager->DonatedReachedLimit());
}

void UIClanDonation::OnClickDonation() {
  if (IsEmpty() || !Player::CurrentPlayer()) return;
  // The home is held from the tap on: the status answer rebuilds the rows.
  const auto onSuccess = [widget = Handle<UIClanDonation>(this),
                          home = uiClanManager](const ClanDonationResult& result) {
    if (widget) widget->eventDonationSuccess.Raise();
    // The row and the home are checked apart, as either may be gone by now, and the player's
    // currencies are stored even if both are. The counters are asked for last because their answer
    // may replace this row.
    if (home) home->SetData(result.clan);
    PlayerCurrency::SetDataRange(result.updateCurrencies);
    if (home) home->RefreshDonationStatus();
  };
  GameInstance::GameService()->ClanDonation(data.id, onSuccess, ReportThen(this, &UIClanDonation::eventDonationFail));
}

void UIClanDonationList::SetListItems(const std::vector<ClanDonation>& list,
                                      const std::function<void(UIClanDonation&)>& onSetListItem) {
  FillListItems(*this, list, onSetListItem);
}

UIClanDonation* UIClanDonationList::SetListItem(const ClanDonation& data) {
  UIClanDonation* row = SetListItem(data.id);
  if (!row) return nullptr;
  // This has to come before SetData: UpdateData reads the home to decide whether the donate button
  // works.
  row->uiClanManager = uiClanManager;
  row->SetData(data);
  return row;
}

}  // namespace vornic
