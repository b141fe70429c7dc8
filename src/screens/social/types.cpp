/*
 * Registers the widget types for chat, clans, donations, mail and player lists, each under a text
 * spelled like its class. The calls stand in alphabetical order and none uses the result of
 * another, so a new type can be slotted in by name.
 */
#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/social/ui_chat.h"
#include "screens/social/ui_clan_donation.h"
#include "screens/social/ui_clan_list.h"
#include "screens/social/ui_clan_manager.h"
#include "screens/social/ui_mail.h"
#include "screens/social/ui_player_list.h"

namespace vornic {

// The class and its text are given separately and the compiler checks only the class: a misspelled
// text still builds, but registers the type under the wrong name. A renamed class therefore needs
// a look at both.
void RegisterSocialScreenTypes() {
  RegisterType<UIArenaOpponentList>("UIArenaOpponentList");
  RegisterType<UIChat>("UIChat");
  RegisterType<UIChatList>("UIChatList");
  RegisterType<UIChatManager>("UIChatManager");
  RegisterType<UIClan>("UIClan");
  RegisterType<UIClanDonation>("UIClanDonation");
  RegisterType<UIClanDonationList>("UIClanDonationList");
  RegisterType<UIClanJoinPendingRequestList>("UIClanJoinPendingRequestList");
  RegisterType<UIClanJoinRequestList>("UIClanJoinRequestList");
  RegisterType<UIClanList>("UIClanList");
  RegisterType<UIClanManager>("UIClanManager");
  RegisterType<UIClanMemberList>("UIClanMemberList");
  RegisterType<UICreateClan>("UICreateClan");
  RegisterType<UIFindClanList>("UIFindClanList");
  RegisterType<UIFindFriendList>("UIFindFriendList");
  RegisterType<UIFriendList>("UIFriendList");
  RegisterType<UIFriendRequestList>("UIFriendRequestList");
  RegisterType<UIHelperList>("UIHelperList");
  RegisterType<UIMail>("UIMail");
  RegisterType<UIMailList>("UIMailList");
  RegisterType<UIMailsCount>("UIMailsCount");
  RegisterType<UIPendingRequestList>("UIPendingRequestList");
  RegisterType<UIPlayer>("UIPlayer");
  RegisterType<UIPlayerList>("UIPlayerList");
}

}  // namespace vornic
