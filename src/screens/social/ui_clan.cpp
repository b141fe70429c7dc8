/*
 * Draws one clan card and sends the player's request to join that clan or to withdraw the request.
 * UpdateData fills the widgets through SetupInfo and enables both buttons only for a known player
 * who is in no clan. Both buttons lead to AskAboutClan, the withdrawal after a confirmation, and a
 * successful answer takes the clan off the card's list before the card is told.
 * ShowCurrencyAmounts is a helper that the donation rows and the clan's home use too.
 */
#include "screens/social/ui_clan.h"

#include "data/localization/game_text.h"
#include "platform/content/schema.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "screens/decorations/ui_emblems.h"
#include "screens/social/ui_clan_list.h"
#include "screens/social/ui_player.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_level.h"

namespace vornic {
namespace {

/// Sends a request about the card's clan. The clan and the list are held from the tap on, since a refill may replace
/// the card before Yes or the answer.
void AskAboutClan(UIClan& card, void (BaseGameService::*operation)(std::string, OnSuccess<GameServiceResult>, OnError),
                  Event<> UIClan::*eventSuccess, Event<> UIClan::*eventFail) {
  // The clan's id is read from the card below, so an empty card, whose data may be null, has to
  // stop here.
  if (card.IsEmpty() || !Player::CurrentPlayer()) return;
  const auto onSuccess = [widget = Handle<UIClan>(&card), list = card.uiClanJoinRequestList, clanId = card.data->id,
                          eventSuccess](const GameServiceResult& result) {
    // Removal goes by the id copied when the request was sent, so that clan's row goes even if the
    // card shows another clan by now.
    if (list) list->RemoveListItem(clanId);
    TellWidget(widget, eventSuccess, result);
  };
  (*GameInstance::GameService().*operation)(card.data->id, onSuccess, ReportThen(&card, eventFail));
}

}  // namespace

void ShowCurrencyAmounts(const std::vector<UICurrencyPairing>& widgets, const std::vector<CurrencyAmount>& amounts) {
  OrderedMap<std::string, UICurrency*> byId;
  for (const UICurrencyPairing& pair : widgets) byId.Set(pair.id, pair.ui);
  const auto show = [&](const std::string& id, int amount) {
    if (UICurrency* widget = byId.Get(id)) widget->data = CurrencyToShow(id, amount);
  };
  // Zeros go first and the amounts overwrite them, so no widget keeps a figure from an earlier
  // call. With widgets for GOLD and GEM and the single amount GEM 5, GOLD shows 0 and GEM shows 5.
  // An amount without a widget is skipped, and of two amounts with one id the later one shows, not
  // their sum.
  for (const auto& [id, widget] : byId) show(id, 0);
  for (const CurrencyAmount& amount : amounts) show(amount.id, amount.amount);
}

void UIClan::Describe(Schema<UIClan>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textName", &UIClan::textName);
  schema.Field("uiLevel", &UIClan::uiLevel);
  schema.Field("uiIcon", &UIClan::uiIcon);
  schema.Field("uiFrame", &UIClan::uiFrame);
  schema.Field("uiTitle", &UIClan::uiTitle);
  schema.Field("uiOwner", &UIClan::uiOwner);
  schema.Field("uiClanJoinRequestList", &UIClan::uiClanJoinRequestList);
  schema.Field("buttonJoinRequest", &UIClan::buttonJoinRequest);
  schema.Field("buttonJoinRequestDelete", &UIClan::buttonJoinRequestDelete);
  schema.Field("eventJoinRequestSuccess", &UIClan::eventJoinRequestSuccess);
  schema.Field("eventJoinRequestFail", &UIClan::eventJoinRequestFail);
  schema.Field("eventJoinRequestDeleteSuccess", &UIClan::eventJoinRequestDeleteSuccess);
  schema.Field("eventJoinRequestDeleteFail", &UIClan::eventJoinRequestDeleteFail);
  schema.Operation("OnClickJoinRequest", &UIClan::OnClickJoinRequest);
  schema.Operation("OnClickJoinRequestDelete", &UIClan::OnClickJoinRequestDelete);
}

// Null stands for no clan. A blank record takes its place, so Clear runs the same lines and
// overwrites what the last clan left in the widgets.
void UIClan::SetupInfo(const Clan::Ptr& shown) {
  const Clan::Ptr clan = shown ? shown : std::make_shared<Clan>();
  SetText(textName, clan->name);
  ShowLevel(uiLevel, *clan);
  if (uiIcon) uiIcon->SetClan(clan);
  if (uiFrame) uiFrame->SetClan(clan);
  if (uiTitle) uiTitle->SetClan(clan);
  if (uiOwner) uiOwner->data = clan->owner;
}

void UIClan::UpdateData() {
  SetupInfo(data);
  const Player::Ptr viewer = Player::CurrentPlayer();
  const bool mayAsk = !IsEmpty() && viewer && !viewer->JoinedClan();
  SetOnClick(buttonJoinRequest, this, &UIClan::OnClickJoinRequest);
  SetOnClick(buttonJoinRequestDelete, this, &UIClan::OnClickJoinRequestDelete);
  SetInteractable(buttonJoinRequest, mayAsk);
  SetInteractable(buttonJoinRequestDelete, mayAsk);
}

void UIClan::OnClickJoinRequest() {
  AskAboutClan(*this, &BaseGameService::ClanJoinRequest, &UIClan::eventJoinRequestSuccess,
               &UIClan::eventJoinRequestFail);
}

void UIClan::OnClickJoinRequestDelete() {
  ConfirmFirst(GameText::WARN_TITLE_DELETE_CLAN_JOIN_REQUEST, GameText::WARN_DESCRIPTION_DELETE_CLAN_JOIN_REQUEST,
               WeakCall(this, [](UIClan& card) {
                 AskAboutClan(card, &BaseGameService::ClanJoinRequestDelete, &UIClan::eventJoinRequestDeleteSuccess,
                              &UIClan::eventJoinRequestDeleteFail);
               }));
}

}  // namespace vornic
