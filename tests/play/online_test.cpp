#include "data/player/player.h"
#include "support/game/online_play_test.h"

namespace vornic {
namespace {

class Online : public OnlinePlayTest {};

TEST_F(Online, LoginIsRememberedOverARestartOfGameAndService) {
  const std::string id = Player::CurrentPlayerId();
  game.SetCurrency("GOLD", 77);
  service.Stop();
  service.Start();
  game.RestartAndResume();
  EXPECT_EQ(Player::CurrentPlayerId(), id);
  EXPECT_EQ(game.TextOf("header/gold/amount"), "77");
  EXPECT_EQ(robin.FindUser("wren").list.at(0)->id, id);
  game.ExpectStoresMatchBackEnd();
}

TEST_F(Online, TheCollectionShowsWhatWasMadeInThisSession) {
  game.Tap("home/craft");
  game.Tap("craft_hunter_bow/make");
  game.WaitFor("rewardDialog");
  game.Tap("rewardDialog/ok");
  game.Tap("back");
  game.Tap("home/collection");
  game.WaitUntil([&] { return !game.IsShown("entries/hunter_bow/locked"); }, "the bow to be found");
}

}  // namespace
}  // namespace vornic
