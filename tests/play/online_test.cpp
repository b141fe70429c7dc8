/*
 * Drives the game's screens while a second player, robin, sends requests to the same service, and
 * checks that what one side does reaches the other. The fixture supplies game, robin and service.
 * A login and its balance are carried over a restart, an arena duel is started twice with robin's
 * gear changed in between, and a crafted item must turn up in the collection without a new login.
 */
#include "data/game_database.h"
#include "data/player/player.h"
#include "support/game/battle_play.h"
#include "support/game/online_play_test.h"

namespace vornic {
namespace {

class Online : public OnlinePlayTest {};

TEST_F(Online, LoginIsRememberedOverARestartOfGameAndService) {
  const std::string id = Player::CurrentPlayerId();
  game.SetCurrency("GOLD", 77);
  // The service goes down and comes back before the game does, so the resumed login is answered by
  // a new process from what was stored.
  service.Stop();
  service.Start();
  game.RestartAndResume();
  EXPECT_EQ(Player::CurrentPlayerId(), id);
  EXPECT_EQ(game.TextOf("header/gold/amount"), "77");
  EXPECT_EQ(robin.FindUser("wren").list.at(0)->id, id);
  game.ExpectStoresMatchBackEnd();
}

TEST_F(Online, TheArenaOffersAnotherPlayerWhoIsFoughtWithTheirOwnHeroes) {
  const auto team = robin.GetArenaFormationCharactersAndEquipments(robin.id).characters;
  std::string sword;
  for (const auto& item : robin.GetItemList().list) {
    if (item->dataId == "wooden_sword") sword = item->id;
  }
  ASSERT_EQ(robin.EquipItem(team.at(0)->id, sword, "weapon").error, "");

  game.Tap("home/arena");
  game.WaitFor("opponents/" + robin.id);
  EXPECT_EQ(game.TextOf("opponents/" + robin.id + "/name"), "Robin");
  EXPECT_TRUE(game.IsShown("opponents/Fake_Bramble"));
  game.CheckScreen("arena_online");
  game.Tap("opponents/" + robin.id);
  game.Tap("team/start");
  game.WaitForScene("battle");
  game.WaitUntil([] { return Manager().ActiveCharacter(); }, "the first turn");

  std::vector<std::string> foes;
  for (const CharacterEntity* foe : Manager().teamBFormation->Members()) foes.push_back(foe->Item()->id);
  std::vector<std::string> robins;
  for (const auto& hero : team) robins.push_back(hero->id);
  // Vectors compare in order, so the places in the formation are checked as well as the heroes.
  EXPECT_EQ(foes, robins);
  EXPECT_EQ(Manager().teamBFormation->Members().front()->Item()->EquippedItems().Get("weapon")->id, sword);

  if (!Manager().IsAutoPlay()) game.Tap("auto");
  game.WaitFor("arenaPanel", kBattleSeconds);
  // The battle may go either way, so a win's gain and a loss's deduction both pass. Taking the
  // whole score as the change relies on a start from 0.
  const int change = Player::CurrentPlayer()->arenaScore;
  EXPECT_THAT(change, testing::AnyOf(GameInstance::GameDatabase()->arenaWinScoreIncrease,
                                     -GameInstance::GameDatabase()->arenaLoseScoreDecrease));
  EXPECT_EQ(robin.GetArenaOpponentList().list.at(0)->arenaScore, change);

  // The next duel finds the sword taken off.
  game.Tap("arenaPanel/home");
  game.WaitForScene("manage");
  CloseDailyGifts();
  // The sword comes off while the game keeps running, so foes remembered from the first duel would
  // still carry it and fail the last check.
  robin.UnEquipItem(sword);
  game.Tap("home/arena");
  game.Tap("opponents/" + robin.id);
  game.Tap("team/start");
  game.WaitForScene("battle");
  EXPECT_EQ(Manager().teamBFormation->Members().front()->Item()->EquippedItems().Get("weapon"), nullptr);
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
