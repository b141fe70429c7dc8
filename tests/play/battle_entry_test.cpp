/*
 * Follows a player from the home screen through choosing a stage, a duel or a boss event up to the
 * moment the battle scene opens, and checks what BattleContext then holds. Service replies are
 * scripted where a test needs a particular answer or failure, and the recorded calls show what was
 * sent. Several tests also edit the loaded database records or the current player directly. A
 * screen has to be opened again, or a frame run, before such an edit can be seen.
 */
#include "app/game_instance.h"
#include "battle/battle_context.h"
#include "data/boss_stage.h"
#include "data/game_database.h"
#include "data/item.h"
#include "data/player/player_stamina.h"
#include "data/stage.h"
#include "platform/core/number_text.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/entry/ui_formation.h"
#include "screens/entry/ui_stage_group.h"
#include "support/game/battle_play.h"
#include "support/game/play_test.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

/// The loaded record, for a test to change.
template <class T>
T& Editable(const T* record) {
  // Changes the shared record itself, not a copy, so whatever reads the database afterwards sees
  // the new values. The pointer is dereferenced unchecked, so the record must exist.
  return const_cast<T&>(*record);
}

// Starts from the home screen and goes three screens deep, so callers that loop tap back three
// times before they open the next stage.
void OpenStage(Game& game, const std::string& chapter, const std::string& stage) {
  game.Tap("home/adventure");
  game.Tap(chapter);
  game.Tap(stage);
}

class BattleEntry : public LocalPlayTest {};
VORNIC_ON_BOTH_BACK_ENDS(BattleEntry);

TEST_P(BattleEntry, AStageIsEnteredWithAHelper) {
  // Clears the stage with two stars, which opens meadow_2 but leaves meadow_3 shut.
  game.ClearStage("meadow_1", 2);
  game.Tap("home/adventure");
  EXPECT_TRUE(game.IsShown("coast/lock"));
  game.CheckScreen("adventure");
  game.Tap("meadow");
  EXPECT_EQ(game.FindAll("meadow_1/earned").size(), 2U);
  EXPECT_EQ(game.FindAll("meadow_2/earned").size(), 0U);
  EXPECT_FALSE(game.CanTap("meadow_3"));
  EXPECT_FALSE(game.IsShown("coast_1"));
  game.CheckScreen("chapter");

  game.Tap("meadow_2");
  EXPECT_EQ(game.TextOf("stage/title"), "Bristle Field");
  // A made-up helper's avatar is its main character.
  EXPECT_EQ(game.Get<Image>("helpers/Fake_Bramble/avatar/icon").GetPicture().Name(), "portraits/nettle");
  EXPECT_EQ(game.Get<Image>("helpers/Fake_Tuppence/avatar/icon").GetPicture().Name(), "portraits/burdock");
  game.Tap("helpers/Fake_Bramble");
  // A second tap on another helper replaces the first choice, as the check on the battle's helper
  // confirms.
  game.Tap("helpers/Fake_Tuppence");
  game.CheckScreen("stage_preparation");
  // Worked out before the start, while the cost is still on screen. value() throws if the text is
  // not a number.
  const int staminaLeft = PlayerStamina::StageStamina()->amount - ParseInt(game.TextOf("team/cost")).value();
  game.Tap("team/start");
  game.WaitForScene("battle");
  EXPECT_EQ(BattleContext::PlayingStage()->Id(), "meadow_2");
  EXPECT_EQ(BattleContext::Helper()->id, "Fake_Tuppence");
  EXPECT_EQ(PlayerStamina::StageStamina()->amount, staminaLeft);
}

TEST_P(BattleEntry, ADuelNeedsATeamAndAnOpponent) {
  game.Tap("home/arena");
  game.Tap("team/edit");
  // Picks a formation with nobody in it, which must hide the start button rather than merely
  // refuse the tap.
  game.Tap("ARENA_FORMATION_C");
  game.Tap("back");
  EXPECT_TRUE(game.IsShown("noTeam"));
  EXPECT_FALSE(game.IsShown("team/start"));
  game.CheckScreen("arena_without_team");

  game.Tap("team/edit");
  game.Tap("heroes/face");
  game.Tap("places/place1/slot");
  game.CheckScreen("arena_team");
  game.Tap("back");
  EXPECT_EQ(game.TextOf("team/cost"), "1");
  // With a team but no opponent the button can be tapped, yet it only brings up the notice. The
  // battle starts on the second tap, after an opponent has been chosen.
  game.Tap("team/start");
  EXPECT_TRUE(game.IsShown("noOpponent"));
  game.Tap("opponents/Fake_Tuppence");
  EXPECT_FALSE(game.IsShown("noOpponent"));
  EXPECT_EQ(game.Get<Image>("opponents/Fake_Juniper/avatar/icon").GetPicture().Name(), "portraits/sorrel");
  game.CheckScreen("arena");
  game.Tap("team/start");
  game.WaitForScene("battle");
  EXPECT_EQ(BattleContext::BattleType(), EBattleType::Arena);
  // Calls are recorded as text, and the chosen opponent is the last argument.
  EXPECT_THAT(game.Script().calls, testing::Contains(EndsWith("\"Fake_Tuppence\")")));
}

TEST_P(BattleEntry, BossEventsSayOnceThatTheyNeedTheOnlineService) {
  for (const std::string button : {"raid", "clanBoss"}) {
    game.Tap("home/" + button);
    game.ConfirmError("ERROR_NOT_AVAILABLE");
    // Confirming once must be enough; a second copy of the message would still be showing here.
    EXPECT_FALSE(game.IsShown("messageDialog"));
    game.CheckScreen(button + "_offline");
    game.Tap("back");
  }
}

class Stages : public PlayTest {};

TEST_F(Stages, TheListAsksAgainAfterAFailureAndLocksWhatWasClosedAtLogin) {
  game.Script().Fail("GetAvailableStageList", "ERROR_UNKNOW");
  game.Tap("home/adventure");
  game.Tap("extra");
  AvailableStageListResult open;
  open.list = {"of_a_later_version", "meadow_1", "weekend_fair"};
  // The new answer has to be in place before the error is confirmed, because it is the
  // confirmation that makes the list ask again.
  game.Script().Answer("GetAvailableStageList", open);
  std::erase(GameInstance::AvailableStages, "weekend_fair");
  game.ConfirmError("ERROR_UNKNOW");

  // Of the three ids only weekend_fair gets a card: the first is not in the database, and meadow_1
  // belongs to the campaign. The card is locked because the id was removed from the stages known
  // at login, even though the new answer names it.
  EXPECT_EQ(game.Find("cards").Children().size(), 1U);
  EXPECT_FALSE(game.CanTap("weekend_fair"));
}

TEST_F(Stages, ThePreparationReplacesAFormationThatCannotFight) {
  // Three choices that cannot fight in a stage: none at all, an id that does not exist, and a
  // formation meant for the arena.
  for (const char* choice : {"", "GONE", "ARENA_FORMATION_A"}) {
    // Calls add up over the loop, so each round compares with its own starting count to prove that
    // exactly one selection was sent.
    const int callsBefore = game.Script().CountCalls("SelectFormation");
    Player::CurrentPlayer()->selectedFormation = choice;
    OpenStage(game, "meadow", "meadow_1");
    EXPECT_EQ(Player::CurrentPlayer()->selectedFormation, "STAGE_FORMATION_A");
    EXPECT_EQ(game.Script().CountCalls("SelectFormation"), callsBefore + 1);
    EXPECT_TRUE(game.CanTap("team/start"));
    for (int i = 0; i < 3; ++i) game.Tap("back");
  }
}

TEST_F(Stages, ABattlePointEqualToTheRecommendationIsEnough) {
  OpenStage(game, "meadow", "meadow_1");
  const int team = game.Get<UIFormation>("team").TeamBattlePoint();
  const auto colorAgainst = [&](int recommended) {
    Editable(GameInstance::GameDatabase()->Stages.Get("meadow_1")).recommendBattlePoint = recommended;
    // The label picks up the changed recommendation in a frame, so text and colour are read only
    // after one has run.
    game.RunFrames();
    EXPECT_EQ(game.TextOf("team/power"), Fill("{0}/{1}", team, recommended));
    return game.Get<Text>("team/power").GetColor();
  };
  // A recommendation of 1 stands for one that is easily met, and an equal one must look the same.
  // The lambda returns the colour by value, so neither call disturbs the other's result, whichever
  // runs first.
  EXPECT_EQ(colorAgainst(team), colorAgainst(1));
  EXPECT_NE(colorAgainst(team), colorAgainst(team + 1));
}

TEST_F(Stages, EveryStageOfTheCampaignIsReachedAndFitsItsScreens) {
  for (const auto& [id, stage] : GameInstance::GameDatabase()->Stages) {
    // Stages with set availabilities are not part of the campaign path and are not opened from a
    // chapter here.
    if (!stage->availabilities.empty()) continue;
    OpenStage(game, stage->tag, id);
    EXPECT_THAT(game.LayoutProblems(), testing::IsEmpty()) << id;
    game.Tap("back");
    EXPECT_THAT(game.LayoutProblems(), testing::IsEmpty()) << id;
    game.Tap("back");
    game.Tap("back");
    // Clearing a stage comes last because it opens the way to later ones. The loop relies on each
    // stage being open by the time its turn comes.
    game.ClearStage(id);
  }
}

TEST_F(Stages, NothingIsSentOnceThePlayerIsGone) {
  OpenStage(game, "meadow", "meadow_1");
  Player::SetCurrentPlayer(nullptr);
  // Forgets the calls made while the stage was being opened, so the counts below cover only the
  // taps made without a player.
  game.Script().calls.clear();
  for (const char* button : {"team/start", "team/edit", "back"}) game.Tap(button);
  for (const char* operation : {"StartStage", "SelectFormation"}) EXPECT_EQ(game.Script().CountCalls(operation), 0);
}

TEST_F(Stages, GroupsShowOneAtATime) {
  auto& manager = Node::Create("groups").AddComponent<UIStageGroupManager>();
  for (const char* name : {"firstGroup", "secondGroup"}) {
    auto& group = Node::Create("group").AddComponent<UIStageGroup>();
    group.stageContainer = &Node::Create(name);
    manager.stageGroups.emplace_back(&group);
  }
  game.RunFrames();
  manager.stageGroups[0]->ShowStages();
  manager.stageGroups[1]->ShowStages();
  EXPECT_FALSE(game.IsShown("firstGroup"));
  EXPECT_TRUE(game.IsShown("secondGroup"));
}

class BossEvents : public PlayTest {
 protected:
  /// One event of that boss, after one whose boss the game does not know.
  template <class Result>
  void Offer(const std::string& operation, const std::string& bossId, int remainingHp) {
    Result result;
    // The unknown boss comes first, so a screen that stopped at it, or took the first entry
    // blindly, would fail to show the real one. The list holds smart pointers, and element_type
    // gives the kind of event to create for either sort of result.
    for (const std::string& id : {std::string("unknown"), bossId}) {
      result.list.push_back(BossEvent<typename decltype(result.list)::value_type::element_type>(id, remainingHp));
    }
    game.Script().Answer(operation, result);
  }
};

TEST_F(BossEvents, ARaidShowsWhatIsLeftOfItsBossAndLeadsIntoBattle) {
  const auto* boss = GameInstance::GameDatabase()->RaidBossStages.Get("raid_pyrrhax");
  const float maxHp = boss->GetCharacter()->Attributes().hp;
  const int remainingHp = static_cast<int>(maxHp / 4);
  Offer<RaidEventListResult>("GetRaidEventList", "raid_pyrrhax", remainingHp);
  game.Tap("home/raid");
  EXPECT_FALSE(game.IsShown("unknown_event"));
  EXPECT_EQ(game.TextOf("hp"), FormatN0(remainingHp) + "/" + FormatN0(maxHp));
  // The quarter is cut to a whole number, so the share can fall just short of 25%. With 1001 hit
  // points, 250 are left, which shows as 24.98%.
  EXPECT_THAT(game.TextOf("percent"), testing::MatchesRegex(R"(2(4\.9[0-9]|5\.00)%)"));
  EXPECT_NEAR(game.Get<Image>("hp/fill").FillAmount(), 0.25, 0.001);
  EXPECT_EQ(game.TextOf("from/amount"), "1/15/2027 8:00:00 AM");
  EXPECT_EQ(game.TextOf("until/amount"), "1/16/2027 12:05:05 PM");
  game.CheckScreen("raids");

  game.Tap("challenge");
  // Each tier contributes four texts, and a tier whose two ends are equal shows a single number
  // instead of a range.
  EXPECT_THAT(game.TextsOf("tiers"),
              ElementsAre("1", "5,000", "150", "2", "2-5", "3,000", "80", "1", "6-100", "1,000", "30", "1"));
  game.CheckScreen("raid_preparation");
  game.Script().Answer("StartRaidBossBattle", StartRaidBossBattleResult());
  game.Tap("team/start");
  game.WaitForScene("battle");
  EXPECT_EQ(BattleContext::PlayingRaidEvent()->id, "raid_pyrrhax_event");
}

TEST_F(BossEvents, AClanBossSumsEachTierAndLeadsIntoBattle) {
  Offer<ClanEventListResult>("GetClanEventList", "clan_admiral", 900);
  game.Tap("home/clanBoss");
  game.CheckScreen("clan_bosses");
  game.Tap("challenge");
  game.CheckScreen("clan_boss_preparation");
  game.Tap("back");

  ClanBossReward single;
  single.damageDealtMin = single.damageDealtMax = 1000;
  // The two CLAN_COIN entries are added up to 7, and the currency that the game does not know is
  // left out instead of being counted.
  single.rewardCustomCurrencies = {{"CLAN_COIN", 3}, {"UNKNOWN", 9}, {"CLAN_COIN", 4}};
  single.rewardHardCurrency = 2;
  ClanBossReward range = single;
  range.damageDealtMax = 2000;
  Editable(GameInstance::GameDatabase()->ClanBossStages.Get("clan_admiral")).rewards = {single, range};
  // The rewards were replaced after the first visit to this screen, so it is opened anew to build
  // its tiers from them.
  game.Tap("challenge");
  EXPECT_THAT(game.TextsOf("tiers"), ElementsAre("1,000", "7", "2", "1000-2000", "7", "2"));

  game.Script().Answer("StartClanBossBattle", StartClanBossBattleResult());
  game.Tap("team/start");
  game.WaitForScene("battle");
  EXPECT_EQ(BattleContext::PlayingClanEvent()->id, "clan_admiral_event");
}

TEST_F(BossEvents, ABossWithoutHitPointsShowsAnEmptyGauge) {
  const auto* boss = GameInstance::GameDatabase()->RaidBossStages.Get("raid_pyrrhax");
  // Sets the maximum to zero while the event still reports 10 left. Dividing by it would give no
  // usable share, so the gauge must fall back to nought.
  Editable(boss->GetCharacter()->CharacterData()).attributes = {};
  Offer<RaidEventListResult>("GetRaidEventList", "raid_pyrrhax", 10);
  game.Tap("home/raid");
  EXPECT_EQ(game.TextOf("percent"), "0.00%");
  EXPECT_EQ(game.Get<Image>("hp/fill").FillAmount(), 0);
}

}  // namespace
}  // namespace vornic
