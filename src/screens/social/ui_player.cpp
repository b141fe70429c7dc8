/*
 * Fills a player card and carries out the friend and clan actions that its buttons offer.
 * UpdateData shows the record, wires the buttons and shows the group of the clan role. A click
 * handler only describes its action; Run asks the question if there is one, calls the service and
 * applies the answer to the list, the roles and the events. VORNIC_PLAYER_ACTIONS drives the
 * declarations, the schema and the wiring, so an action added there needs its click handler here.
 */
#include "screens/social/ui_player.h"

#include <optional>

#include "data/localization/game_text.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "screens/decorations/ui_emblems.h"
#include "screens/entry/ui_arena_rank.h"
#include "screens/items/ui_item.h"
#include "screens/social/ui_player_list.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_level.h"

namespace vornic {
namespace {

using Operation = std::function<void(BaseGameService&, std::string, OnSuccess<GameServiceResult>, OnError)>;

/// One thing that a card asks of the service.
struct PlayerAction {
  // Called with the service as its first argument, so a pointer to a service method fits as well
  // as the lambda from SetRole.
  Operation operation;
  // Pointers to members rather than to one card's events, so the action can be copied into
  // callbacks that may outlive the card.
  Event<> UIPlayer::*eventSuccess;
  Event<> UIPlayer::*eventFail;
  /// The keys of the question that comes first, if there is one.
  const char* titleKey = nullptr;
  const char* descriptionKey = nullptr;
  // True where success takes the player off the list that holds the card. A friend request, a
  // transfer and a change of role leave the card in place.
  bool endsRelation = true;
  // The role that the player has after success; empty leaves the roles alone.
  std::optional<uint8_t> newRole = {};
};

// Brings the loaded records in line with a change the service has made. Making the target leader
// turns the viewer into a member; making the target a manager leaves the viewer as is.
void TakeRole(Player& target, uint8_t role) {
  target.clanRole = role;
  const Player::Ptr viewer = Player::CurrentPlayer();
  if (role == Player::kClanLeader && viewer) viewer->clanRole = Player::kClanMember;
}

/// The target and the list are held from the tap on, since a refill may replace the card before Yes or the answer.
void Run(UIPlayer& card, const PlayerAction& action) {
  if (card.IsEmpty()) return;
  const auto onSuccess = [action, widget = Handle<UIPlayer>(&card), target = card.data,
                          list = card.uiPlayerList](const GameServiceResult& result) {
    if (action.endsRelation && list) list->RemoveListItem(target->id);
    // The role goes into the target's record even if the card has gone; only the redraw below
    // needs the card.
    if (action.newRole) TakeRole(*target, *action.newRole);
    if (action.newRole && widget) widget->UpdateData();
    // Comes last, so that listeners find the list and the roles already changed.
    TellWidget(widget, action.eventSuccess, result);
  };
  const auto send = [operation = action.operation, id = card.data->id, onSuccess,
                     onError = ReportThen(&card, action.eventFail)] {
    // Checked when sending, not at the tap, since the question may stay open while the current
    // player goes away.
    if (Player::CurrentPlayer()) operation(*GameInstance::GameService(), id, onSuccess, onError);
  };
  action.titleKey ? ConfirmFirst(action.titleKey, action.descriptionKey, send) : send();
}

// ClanSetRole takes a role besides the id; binding it here gives the call the shape that
// PlayerAction expects.
Operation SetRole(uint8_t role) {
  return [role](BaseGameService& service, std::string id, OnSuccess<GameServiceResult> onSuccess, OnError onError) {
    service.ClanSetRole(std::move(id), role, std::move(onSuccess), std::move(onError));
  };
}

PlayerItem::Ptr MainCharacterOf(const Player& player) {
  auto character = ItemToShow(player.mainCharacter, 1);
  character->exp = player.mainCharacterExp;
  // A character without game data gives null, so the item widget gets no record instead of one
  // that it cannot describe.
  return character->ItemData() ? character : nullptr;
}

}  // namespace

void UIPlayer::Describe(Schema<UIPlayer>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textProfileName", &UIPlayer::textProfileName);
  schema.Field("uiLevel", &UIPlayer::uiLevel);
  schema.Field("uiIcon", &UIPlayer::uiIcon);
  schema.Field("uiFrame", &UIPlayer::uiFrame);
  schema.Field("uiTitle", &UIPlayer::uiTitle);
  schema.Field("uiMainCharacter", &UIPlayer::uiMainCharacter);
  schema.Field("uiPlayerList", &UIPlayer::uiPlayerList);
  schema.Field("textArenaScore", &UIPlayer::textArenaScore);
  schema.Field("uiArenaRank", &UIPlayer::uiArenaRank);
  schema.Field("memberObjects", &UIPlayer::memberObjects);
  schema.Field("managerObjects", &UIPlayer::managerObjects);
  schema.Field("ownerObjects", &UIPlayer::ownerObjects);
#define VORNIC_DESCRIBE_ACTION(Name, Click)                               \
  schema.Field("button" #Name, &UIPlayer::button##Name);                  \
  schema.Field("event" #Name "Success", &UIPlayer::event##Name##Success); \
  schema.Field("event" #Name "Fail", &UIPlayer::event##Name##Fail);       \
  schema.Operation("OnClick" #Click, &UIPlayer::OnClick##Click);
  // The pair FriendRequestDelete and RequestDelete yields buttonFriendRequestDelete but
  // OnClickRequestDelete, which is why the list carries two names for an action.
  VORNIC_PLAYER_ACTIONS(VORNIC_DESCRIBE_ACTION)
#undef VORNIC_DESCRIBE_ACTION
}

void UIPlayer::SetupInfo(const Player::Ptr& shown) {
  // Null stands for an empty card: a blank player overwrites what was shown of the one before.
  // Clear relies on this.
  const Player::Ptr player = shown ? shown : std::make_shared<Player>();
  SetText(textProfileName, player->profileName);
  ShowLevel(uiLevel, *player);
  if (uiIcon) uiIcon->SetPlayer(player);
  if (uiFrame) uiFrame->SetPlayer(player);
  if (uiTitle) uiTitle->SetPlayer(player);
  if (uiMainCharacter) uiMainCharacter->data = MainCharacterOf(*player);
  SetText(textArenaScore, FormatN0(player->arenaScore));
  if (uiArenaRank) uiArenaRank->SetData(player->ArenaRank());
}

void UIPlayer::UpdateData() {
  SetupInfo(data);
  const auto offer = [this](Button* button, void (UIPlayer::*action)()) {
    SetOnClick(button, this, action);
    // An empty card has nobody to act on, so its buttons go out of sight until a record comes.
    if (button) button->GetNode().SetActive(!IsEmpty());
  };
#define VORNIC_OFFER_ACTION(Name, Click) offer(button##Name, &UIPlayer::OnClick##Click);
  VORNIC_PLAYER_ACTIONS(VORNIC_OFFER_ACTION)
#undef VORNIC_OFFER_ACTION
  UpdateState();
}

void UIPlayer::UpdateState() {
  // All go off first, since one object may belong to several groups.
  for (const auto* group : {&memberObjects, &managerObjects, &ownerObjects}) SetActive(*group, false);
  if (IsEmpty()) return;
  if (data->clanRole == Player::kClanMember) SetActive(memberObjects, true);
  // With an object in both the manager and the owner group, a manager's card switches it on here
  // and the next line leaves it on. A role outside these three shows no group.
  if (data->clanRole == Player::kClanManager) SetActive(managerObjects, true);
  if (data->clanRole == Player::kClanLeader) SetActive(ownerObjects, true);
}

void UIPlayer::OnClickFriendRequest() {
  Run(*this, {.operation = &BaseGameService::FriendRequest,
              .eventSuccess = &UIPlayer::eventFriendRequestSuccess,
              .eventFail = &UIPlayer::eventFriendRequestFail,
              .endsRelation = false});
}

void UIPlayer::OnClickFriendAccept() {
  Run(*this, {.operation = &BaseGameService::FriendAccept,
              .eventSuccess = &UIPlayer::eventFriendAcceptSuccess,
              .eventFail = &UIPlayer::eventFriendAcceptFail});
}

void UIPlayer::OnClickFriendDecline() {
  Run(*this, {.operation = &BaseGameService::FriendDecline,
              .eventSuccess = &UIPlayer::eventFriendDeclineSuccess,
              .eventFail = &UIPlayer::eventFriendDeclineFail});
}

void UIPlayer::OnClickFriendDelete() {
  Run(*this, {.operation = &BaseGameService::FriendDelete,
              .eventSuccess = &UIPlayer::eventFriendDeleteSuccess,
              .eventFail = &UIPlayer::eventFriendDeleteFail,
              .titleKey = GameText::WARN_TITLE_DELETE_FRIEND,
              .descriptionKey = GameText::WARN_DESCRIPTION_DELETE_FRIEND});
}

void UIPlayer::OnClickRequestDelete() {
  Run(*this, {.operation = &BaseGameService::FriendRequestDelete,
              .eventSuccess = &UIPlayer::eventFriendRequestDeleteSuccess,
              .eventFail = &UIPlayer::eventFriendRequestDeleteFail,
              .titleKey = GameText::WARN_TITLE_DELETE_REQUEST,
              .descriptionKey = GameText::WARN_DESCRIPTION_DELETE_REQUEST});
}

void UIPlayer::OnClickClanJoinAccept() {
  Run(*this, {.operation = &BaseGameService::ClanJoinAccept,
              .eventSuccess = &UIPlayer::eventClanJoinAcceptSuccess,
              .eventFail = &UIPlayer::eventClanJoinAcceptFail});
}

void UIPlayer::OnClickClanJoinDecline() {
  Run(*this, {.operation = &BaseGameService::ClanJoinDecline,
              .eventSuccess = &UIPlayer::eventClanJoinDeclineSuccess,
              .eventFail = &UIPlayer::eventClanJoinDeclineFail});
}

void UIPlayer::OnClickClanMemberDelete() {
  Run(*this, {.operation = &BaseGameService::ClanMemberDelete,
              .eventSuccess = &UIPlayer::eventClanMemberDeleteSuccess,
              .eventFail = &UIPlayer::eventClanMemberDeleteFail,
              .titleKey = GameText::WARN_TITLE_DELETE_CLAN_MEMBER,
              .descriptionKey = GameText::WARN_DESCRIPTION_DELETE_CLAN_MEMBER});
}

// The new leader stays in the member list, hence no removal. TakeRole also makes the viewer a
// member at once, without waiting for the clan to be loaded again.
void UIPlayer::OnClickClanOwnerTransfer() {
  Run(*this, {.operation = &BaseGameService::ClanOwnerTransfer,
              .eventSuccess = &UIPlayer::eventClanOwnerTransferSuccess,
              .eventFail = &UIPlayer::eventClanOwnerTransferFail,
              .titleKey = GameText::WARN_TITLE_CLAN_OWNER_TRANSFER,
              .descriptionKey = GameText::WARN_DESCRIPTION_CLAN_OWNER_TRANSFER,
              .endsRelation = false,
              .newRole = Player::kClanLeader});
}

// The role stands here twice: SetRole sends it to the service, and newRole writes it to the record
// after success. The two have to agree.
void UIPlayer::OnClickClanSetRoleToMember() {
  Run(*this, {.operation = SetRole(Player::kClanMember),
              .eventSuccess = &UIPlayer::eventClanSetRoleToMemberSuccess,
              .eventFail = &UIPlayer::eventClanSetRoleToMemberFail,
              .titleKey = GameText::WARN_TITLE_CLAN_SET_ROLE_TO_MEMBER,
              .descriptionKey = GameText::WARN_DESCRIPTION_CLAN_SET_ROLE_TO_MEMBER,
              .endsRelation = false,
              .newRole = Player::kClanMember});
}

void UIPlayer::OnClickClanSetRoleToManager() {
  Run(*this, {.operation = SetRole(Player::kClanManager),
              .eventSuccess = &UIPlayer::eventClanSetRoleToManagerSuccess,
              .eventFail = &UIPlayer::eventClanSetRoleToManagerFail,
              .titleKey = GameText::WARN_TITLE_CLAN_SET_ROLE_TO_MANAGER,
              .descriptionKey = GameText::WARN_DESCRIPTION_CLAN_SET_ROLE_TO_MANAGER,
              .endsRelation = false,
              .newRole = Player::kClanManager});
}

}  // namespace vornic
