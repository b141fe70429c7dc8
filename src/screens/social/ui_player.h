#pragma once

#include <vector>

#include "data/player/player.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_data_item.h"

/// What a card can do to the player it shows: the name in its button and events, and the name in its click handler.
#define VORNIC_PLAYER_ACTIONS(ACTION)              \
  ACTION(FriendRequest, FriendRequest)             \
  ACTION(FriendAccept, FriendAccept)               \
  ACTION(FriendDecline, FriendDecline)             \
  ACTION(FriendDelete, FriendDelete)               \
  ACTION(FriendRequestDelete, RequestDelete)       \
  ACTION(ClanJoinAccept, ClanJoinAccept)           \
  ACTION(ClanJoinDecline, ClanJoinDecline)         \
  ACTION(ClanMemberDelete, ClanMemberDelete)       \
  ACTION(ClanOwnerTransfer, ClanOwnerTransfer)     \
  ACTION(ClanSetRoleToMember, ClanSetRoleToMember) \
  ACTION(ClanSetRoleToManager, ClanSetRoleToManager)

namespace vornic {

class UIArenaRank;
class UIItem;
class UILevel;
class UIPlayerFrame;
class UIPlayerIcon;
class UIPlayerList;
class UIPlayerTitle;

/// Shows any player, and offers those friend and clan actions for which its template has a button.
class UIPlayer : public UIDataItemOf<Player::Ptr> {
 public:
  Handle<Text> textProfileName;
  Handle<UILevel> uiLevel;
  Handle<UIPlayerIcon> uiIcon;
  Handle<UIPlayerFrame> uiFrame;
  Handle<UIPlayerTitle> uiTitle;
  Handle<UIItem> uiMainCharacter;
  /// The list that holds the card, from which an action that ends the relation removes it.
  Handle<UIPlayerList> uiPlayerList;
  Handle<Text> textArenaScore;
  Handle<UIArenaRank> uiArenaRank;
  // One group is shown, by the clan role of the shown player.
  std::vector<Handle<Node>> memberObjects;
  std::vector<Handle<Node>> managerObjects;
  std::vector<Handle<Node>> ownerObjects;

  // As in `buttonFriendAccept`, `eventFriendAcceptSuccess`, `eventFriendAcceptFail` and `OnClickFriendAccept()`.
#define VORNIC_DECLARE_ACTION(Name, Click) \
  Handle<Button> button##Name;             \
  Event<> event##Name##Success;            \
  Event<> event##Name##Fail;               \
  void OnClick##Click();
  VORNIC_PLAYER_ACTIONS(VORNIC_DECLARE_ACTION)
#undef VORNIC_DECLARE_ACTION

  static void Describe(Schema<UIPlayer>& schema);

  void SetupInfo(const Player::Ptr& shown);
  void UpdateData() override;
  void Clear() override { SetupInfo(nullptr); }
  bool IsEmpty() const override { return !data || data->id.empty(); }
  /// Shows the group of the player's clan role.
  void UpdateState();
};

}  // namespace vornic
