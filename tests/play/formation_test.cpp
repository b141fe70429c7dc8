/*
 * Drives the team editor by taps and compares its five places with the home screen's camp team,
 * the shown power and the stored records. A change takes two steps, picking a hero and then
 * tapping a place, and a place tapped without a pick is emptied. The helpers name heroes by data
 * id and look up the owned record, whose id names the row. One group of tests runs on both back
 * ends, while the others write records directly or script refusals to see what the editor does
 * with them.
 */
#include "battle/game_play_formation.h"
#include "data/player/player.h"
#include "data/player/player_formation.h"
#include "platform/core/number_text.h"
#include "screens/items/ui_item.h"
#include "support/game/play_test.h"
#include "support/game/player_stores.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using testing::ElementsAre;

void Pick(Game& game, const std::string& dataId) { game.Tap("heroes/" + Owned(dataId)->id); }

void TapPlace(Game& game, int position) { game.Tap(Fill("places/place{0}/slot", position)); }

// Reads the five places from left to right as data ids, with an empty string for a place without a
// hero, so the result has five entries whatever the team.
std::vector<std::string> EditedTeam(Game& game) {
  std::vector<std::string> team;
  for (int position = 0; position < 5; ++position) {
    const auto& hero = game.Get<UIItem>(Fill("places/place{0}", position)).data;
    team.push_back(hero ? hero->dataId : "");
  }
  return team;
}

size_t HeroesAtHome(Game& game) { return game.Get<GamePlayFormation>("campTeam").Characters().size(); }

class Formations : public LocalPlayTest {};
VORNIC_ON_BOTH_BACK_ENDS(Formations);

TEST_P(Formations, AreRearrangedSwitchedAndKept) {
  EXPECT_EQ(HeroesAtHome(game), 4U);
  game.Tap("home/team");
  EXPECT_THAT(EditedTeam(game), ElementsAre("pip", "burdock", "tinder", "marlo", ""));
  Pick(game, "nettle");
  EXPECT_TRUE(game.IsShown("guide"));
  game.CheckScreen("team");
  TapPlace(game, 4);
  EXPECT_FALSE(game.IsShown("guide"));
  // The pick was used up by the placement in place 4. This tap therefore has no hero to place and
  // takes burdock out of place 1.
  TapPlace(game, 1);
  EXPECT_THAT(EditedTeam(game), ElementsAre("pip", "", "tinder", "marlo", "nettle"));

  // Changing the tab also changes which formation is in use, so the camp team at home empties at
  // once along with the editor.
  game.Tap("STAGE_FORMATION_B");
  EXPECT_EQ(HeroesAtHome(game), 0U);
  Pick(game, "pip");
  TapPlace(game, 2);
  Pick(game, "marlo");
  TapPlace(game, 0);
  EXPECT_EQ(game.TextOf("formation/power"), FormatN0(Owned("pip")->BattlePoint() + Owned("marlo")->BattlePoint()));

  // Both the contents of the formations and the choice of B must survive the restart: the camp
  // shows B's two heroes before the editor is opened.
  game.RestartAndResume();
  EXPECT_EQ(HeroesAtHome(game), 2U);
  game.Tap("home/team");
  EXPECT_THAT(EditedTeam(game), ElementsAre("marlo", "", "pip", "", ""));
  game.Tap("STAGE_FORMATION_A");
  EXPECT_THAT(EditedTeam(game), ElementsAre("pip", "", "tinder", "marlo", "nettle"));
}

class FormationEditor : public PlayTest {};

TEST_F(FormationEditor, APickFollowsATabChangeAndEndsWithTheScreen) {
  game.Tap("home/team");
  Pick(game, "nettle");
  game.Tap("STAGE_FORMATION_B");
  EXPECT_TRUE(game.IsShown("guide"));
  game.Tap("back");
  game.Tap("home/team");
  EXPECT_FALSE(game.IsShown("guide"));
  game.Tap("STAGE_FORMATION_A");
  EXPECT_FALSE(game.IsShown("guide"));
  // Place 4 is empty and the pick ended with the screen, so there is nothing to place or remove
  // and no call may be sent.
  TapPlace(game, 4);
  EXPECT_EQ(game.Script().CountCalls("SetFormation"), 0);
}

TEST_F(FormationEditor, ReopensOnTheRecordsAsTheyAreNow) {
  game.Tap("home/team");
  const std::string powerBefore = game.TextOf("formation/power");
  game.Tap("back");

  // The hero is changed on a clone, which then replaces the stored record under the same id. An
  // editor still holding the old object would fail the comparison with "grown" below.
  const auto grown = Owned("pip")->Clone();
  grown->SetExp(5000);
  PlayerItem::SetData(grown);
  // A second copy goes in under another id and another player. The editor must not offer it,
  // although it sits in the same store.
  const auto opponentsHero = grown->Clone();
  opponentsHero->id = "borrowed";
  opponentsHero->playerId = "rival";
  PlayerItem::SetData(opponentsHero);

  game.Tap("home/team");
  EXPECT_EQ(game.Get<UIItem>("places/place0").data, grown);
  EXPECT_NE(game.TextOf("formation/power"), powerBefore);
  EXPECT_FALSE(game.IsShown("borrowed"));
  EXPECT_FALSE(game.IsShown(Owned("wooden_sword")->id));
}

TEST_F(FormationEditor, ASwitchShowsTheOtherFormationAsItIsNow) {
  game.Tap("home/team");
  // The editor is opened and closed once before the record is written, so the second opening has
  // to read the formation again and cannot rely on what it showed first.
  game.Tap("back");
  auto slot = std::make_shared<PlayerFormation>();
  slot->playerId = Player::CurrentPlayerId();
  slot->dataId = "STAGE_FORMATION_B";
  slot->position = 3;
  slot->itemId = Owned("nettle")->id;
  PlayerFormation::SetData(slot);

  game.Tap("home/team");
  game.Tap("STAGE_FORMATION_B");
  EXPECT_THAT(EditedTeam(game), ElementsAre("", "", "", "nettle", ""));
  EXPECT_EQ(game.TextOf("formation/power"), FormatN0(Owned("nettle")->BattlePoint()));
}

TEST_F(FormationEditor, ARefusedPlacementIsReportedAndChangesNothing) {
  game.Script().Fail("SetFormation", "ERROR_UNKNOW");
  game.Tap("home/team");
  Pick(game, "nettle");
  TapPlace(game, 0);
  game.ConfirmError("ERROR_UNKNOW");
  // Place 0 still holds pip after the refusal, so the editor does not keep a change the service
  // turned down.
  EXPECT_EQ(EditedTeam(game).front(), "pip");
}

}  // namespace
}  // namespace vornic
