/*
 * Runs the clan's home: it loads the player's clan, role, check-in state and donation counters,
 * shows what they allow, and sends check-in, leaving and disbanding. The player's record holds the
 * clan id and role, which the answers here update and which ShowsOwnClan, IsOwner and IsManager
 * read back. OnEnable starts the requests, each answer stores its values before redrawing, and
 * OnFrame redraws when the role changes from elsewhere. UpdateData sets the buttons and texts,
 * while UpdateState switches the groups of objects. UICreateClan founds a clan and then has the
 * home load it.
 */
#include "screens/social/ui_clan_manager.h"

#include <algorithm>

#include "app/result_appliers.h"
#include "data/game_database.h"
#include "data/localization/game_text.h"
#include "data/player/player_currency.h"
#include "localserver/shown_name.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "screens/social/ui_clan_donation.h"
#include "screens/social/ui_clan_list.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/service_calls.h"
#include "service/game_service_error_code.h"

namespace vornic {
namespace {

// Clan and role are written together, so that a role from one clan is never paired with another.
// An empty id with kClanMember is how this code records a player in no clan.
void SetMembership(const std::string& clanId, uint8_t role) {
  if (const Player::Ptr player = Player::CurrentPlayer()) {
    player->clanId = clanId;
    player->clanRole = role;
  }
}

}  // namespace

void UIClanManager::Describe(Schema<UIClanManager>& schema) {
  schema.Base<UIClan>();
  schema.Field("uiCheckinRewardCurrencies", &UIClanManager::uiCheckinRewardCurrencies);
  schema.Field("textClanDonateCount", &UIClanManager::textClanDonateCount);
  schema.Field("textMaxClanDonation", &UIClanManager::textMaxClanDonation);
  schema.Field("uiUIClanDonationList", &UIClanManager::uiUIClanDonationList);
  schema.Field("notJoinedClanObjects", &UIClanManager::notJoinedClanObjects);
  schema.Field("joinedClanObjects", &UIClanManager::joinedClanObjects);
  schema.Field("memberObjects", &UIClanManager::memberObjects);
  schema.Field("managerObjects", &UIClanManager::managerObjects);
  schema.Field("ownerObjects", &UIClanManager::ownerObjects);
  schema.Field("notCheckedInObjects", &UIClanManager::notCheckedInObjects);
  schema.Field("checkedInObjects", &UIClanManager::checkedInObjects);
  schema.Field("notDonatedObjects", &UIClanManager::notDonatedObjects);
  schema.Field("donatedObjects", &UIClanManager::donatedObjects);
  schema.Field("buttonTerminate", &UIClanManager::buttonTerminate);
  schema.Field("buttonExit", &UIClanManager::buttonExit);
  schema.Field("buttonCheckin", &UIClanManager::buttonCheckin);
  schema.Field("eventTerminateSuccess", &UIClanManager::eventTerminateSuccess);
  schema.Field("eventTerminateFail", &UIClanManager::eventTerminateFail);
  schema.Field("eventExitSuccess", &UIClanManager::eventExitSuccess);
  schema.Field("eventExitFail", &UIClanManager::eventExitFail);
  schema.Field("eventCheckinSuccess", &UIClanManager::eventCheckinSuccess);
  schema.Field("eventCheckinFail", &UIClanManager::eventCheckinFail);
  schema.Operation("RefreshData", &UIClanManager::RefreshData);
  schema.Operation("OnClickTerminate", &UIClanManager::OnClickTerminate);
  schema.Operation("OnClickExit", &UIClanManager::OnClickExit);
  schema.Operation("OnClickCheckin", &UIClanManager::OnClickCheckin);
}

void UIClanManager::OnEnable() {
  UIClan::OnEnable();
  if (!Player::CurrentPlayer()) return;
  // The rows are filled from the database at once, without waiting for the service. The donation
  // answer fills them again with the counters it brings. The three requests below do not wait for
  // each other, so their answers must be able to arrive in any order.
  FillDonations();
  RefreshData();
  RefreshCheckinStatus();
  RefreshDonationStatus();
}

void UIClanManager::OnFrame() {
  UIClan::OnFrame();
  const Player::Ptr viewer = Player::CurrentPlayer();
  // The role can be changed by code that does not know this panel, such as SetMembership after
  // founding a clan, so it is compared on each frame. Without a player the remembered role stays
  // as it is.
  if (!viewer || previousClanRole == viewer->clanRole) return;
  previousClanRole = viewer->clanRole;
  // The buttons follow the role too: after handing the clan over, Leave is at once the way out.
  ForceUpdate();
}

// The role in the player's record concerns the player's own clan only, so it counts here only if
// that is the clan on show. IsEmpty is tested first because data is read at the end.
bool UIClanManager::ShowsOwnClan() const {
  const Player::Ptr viewer = Player::CurrentPlayer();
  return !IsEmpty() && viewer && viewer->clanId == data->id;
}

bool UIClanManager::IsOwner() const {
  // ShowsOwnClan is true only if there is a current player, so the pointer can be used without
  // another check. The same holds in IsManager.
  return ShowsOwnClan() && Player::CurrentPlayer()->clanRole == Player::kClanLeader;
}

bool UIClanManager::IsManager() const {
  return ShowsOwnClan() && Player::CurrentPlayer()->clanRole == Player::kClanManager;
}

void UIClanManager::FillDonations() {
  if (!uiUIClanDonationList || !GameInstance::GameDatabase()) return;
  // The list copies this home into each row as it makes it, so the home has to be set before the
  // rows are filled.
  uiUIClanDonationList->uiClanManager = this;
  uiUIClanDonationList->SetListItems(GameInstance::GameDatabase()->clanDonations);
}

void UIClanManager::RefreshData() {
  if (!Player::CurrentPlayer()) return;
  GameInstance::GameService()->GetClan(WeakCall(this, &UIClanManager::OnRefreshSuccess),
                                       WeakCall(this, &UIClanManager::OnRefreshFail));
}

// Looks for the player among the members by id and copies the role found there. If the player is
// not in the list, or the list is empty, the old role stays.
void UIClanManager::TakeOwnRole(const PlayerListResult& members) {
  const Player::Ptr viewer = Player::CurrentPlayer();
  if (!viewer) return;
  for (const Player::Ptr& member : members.list) {
    if (member && member->id == viewer->id) viewer->clanRole = member->clanRole;
  }
}

// An answer without a clan changes nothing here. Only the error that TakeOwnClanFailure looks for
// clears the membership.
void UIClanManager::TakeOwnClan(const ClanResult& result) {
  const Player::Ptr viewer = Player::CurrentPlayer();
  if (viewer && result.clan) viewer->clanId = result.clan->id;
}

void UIClanManager::TakeOwnClanFailure(const std::string& error) {
  // Other errors say nothing about membership, so a request that failed for another reason must
  // not throw the player out of the clan in the local record.
  if (error == GameServiceErrorCode::NOT_JOINED_CLAN) SetMembership("", Player::kClanMember);
}

void UIClanManager::OnRefreshSuccess(const ClanResult& result) {
  if (!result.clan) return SetData(nullptr);
  // The role may have changed too: the member list tells it.
  TakeOwnClan(result);
  // The player's clan id was updated just above, before this call, because UpdateData compares it
  // with the shown clan. The other way round, a player just taken in would see the home drawn as a
  // stranger's.
  SetData(result.clan);
  // ShowMembers gets this home as its first argument, takes the role and fills the member lists
  // from one answer. If the request fails, the last known role stays.
  GameInstance::GameService()->GetClanMemberList(WeakCall(this, &UIClanMemberList::ShowMembers), {});
}

void UIClanManager::OnRefreshFail(const std::string& error) {
  TakeOwnClanFailure(error);
  // Any failure empties the home, whether or not the membership was cleared above.
  SetData(nullptr);
}

void UIClanManager::RefreshCheckinStatus() {
  if (!Player::CurrentPlayer()) return;
  GameInstance::GameService()->GetClanCheckinStatus(WeakCall(this, &UIClanManager::OnRefreshCheckinStatusSuccess), {});
}

void UIClanManager::OnRefreshCheckinStatusSuccess(const ClanCheckinStatusResult& result) {
  checkedIn = result.alreadyCheckin;
  UpdateState();
  ForceUpdate();
}

void UIClanManager::RefreshDonationStatus() {
  if (!Player::CurrentPlayer()) return;
  GameInstance::GameService()->GetClanDonationStatus(WeakCall(this, &UIClanManager::OnRefreshDonationStatusSuccess),
                                                     {});
}

void UIClanManager::OnRefreshDonationStatusSuccess(const ClanDonationStatusResult& result) {
  // Both counters are stored before anything is redrawn, since the groups, the texts and the rows
  // all read them.
  clanDonateCount = result.clanDonateCount;
  maxClanDonation = result.maxClanDonation;
  UpdateState();
  ForceUpdate();
  // Every donate button compares against the new counters.
  FillDonations();
}

void UIClanManager::UpdateData() {
  UIClan::UpdateData();
  if (const GameDatabase* database = GameInstance::GameDatabase()) {
    ShowCurrencyAmounts(uiCheckinRewardCurrencies, database->clanCheckinRewardCurrencies);
  }
  const Player::Ptr viewer = Player::CurrentPlayer();
  // When this is true there is a current player, so the conditions below can use viewer after it
  // without a null check. The order of the operands matters for that reason.
  const bool ownClan = ShowsOwnClan();
  SetOnClick(buttonTerminate, this, &UIClanManager::OnClickTerminate);
  SetInteractable(buttonTerminate, ownClan && viewer->IsClanLeader());
  SetOnClick(buttonExit, this, &UIClanManager::OnClickExit);
  // In the player's own clan just one of the two buttons works: a leader can disband the clan but
  // not leave it, and anyone else can leave it but not disband it.
  SetInteractable(buttonExit, ownClan && !viewer->IsClanLeader());
  SetOnClick(buttonCheckin, this, &UIClanManager::OnClickCheckin);
  SetInteractable(buttonCheckin, ownClan && !checkedIn);

  const int authoredMax = GameInstance::GameDatabase() ? GameInstance::GameDatabase()->maxClanDonation : 0;
  SetText(textClanDonateCount, FormatN0(clanDonateCount));
  // Until the service has given a limit above 0, the text shows the database's one. With 0 from
  // the service and 5 in the database it reads 5, and once the service says 3 it reads 3.
  SetText(textMaxClanDonation, FormatN0(maxClanDonation > 0 ? maxClanDonation : authoredMax));
  UpdateState();
}

void UIClanManager::UpdateState() {
  const Player::Ptr viewer = Player::CurrentPlayer();
  // Without a player the role is -1, which equals none of the clan roles, so all three role groups
  // count as hidden.
  const int role = viewer ? viewer->clanRole : -1;
  const bool joined = !IsEmpty();
  const std::pair<std::vector<Handle<Node>>*, bool> groups[] = {
      {&notJoinedClanObjects, !joined},
      {&joinedClanObjects, joined},
      {&ownerObjects, role == Player::kClanLeader},
      {&managerObjects, role == Player::kClanManager},
      {&memberObjects, role == Player::kClanMember},
      {&notCheckedInObjects, !joined || !checkedIn},
      {&checkedInObjects, joined && checkedIn},
      {&notDonatedObjects, !joined || clanDonateCount < maxClanDonation},
      {&donatedObjects, joined && clanDonateCount >= maxClanDonation},
  };
  // An object of several groups shows when any of them does. Each is switched once, since switching a list off and
  // on again would make it ask the service again.
  std::vector<std::pair<Node*, bool>> objects;
  // First the wish of each group is collected per object, joined by "or". An object in
  // joinedClanObjects and checkedInObjects, for a member who has not checked in yet, gets true
  // from the first and false from the second and ends as shown. Empty handles are skipped.
  for (const auto& [group, shown] : groups) {
    for (Node* node : *group) {
      if (!node) continue;
      auto known = std::ranges::find(objects, node, &std::pair<Node*, bool>::first);
      if (known == objects.end())
        objects.emplace_back(node, shown);
      else
        known->second = known->second || shown;
    }
  }
  // No object is touched before all groups have been read, so each gets a single SetActive with
  // its final state.
  for (const auto& [node, shown] : objects) node->SetActive(shown);
}

void UIClanManager::OnClickCheckin() {
  if (!Player::CurrentPlayer()) return;
  const auto onSuccess = [widget = Handle<UIClanManager>(this)](const ClanCheckinResult& result) {
    if (widget) {
      widget->eventCheckinSuccess.Raise();
      // The flag is set before SetData so that the redraw already finds the check-in done and
      // disables the button. The currencies below are stored even if the panel is gone, since they
      // belong to the player and not to the panel.
      widget->checkedIn = true;
      widget->SetData(result.clan);
    }
    PlayerCurrency::SetDataRange(result.updateCurrencies);
  };
  GameInstance::GameService()->ClanCheckin(onSuccess, ReportThen(this, &UIClanManager::eventCheckinFail));
}

void UIClanManager::OnClickTerminate() {
  Leave(&BaseGameService::ClanTerminate, GameText::WARN_TITLE_CLAN_TERMINATE, GameText::WARN_DESCRIPTION_CLAN_TERMINATE,
        &UIClanManager::eventTerminateSuccess, &UIClanManager::eventTerminateFail);
}

void UIClanManager::OnClickExit() {
  Leave(&BaseGameService::ClanExit, GameText::WARN_TITLE_CLAN_EXIT, GameText::WARN_DESCRIPTION_CLAN_EXIT,
        &UIClanManager::eventExitSuccess, &UIClanManager::eventExitFail);
}

// Disbanding and leaving differ only in the service call, the texts and the events, so both pass
// through here. The lambda copies its arguments, because it runs after this method has returned,
// when the player confirms.
void UIClanManager::Leave(void (BaseGameService::*operation)(OnSuccess<GameServiceResult>, OnError),
                          const char* titleKey, const char* descriptionKey, Event<> UIClanManager::*eventSuccess,
                          Event<> UIClanManager::*eventFail) {
  ConfirmFirst(titleKey, descriptionKey, WeakCall(this, [=](UIClanManager& home) {
                 const auto onSuccess = [widget = Handle<UIClanManager>(&home),
                                         eventSuccess](const GameServiceResult&) {
                   // The membership is cleared before the panel is checked: the player has left
                   // the clan even if the panel was closed meanwhile.
                   SetMembership("", Player::kClanMember);
                   if (!widget) return;
                   (*widget.*eventSuccess).Raise();
                   // Emptying the home comes after the event, so its listeners still find the clan
                   // that was left in the panel's data.
                   widget->SetData(nullptr);
                 };
                 (*GameInstance::GameService().*operation)(onSuccess, ReportThen(&home, eventFail));
               }));
}

void UICreateClan::Describe(Schema<UICreateClan>& schema) {
  schema.Base<UIBase>();
  schema.Field("inputClanName", &UICreateClan::inputClanName);
  schema.Field("uiRequireCurrency", &UICreateClan::uiRequireCurrency);
  schema.Field("manager", &UICreateClan::manager);
  schema.Operation("OnClickCreate", &UICreateClan::OnClickCreate);
}

void UICreateClan::OnEnable() {
  UIBase::OnEnable();
  SetText(inputClanName, "");
  if (inputClanName) inputClanName->SetCharacterLimit(kMostNameCharacters);
  const GameDatabase* database = GameInstance::GameDatabase();
  if (!database || !uiRequireCurrency) return;
  const RequirementType type = database->createClanCurrencyType;
  // Only soft and hard currency can be shown as a price. For other requirement types the widget is
  // emptied, so that it does not keep an earlier price.
  if (type == RequirementType::RequireSoftCurrency || type == RequirementType::RequireHardCurrency) {
    ShowPrice(uiRequireCurrency, type, database->createClanCurrencyAmount);
  } else {
    uiRequireCurrency->SetData(nullptr);
  }
}

void UICreateClan::OnClickCreate() {
  if (!Player::CurrentPlayer()) return;
  const auto onSuccess = [panel = Handle<UICreateClan>(this)](const CreateClanResult& result) {
    ResultAppliers::OnGameServiceCreateClanResult(result);
    // The founder counts as leader at once, without waiting for the member list, and even if the
    // panel is gone. An answer without a clan leaves the membership alone, though the home is
    // still asked to refresh.
    if (result.clan) SetMembership(result.clan->id, Player::kClanLeader);
    if (panel && panel->manager) panel->manager->RefreshData();
  };
  GameInstance::GameService()->CreateClan(GetText(inputClanName), onSuccess, GameInstance::ReportError);
}

}  // namespace vornic
