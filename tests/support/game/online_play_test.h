#pragma once

#include <string>

#include "app/game_instance.h"
#include "data/player/player.h"
#include "support/game/play_test.h"
#include "support/online/remote_player.h"
#include "support/online/service_process.h"

namespace vornic {

/// The game's way to that service. Whatever it sends in one frame is answered in the next, however long that takes.
inline WebBackEnd Through(ServiceProcess& service) {
  return {service.Url(), service.SavePath(), [&service] { service.AwaitAnswers(); }};
}

/// The new guest "Wren" stands in the manage scene, online at a real service where "Robin" plays too.
class OnlinePlayTest : public testing::Test {
 protected:
  /// The calendar of daily gifts opens at every start of the manage scene; unless kept, the first one is closed.
  explicit OnlinePlayTest(bool keepDailyGifts = false) {
    game.LogInAsGuest();
    if (!keepDailyGifts) CloseDailyGifts();
  }

  void CloseDailyGifts() {
    game.WaitFor("calendar");
    game.Tap("calendar/close");
    game.WaitUntilGone("calendar");
  }

  /// Robin's clan, which Wren has joined while the game knew nothing of it.
  std::string JoinRobinsClan() {
    std::string clanId = robin.CreateClan("Owls").clan->id;
    bool asked = false;
    GameInstance::GameService()->ClanJoinRequest(clanId, [&](const GameServiceResult&) { asked = true; });
    game.WaitUntil([&] { return asked; }, "the request to join");
    EXPECT_EQ(robin.ClanJoinAccept(Player::CurrentPlayerId()).error, "");
    return clanId;
  }

  ServiceProcess service;
  Game game{Through(service)};
  RemotePlayer robin{service, "Robin"};
};

}  // namespace vornic
