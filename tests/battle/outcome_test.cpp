/*
 * Follows battles from the start request to the finish report and the way out, with a back end
 * that refuses, delays or answers calls. Holding a call freezes the moment between request and
 * answer, in which a second request or a scene change is tried. In a report, the first number is 2
 * for a win and 1 for a loss or a give-up; then come the damage dealt by the heroes and the number
 * of dead heroes.
 */
#include "battle/battlefield.h"
#include "data/player/player_currency.h"
#include "platform/content/scenes.h"
#include "screens/social/ui_player.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Outcome : public BattleTest {
 protected:
  /// Stops at the start of the delay before the report.
  void Win() {
    Fight({Swift(100)}, {{{}}});
    Act(CharacterEntity::ACTION_ATTACK, Foe());
  }
  void Lose() {
    // The foe acts first and its 100 takes all of the hero's hit points. Nothing is reported at
    // this point, as a revive can still follow.
    Fight({{}}, {{Swift(100)}});
    game.WaitFor("losePanel");
  }
  void ExpectManageScene() {
    game.RunFrames();
    EXPECT_EQ(Scenes::ActiveName(), "manage");
  }
  Player::Ptr MakeHelper() {
    auto helper = std::make_shared<Player>();
    helper->SetId("bob");
    helper->SetMainCharacter(Define({})->Id());
    return helper;
  }

  const std::string won = R"(FinishStage "session", 2, 100, 0)";
  const std::string givenUp = R"(FinishStage "session", 1, 100, 0)";
};

TEST_F(Outcome, AStartNeedsATeamAndADoubleTapStartsOnce) {
  const Stage* stage = &SetWaves({{{}}});
  BattleContext::StartStage(stage, nullptr);
  EXPECT_EQ(script.CountCalls("StartStage"), 0);

  SetHeroes({{}});
  script.Hold("StartStage");
  // Of these three starts the first wins: the duel comes while its answer is held, and the last
  // one comes after the answer but before a frame has run.
  BattleContext::StartStage(stage, nullptr);
  BattleContext::StartDuel("rival");
  script.Release("StartStage");
  BattleContext::StartStage(stage, nullptr);
  EXPECT_EQ(script.CountCalls("StartStage") + script.CountCalls("StartDuel"), 1);
  EXPECT_EQ(BattleContext::BattleType(), EBattleType::Stage);
}

TEST_F(Outcome, AfterARefusedNextStageRestartRepeatsTheStageThatWasWonWithItsHelper) {
  SetHeroes({Swift(100)});
  BattleContext::StartStage(&SetWaves({{{}}}), MakeHelper());
  game.RunFrames();
  WaitForChoice();
  // The helper stands at position 5. Its death is the 1 at the end of the report.
  Hero(5).SetHp(0);
  Act(CharacterEntity::ACTION_ATTACK, Foe());
  game.WaitFor("friendCard");
  EXPECT_THAT(Reports(), ElementsAre(R"(FinishStage "session", 2, 100, 1)"));
  EXPECT_FALSE(game.IsShown("winPanel"));
  game.Get<UIPlayer>("friendCard").eventFriendRequestSuccess.Raise();
  EXPECT_TRUE(game.IsShown("winPanel"));

  script.Fail("StartStage", "ERROR_NOT_ENOUGH_STAGE_STAMINA");
  // A refused start must not replace what Restart remembers, or the last call would name the
  // second stage and no helper.
  BattleContext::StartStage(&Asset<Stage>("second"), nullptr);
  ConfirmError("ERROR_NOT_ENOUGH_STAGE_STAMINA");
  script.Restore("StartStage");
  Manager().Restart();
  EXPECT_EQ(script.calls.back(), R"(StartStage("ann", "", "first", "bob"))");
  EXPECT_EQ(BattleContext::TotalDamage(), 0);
}

TEST_F(Outcome, AFailedReportIsSentAgainUnlessItsSessionIsGone) {
  script.Fail("FinishStage", "ERROR_NETWORK");
  Win();
  game.WaitFor("messageDialog");
  // Set before the confirmation, because that sends the report again. With the session gone there
  // is no third try: the second confirmation leaves the battle.
  script.Fail("FinishStage", "ERROR_INVALID_BATTLE_SESSION");
  ConfirmError("ERROR_NETWORK");
  ConfirmError("ERROR_INVALID_BATTLE_SESSION");
  ExpectManageScene();
  EXPECT_THAT(Reports(), ElementsAre(won, won));
  EXPECT_EQ(script.CountCalls("GetItemList"), 1);
}

TEST_F(Outcome, ALostDuelIsReportedByItselfAndCannotBeRevivedOrRestarted) {
  SetHeroes({{}});
  script.Fail("FinishDuel", "ERROR_NETWORK");
  StartDuel({Swift(100)});
  // Neither has an effect in a duel: no call goes out for them, and the loss is still reported.
  Manager().Revive();
  Manager().Restart();
  game.WaitFor("messageDialog");
  script.Restore("FinishDuel");
  ConfirmError("ERROR_NETWORK");
  EXPECT_TRUE(game.IsShown("arenaPanel"));
  EXPECT_THAT(Reports(), ElementsAre(R"(FinishDuel "duel", 1, 0, 1)", R"(FinishDuel "duel", 1, 0, 1)"));
  EXPECT_EQ(script.CountCalls("ReviveCharacters") + script.CountCalls("StartStage"), 0);
}

TEST_F(Outcome, AReviveIsPaidForAndTheSameBattleGoesOn) {
  Lose();
  bool isAskedAgain = false;
  script.Fail("ReviveCharacters", "ERROR_NOT_ENOUGH_HARD_CURRENCY");
  // The callback runs once the refusal has been confirmed, so that the choice can be offered
  // again.
  Manager().Revive([&] { isAskedAgain = true; });
  ConfirmError("ERROR_NOT_ENOUGH_HARD_CURRENCY");
  EXPECT_TRUE(isAskedAgain);

  const auto gems = std::make_shared<PlayerCurrency>();
  gems->SetPlayerId("ann");
  gems->SetDataId("GEM");
  script.Answer("ReviveCharacters", CurrencyResult{{}, {gems}});
  Manager().Revive();
  EXPECT_EQ(PlayerCurrency::TryGetData("GEM"), gems);
  EXPECT_THAT(HeroHps(), ElementsAre(100));
  EXPECT_FALSE(Manager().IsEnding());
  EXPECT_NE(Manager().ActiveCharacter(), nullptr);
  EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(Outcome, AGiveUpDuringTheWinDelayIsTheOnlyReport) {
  Win();
  script.Hold("FinishStage");
  script.Hold("GetItemList");
  // The second give-up meets the held report of the first and sends nothing. The time that follows
  // outlasts the win delay, and the restart below comes while the item list is still awaited.
  Manager().Giveup();
  Manager().Giveup();
  game.RunSeconds(1);
  script.Release("FinishStage");
  game.RunSeconds(1);
  Manager().Restart();
  EXPECT_FALSE(game.IsShown("winPanel"));
  script.Release("GetItemList");
  ExpectManageScene();
  EXPECT_THAT(Reports(), ElementsAre(givenUp));
  EXPECT_EQ(script.CountCalls("StartStage"), 1);
}

TEST_F(Outcome, ARestartDuringTheWinDelayReportsNothingUnlessItIsRefused) {
  for (const bool isRefused : {false, true}) {
    Win();
    // Comes after Win, which needs a start of its own. The hold keeps the refusal back until the
    // release; then the win is reported after all.
    if (isRefused) script.Fail("StartStage", "ERROR_NETWORK");
    script.Hold("StartStage");
    Manager().Restart();
    game.RunSeconds(1);
    EXPECT_THAT(Reports(), IsEmpty());
    script.Release("StartStage");
    game.RunSeconds(1);
    EXPECT_EQ(Reports(), isRefused ? std::vector{won} : std::vector<std::string>());
  }
  ConfirmError("ERROR_NETWORK");
}

TEST_F(Outcome, ASettledBattleStaysSettledAndGivingUpOnlyLeaves) {
  Win();
  game.WaitFor("winPanel");
  script.Fail("StartStage", "ERROR_NETWORK");
  bool isAskedAgain = false;
  Manager().Restart([&] { isAskedAgain = true; });
  ConfirmError("ERROR_NETWORK");
  EXPECT_TRUE(isAskedAgain);
  Manager().WinGame();
  Manager().Giveup();
  ExpectManageScene();
  EXPECT_THAT(Reports(), ElementsAre(won));
}

TEST_F(Outcome, APendingGiveUpHoldsTurnsAndDamageUntilItFails) {
  Fight({Swift()}, {{{}}});
  script.Fail("FinishStage", "ERROR_NETWORK");
  script.Hold("FinishStage");
  Manager().SetIsAutoPlay(true);
  Manager().Giveup();
  game.RunSeconds(3);
  // The blow lands and takes 10, but it is not counted: the win after the failed give-up reports
  // 90 for a foe of 100. The turn does not pass, as the hero is still acting.
  EXPECT_EQ(Foe().Hp(), 90);
  EXPECT_EQ(BattleContext::TotalDamage(), 0);
  EXPECT_TRUE(Hero().IsDoingAction());

  script.Release("FinishStage");
  script.Restore("FinishStage");
  ConfirmError("ERROR_NETWORK");
  game.WaitFor("winPanel");
  EXPECT_THAT(Reports(), ElementsAre(R"(FinishStage "session", 1, 0, 0)", R"(FinishStage "session", 2, 90, 0)"));
}

TEST_F(Outcome, AnAnswerThatOutlivesTheSceneStillReachesTheStores) {
  FinishStageResult result;
  // A clone, so that the 40 can reach the current player only through the answer, which arrives
  // when the battle scene is gone.
  result.player = Player::CurrentPlayer()->Clone();
  result.player->SetExp(40);
  script.Answer("FinishStage", result);
  script.Hold("FinishStage");
  Win();
  game.RunSeconds(1);
  ASSERT_THAT(Reports(), SizeIs(1));
  Scenes::Load("manage");
  ExpectManageScene();
  script.Release("FinishStage");
  EXPECT_EQ(Player::CurrentPlayer()->Exp(), 40);
}

}  // namespace
}  // namespace vornic
