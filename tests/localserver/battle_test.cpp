/*
 * Checks battles on the local server and what follows from them: rewards, ratings, sessions,
 * opening times, stamina, arena ranks and achievements. Each test first changes the game data or
 * the clock, then plays through Win or a start and finish pair, where the session from the start
 * has to be handed to the finish. The expected amounts are running totals, so they depend on the
 * order of the battles before them. Time moves when a test moves WallClock.
 */
#include "data/item.h"
#include "data/stage.h"
#include "local_server.h"
#include "platform/core/random.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kDay = 86400;

TEST_P(LocalServer, AFirstWinPaysBothRewardsAndALaterOneOnlyTheUsual) {
  auto& meadow = Asset<Stage>("meadow");
  // The random source answers 0.5, which misses the sword's chance of 0.25 and just meets the
  // stone's 0.5. Rewards are listed by their index in the data, so the empty first entry is
  // skipped but counted.
  meadow.rewardItems = {{}, {&Asset<BaseItem>("sword"), 1, 0.25f}, {&Asset<BaseItem>("stone"), 2, 0.5f}};
  meadow.firstClearRewardItems = {{}, {&Asset<BaseItem>("stone"), 1}};
  Random::SetSource([] { return 0.5; });

  const FinishStageResult first = Win("meadow", 1);
  EXPECT_TRUE(first.isFirstClear);
  EXPECT_EQ(first.player->exp, 50);
  EXPECT_EQ(Amounts(first.updateCurrencies), (Texts{"GOLD 1130", "GEM 53"}));
  EXPECT_EQ(Rewards(first.rewardItems), Texts{"2: stone 2"});
  EXPECT_EQ(Rewards(first.firstClearRewardItems), Texts{"1: stone 1"});
  // Each change has an entry with the amount after it: 4 stones become 6 by the usual reward and 7
  // by the first clear.
  EXPECT_EQ(Amounts(first.updateItems), (Texts{"knight 1", "mage 1", "stone 6", "stone 7"}));
  EXPECT_EQ(first.updateItems[0]->exp, 30);
  EXPECT_EQ(first.clearStage->bestRating, 2);

  const FinishStageResult worse = Win("meadow", 2);
  EXPECT_FALSE(worse.isFirstClear);
  // The usual win pays 40 experience and 30 gold. The first paid 10 and 100 more on top, and its 3
  // gems do not come again.
  EXPECT_EQ(worse.player->exp, 90);
  EXPECT_EQ(Amounts(worse.updateCurrencies), Texts{"GOLD 1160"});
  EXPECT_EQ(worse.clearStage->bestRating, 2);
  Win("meadow");
  EXPECT_EQ(ASK(GetClearStageList).list.at(0)->bestRating, 3);
}

TEST_P(LocalServer, AWinEarnsOneToThreeStars) {
  // The stars are 3 less the dead, held between 1 and 3. INT_MIN is there because subtracting it
  // from 3 would overflow.
  for (const auto& [dead, stars] : {std::pair{INT_MIN, 3}, {0, 3}, {1, 2}, {2, 1}, {INT_MAX, 1}}) {
    EXPECT_EQ(Win("meadow", dead).rating, stars) << dead;
  }
}

TEST_P(LocalServer, OnlyFilledSlotsShareTheExperience) {
  // The remaining hero gets all 60 instead of 30. A team without heroes must give 0 and not divide
  // by their number.
  ASK(SetFormation, "", "STAGE_FORMATION_A", 0);
  EXPECT_EQ(Win("meadow").rewardCharacterExp, 60);
  ASK(SelectFormation, "STAGE_FORMATION_B", EFormationType::Stage);
  EXPECT_EQ(Win("meadow").rewardCharacterExp, 0);
}

TEST_P(LocalServer, ASessionSettlesItsOwnBattleOnce) {
  const std::string abandoned = ASK(StartStage, "meadow", "").session;
  const std::string duel = ASK(StartDuel, "Fake_Rival").session;
  const std::string stage = ASK(StartStage, "meadow", "").session;
  const auto finishStage = [&](const std::string& session, EBattleResult result) {
    return ASK(FinishStage, session, result, 0, 0).error;
  };
  const auto finishDuel = [&](const std::string& session) {
    return ASK(FinishDuel, session, EBattleResult::Win, 0, 0).error;
  };
  const std::string invalid = "ERROR_INVALID_BATTLE_SESSION";

  // Starting a second stage ended the first one's session, but the duel in between did not touch
  // the stage's, nor the stage the duel's.
  EXPECT_EQ(finishStage(abandoned, EBattleResult::Win), invalid);
  EXPECT_EQ(finishStage(duel, EBattleResult::Win), invalid);
  EXPECT_EQ(finishDuel(stage), invalid);
  // A result of None leaves the session open, so the loss after it is still accepted. The loss
  // closes it, and a win can no longer follow.
  EXPECT_EQ(finishStage(stage, EBattleResult::None), "");
  EXPECT_EQ(finishStage(stage, EBattleResult::Lose), "");
  EXPECT_EQ(finishStage(stage, EBattleResult::Win), invalid);
  EXPECT_EQ(finishDuel(duel), "");
  EXPECT_EQ(finishDuel(duel), invalid);
  EXPECT_EQ(Balance("GOLD"), 1000);
}

TEST_P(LocalServer, RefusedStartLeavesTheRunningBattleFinishable) {
  Asset<Stage>("meadow").requireStamina = 10;
  const std::string stage = ASK(StartStage, "meadow", "").session;
  std::string duel;
  for (int i = 0; i < 3; ++i) duel = ASK(StartDuel, "Fake_Rival").session;

  // The stage took all ten stamina points and the duels used up the arena's. Unknown stages and
  // opponents are still reported as such, so they are checked before the stamina.
  EXPECT_EQ(ASK(StartStage, "meadow", "").error, "ERROR_NOT_ENOUGH_STAGE_STAMINA");
  EXPECT_EQ(ASK(StartStage, "nowhere", "").error, "ERROR_INVALID_STAGE_DATA");
  EXPECT_EQ(ASK(StartStage, "festival", "").error, "ERROR_INVALID_STAGE_NOT_AVAILABLE");
  EXPECT_EQ(ASK(StartDuel, "Fake_Rival").error, "ERROR_NOT_ENOUGH_ARENA_STAMINA");
  EXPECT_EQ(ASK(StartDuel, "Fake_Nobody").error, "ERROR_INVALID_PLAYER_DATA");
  EXPECT_EQ(ASK(FinishDuel, duel, EBattleResult::Win, 0, 0).error, "");

  database.Stages.Remove("meadow");
  // A win needs the stage's data for its rewards. Failing there keeps the session, and a loss can
  // still close it.
  EXPECT_EQ(ASK(FinishStage, stage, EBattleResult::Win, 0, 0).error, "ERROR_INVALID_STAGE_DATA");
  EXPECT_EQ(ASK(FinishStage, stage, EBattleResult::Lose, 0, 0).error, "");
}

TEST_P(LocalServer, StagesOpenByTheLocalClock) {
  // Answers the last open stage beyond the two that stay open here, or nothing. It also leaves the
  // clock at the asked time for the calls after it.
  const auto openAt = [&](int64_t secondsAfterLocalNoon) {
    WallClock::SetUtcOffset(5 * kHour);
    WallClock::Set(kNoon - 5 * kHour + secondsAfterLocalNoon);
    const Texts open = ASK(GetAvailableStageList).list;
    return open.size() > 2 ? open.back() : "";
  };
  // Seconds are counted from local noon. The vault is open from 10:00 up to but not including
  // 12:00, and not on the day before. The festival opens at the next midnight and closes at
  // midnight five days later.
  const std::pair<int, const char*> cases[] = {{-2 * kHour - 1, ""},
                                               {-2 * kHour, "vault"},
                                               {-1, "vault"},
                                               {0, ""},
                                               {-kDay - kHour, ""},
                                               {12 * kHour - 1, ""},
                                               {12 * kHour, "festival"},
                                               {5 * kDay + 12 * kHour - 1, "festival"},
                                               {5 * kDay + 12 * kHour, ""}};
  for (const auto& [time, stage] : cases) EXPECT_EQ(openAt(time), stage) << time;

  EXPECT_EQ(openAt(-kHour), "vault");
  EXPECT_EQ(ASK(StartStage, "vault", "").stamina->Id(), playerId + "_KEYS");
  Asset<Stage>("vault").availabilities[0].level = 1;
  EXPECT_EQ(openAt(-kHour), OnDocuments() ? "" : "vault");

  Asset<Stage>("festival").startMonth = Month::February;
  // There is no 39 February, and such a date must keep the festival closed rather than roll over
  // into March.
  Asset<Stage>("festival").startDay = 39;
  EXPECT_EQ(openAt(kDay), "");
}

TEST_P(LocalServer, StaminaComesBackInWholePoints) {
  Asset<Stage>("meadow").requireStamina = 5;
  const auto start = [&] { return ASK(StartStage, "meadow", "").stamina; };
  WallClock::Advance(kHour);
  EXPECT_EQ(start()->amount, 5) << "Time spent full earns nothing";

  WallClock::Advance(12 * kMinute);
  EXPECT_EQ(StageStamina(), 5);
  ASK(ValidateLoginToken, false);
  EXPECT_EQ(StageStamina(), 7);
  WallClock::Advance(4 * kMinute);
  // A point takes five minutes. The 12 minutes gave two points and dropped the rest; kept, those
  // two minutes and these four would have made another point, leaving 3.
  EXPECT_EQ(start()->amount, 2) << "The two minutes beyond the second point are gone";

  WallClock::Advance(10 * kMinute);
  EXPECT_EQ(start(), nullptr);
  EXPECT_EQ(StageStamina(), 2);
  WallClock::Advance(kMinute);
  // The four minutes before the last start still count, as spending from a stamina that is not
  // full does not restart the count. After 14 minutes 2 + 2 points are too few, and after 15
  // minutes 2 + 3 are enough.
  EXPECT_EQ(start()->amount, 0) << "Points that have come back can be spent without a login";

  WallClock::Set(kNoon);
  EXPECT_EQ(start(), nullptr);
  database.stageStamina.recoverUnit = StaminaUnit::Seconds;
  // These are 3221225472 seconds, too many for a signed 32-bit number, so the elapsed time has to
  // be counted in 64 bits and the points capped at ten.
  WallClock::Set(kNoon + (int64_t{3} << 30));
  EXPECT_EQ(start()->amount, 5);
  database.stageStamina.recoverDuration = -1;
  WallClock::Set(kNoon);
  EXPECT_EQ(start()->amount, 0);
}

TEST_P(LocalServer, AnOverfullStaminaCountsOnFromItsRefill) {
  Asset<Stage>("meadow").requireStamina = 7;
  // The refill adds ten points to a full ten. Both starts leave the count running, 20 to 13 to 6,
  // so a point comes five minutes after the refill and not five minutes after falling below ten.
  EXPECT_EQ(ASK(RefillStamina, "STAGE_STAMINA").stamina->amount, 20);
  WallClock::Advance(4 * kMinute);
  ASK(StartStage, "meadow", "");
  EXPECT_EQ(ASK(StartStage, "meadow", "").stamina->amount, 6);
  WallClock::Advance(kMinute);
  ASK(ValidateLoginToken, false);
  EXPECT_EQ(StageStamina(), 7);
}

TEST_P(LocalServer, RefillsCostMoreThroughTheUtcDay) {
  const std::string id = "STAGE_STAMINA";
  WallClock::SetUtcOffset(8 * kHour);
  ASK(StartStage, "forest", "");
  WallClock::Advance(11 * kMinute);
  const RefillStaminaResult first = ASK(RefillStamina, id);
  // The forest took 3 of the 10 points, 11 minutes gave back 2, and the refill adds 10 on top.
  EXPECT_EQ(first.stamina->amount, 7 + 2 + 10);
  EXPECT_EQ(first.currency->amount, 40);
  EXPECT_EQ(ASK(RefillStamina, id).currency->amount, 20);
  EXPECT_EQ(ASK(RefillStamina, id).currency->amount, 0);

  // Prices of 10, 20 and 20 have used up the 50 gems. The last price holds to the last second of
  // the UTC day, although local midnight passed eight hours earlier.
  WallClock::Set(kNoon + 12 * kHour - 1);
  EXPECT_EQ(ASK(GetRefillStaminaInfo, id).requireHardCurrency, 20);
  WallClock::Advance(1);
  const Texts before = Everything();
  EXPECT_EQ(ASK(GetRefillStaminaInfo, id).requireHardCurrency, 10);
  EXPECT_EQ(ASK(RefillStamina, id).error, "ERROR_NOT_ENOUGH_HARD_CURRENCY");
  EXPECT_EQ(ASK(RefillStamina, "KEYS").error, "ERROR_CANNOT_REFILL_STAMINA");
  EXPECT_EQ(ASK(RefillStamina, "MANA").error, "ERROR_INVALID_STAMINA_DATA");
  EXPECT_EQ(Everything(), before);
  SetBalance("GEM", 10);
  EXPECT_EQ(ASK(RefillStamina, id).stamina->refillCount, 1);
}

TEST_P(LocalServer, TheArenaPaysEachRankOnceOnLeavingIt) {
  database.fakePlayers[1].mainCharacter = nullptr;
  ASSERT_EQ(ASK(GetHelperList).list.size(), 1);
  EXPECT_EQ(Amounts(ASK(StartDuel, ASK(GetArenaOpponentList).list[0]->id).opponentCharacters),
            (Texts{"knight 1", "mage 1"}));
  const auto duel = [&](EBattleResult result) {
    WallClock::Advance(kHour);
    const std::string session = ASK(StartDuel, "Fake_Champion").session;
    return ASK(FinishDuel, session, result, 0, 0);
  };

  // A loss costs 5 and a win brings 10, so the score runs -5, 5, 15, 25. The rank is left on the
  // way to 25. Two losses lead back to 15, and the next win crosses the same border without a
  // second reward.
  EXPECT_EQ(duel(EBattleResult::Lose).player->arenaScore, -5);
  duel(EBattleResult::Win);
  EXPECT_TRUE(duel(EBattleResult::Win).updateCurrencies.empty());
  const FinishDuelResult rankUp = duel(EBattleResult::Win);
  EXPECT_EQ(Amounts(rankUp.updateCurrencies), (Texts{"GOLD 1100", "GEM 52"}));
  EXPECT_EQ(Rewards(rankUp.rewardItems), Texts{"0: potion 1"});
  EXPECT_EQ(rankUp.player->highestArenaRank, 1);

  duel(EBattleResult::Lose);
  EXPECT_EQ(duel(EBattleResult::Lose).updateScore, -5);
  const FinishDuelResult again = duel(EBattleResult::Win);
  EXPECT_EQ(again.player->arenaScore, 25);
  EXPECT_TRUE(again.updateCurrencies.empty());
  EXPECT_EQ(Progress("duelist"), 4);
}

TEST_P(LocalServer, AchievementsFollowTheirEvents) {
  auto& stages = Asset<Achievement>("trainer");
  auto& stars = Asset<Achievement>("duelist");
  stages.type = AchievementType::TotalClearStage;
  stars.type = AchievementType::TotalClearStageRating;
  Win("meadow", 2);
  Win("meadow", 1);
  Win("forest");
  // Three wins on two stages count 3 and 2. The stars add up the best rating of each stage, 2 for
  // the meadow and 3 for the forest.
  EXPECT_EQ((std::vector{Progress("first_win"), Progress("trainer"), Progress("duelist")}), (std::vector{3, 2, 5}));

  stages.type = AchievementType::CountUseHelper;
  stars.type = AchievementType::CountRevive;
  Asset<Stage>("meadow").requireStamina = 0;
  ASK(StartStage, "meadow", "");
  ASK(StartStage, "meadow", "Fake_Rival");
  SetBalance("GEM", 5);
  EXPECT_EQ(Amounts(ASK(ReviveCharacters).updateCurrencies), Texts{"GEM 0"});
  EXPECT_EQ(ASK(ReviveCharacters).error, "ERROR_NOT_ENOUGH_HARD_CURRENCY");
  // The stored progress goes on counting under the new type: 2 and one helper make 3, 5 and one
  // revival make 6. The start without a helper and the refused revival add nothing.
  EXPECT_EQ((std::vector{Progress("trainer"), Progress("duelist")}), (std::vector{3, 6}));
}

TEST_P(LocalServer, AnAchievementPaysOnceWhenDone) {
  Asset<Achievement>("first_win").targetAmount = 2;
  EXPECT_EQ(ASK(EarnAchievementReward, "unknown").error, "ERROR_INVALID_ACHIEVEMENT_DATA");
  for (int wins = 0; wins < 2; ++wins) {
    EXPECT_EQ(ASK(EarnAchievementReward, "first_win").error, "ERROR_ACHIEVEMENT_UNDONE");
    Win("meadow");
  }
  const EarnAchievementResult earned = ASK(EarnAchievementReward, "first_win");
  // Two wins gave 50 and 40 experience, and the achievement adds 20. It also adds 100 gold to 1160
  // and 5 gems to 53.
  EXPECT_EQ(earned.player->exp, 110);
  EXPECT_EQ(Amounts(earned.updateCurrencies), (Texts{"GOLD 1260", "GEM 58"}));
  EXPECT_EQ(Rewards(earned.rewardItems), Texts{"0: stone 1"});
  Win("meadow");
  EXPECT_EQ(ASK(EarnAchievementReward, "first_win").error, "ERROR_ACHIEVEMENT_EARNED");
}

}  // namespace
}  // namespace vornic
