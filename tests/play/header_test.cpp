/*
 * Plays the game's header through simulated taps and checks the texts, gem and stamina amounts and
 * back-end calls that follow. Refilling for gems runs against the local back ends, while the cases
 * needing held or counted calls use a scripted service. Time is moved by hand through the wall
 * clock, and frames must run afterwards before the header shows the new amounts.
 */
#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/player/player.h"
#include "platform/ads/stand_in_ad_network.h"
#include "platform/core/wall_clock.h"
#include "screens/widgets/display_records.h"
#include "support/game/play_test.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

class Header : public LocalPlayTest {};
// A TEST_P body needs an instantiation with parameters to run, which this line gives the fixture.
VORNIC_ON_BOTH_BACK_ENDS(Header);

class ScriptedHeader : public PlayTest {};

TEST_P(Header, RefillsAStaminaForItsRisingPrice) {
  game.SetCurrency("GEM", 30);
  // Starting from 2 points and 30 gems, one refill adds 60 points for 20 gems, leaving 62 and 10.
  // The next one costs 40, so those 10 gems make it fail.
  game.SetStamina("STAGE_STAMINA", 2);
  game.Tap("header/stamina");
  EXPECT_EQ(game.TextOf("refillStamina/price"), "20");
  EXPECT_EQ(game.TextOf("refillStamina/points"), "60");
  game.CheckScreen("refill");

  game.Tap("refillStamina/refill");
  game.WaitUntilGone("refillStamina");
  EXPECT_EQ(game.TextOf("header/stamina"), "62");
  EXPECT_EQ(game.TextOf("header/gems"), "10");
  EXPECT_FALSE(game.IsShown("header/stamina/countDown"));

  game.Tap("header/stamina");
  EXPECT_EQ(game.TextOf("refillStamina/price"), "40");
  game.Tap("refillStamina/refill");
  game.ConfirmError(GameServiceErrorCode::NOT_ENOUGH_HARD_CURRENCY);
  // A refused purchase must leave the button usable, not stuck in its waiting state.
  EXPECT_TRUE(game.CanTap("refillStamina/refill"));
  game.Tap("refillStamina/close");
  game.ExpectStoresMatchBackEnd();
}

TEST_F(ScriptedHeader, CountsRecoveredPointsAndStartsTheNextPeriodAfresh) {
  const auto arena = PlayerStamina::ArenaStamina();
  // Of the 25 minutes, 20 give two points at ten minutes each. The remaining five are dropped, so
  // the countdown shows a full 10:00.
  arena->SetAmount(1, WallClock::UnixSeconds() - 25 * 60);
  game.RunFrames();
  EXPECT_THAT(game.TextsOf("header/arenaStamina"), testing::ElementsAre("3", "10:00"));
  EXPECT_EQ(arena->amount, 3);

  WallClock::Advance(75);
  game.RunFrames();
  // 75 seconds off ten minutes leaves 8:45.
  EXPECT_EQ(game.TextOf("header/arenaStamina/countDown"), "08:45");
  EXPECT_EQ(game.TextOf("header/player/name"), "Wren");
  game.CheckScreen("header");

  WallClock::Advance(24 * 3600);
  game.RunFrames(2);
  // Recovery stops at 5 however long the player was away, and a full gauge has no countdown.
  EXPECT_THAT(game.TextsOf("header/arenaStamina"), testing::ElementsAre("5"));
}

TEST_F(ScriptedHeader, SlowRefillIsBoughtOnceAndCountsAfterTheHeaderIsGone) {
  game.Script().Hold("RefillStamina");
  game.Tap("header/arenaStamina");
  game.Tap("refillArena/refill");
  // While the answer is held back the button is off, so a second tap cannot buy again.
  EXPECT_FALSE(game.CanTap("refillArena/refill"));

  // The answer arrives after the widget that asked for it is destroyed, so the new amount must
  // reach the player's record without it.
  game.Find("header").Destroy();
  game.RunFrames();
  game.Script().Release("RefillStamina");
  EXPECT_EQ(PlayerStamina::ArenaStamina()->amount, 10);
}

TEST_F(ScriptedHeader, OffersTheVideoOnlyWithAnAllowanceAndPaysOnceForIt) {
  EXPECT_FALSE(game.IsShown("header/gemAdv"));
  game.AllowGemVideos(5, 777);

  game.Tap("header/gemAdv");
  EXPECT_THAT(game.TextsOf("confirmDialog"), testing::Contains("看广告可获领取100钻石，是否观看？"));
  game.Confirm();
  game.WaitFor("adCard/completed", 20);
  game.Tap("adCard/close");
  // The header shows the scripted 777 and not a sum with the 100 named in the dialog.
  game.WaitUntil([&] { return game.TextOf("header/gems") == "777"; }, "the gems");
  EXPECT_EQ(game.TextOf("header/gemAdv"), "4");
  EXPECT_EQ(game.Script().CountCalls("PlayGemAdv"), 1);
  game.CheckScreen("header_video");
}

TEST_F(ScriptedHeader, AVideoAskedForBeforeTheFirstOneArrivesStillPlays) {
  // Slow enough that the video fetched a second after start-up is asked for while the player's play waits.
  game.Get<StandInAdNetwork>("adNetwork").loadSeconds = 3;
  game.AllowGemVideos(5, 777);
  game.Tap("header/gemAdv");
  game.Confirm();
  EXPECT_TRUE(game.IsShown("adWait"));
  game.WaitFor("adCard/completed", 20);
  game.Tap("adCard/close");
  game.WaitUntil([&] { return game.TextOf("header/gems") == "777"; }, "the gems");
  EXPECT_EQ(game.Script().CountCalls("PlayGemAdv"), 1);
}

TEST_F(ScriptedHeader, RewardDialogNamesEachItem) {
  const auto& items = GameInstance::GameDatabase()->Items;
  GameInstance::Singleton()->ShowRewardItemsDialog(
      ItemsToShow({{items.At("brine"), 1}, {items.At("dawn_blade"), 1}, {items.At("timber"), 12}}));
  game.RunFrames(2);
  EXPECT_THAT(game.TextsOf("rewardDialog"), testing::IsSupersetOf({"Captain Brine", "Timber", "×12"}));
  game.CheckScreen("reward_dialog");
  game.Tap("rewardDialog/ok");
  EXPECT_FALSE(game.IsShown("rewardDialog"));
}

}  // namespace
}  // namespace vornic
