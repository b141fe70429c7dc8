#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/social/ui_player_list.h"

namespace vornic {

void RegisterSocialScreenTypes() {
  RegisterType<UIArenaOpponentList>("UIArenaOpponentList");
  RegisterType<UIFindFriendList>("UIFindFriendList");
  RegisterType<UIFriendList>("UIFriendList");
  RegisterType<UIFriendRequestList>("UIFriendRequestList");
  RegisterType<UIHelperList>("UIHelperList");
  RegisterType<UIPendingRequestList>("UIPendingRequestList");
  RegisterType<UIPlayer>("UIPlayer");
  RegisterType<UIPlayerList>("UIPlayerList");
}

}  // namespace vornic
