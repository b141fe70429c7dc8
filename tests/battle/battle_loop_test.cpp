/*
 * Plays battles from their turn order and waves to the reports that end them, and also watches the
 * time scale and the scenery. A case sets up both sides, starts the battle, and then acts or
 * leaves it to auto play until a result panel shows. In the expected reports a 2 stands for a win
 * and a 1 for a loss, followed by the damage dealt and the number of fallen heroes.
 */
#include "battle/battlefield.h"
#include "battle/environment_manager.h"
#include "battle/game_play_formation.h"
#include "battle/ui/ui_battle_menus.h"
#include "data/boss_stage.h"
#include "platform/content/scenes.h"
#include "platform/core/game_time.h"
#include "platform/core/preferences.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;
constexpr int kAttack = CharacterEntity::ACTION_ATTACK;

class BattleLoop : public BattleTest {};

Fighter WithSpeed(float speed) { return {{.hp = 100, .pAtk = 1, .spd = speed}}; }

TEST_F(BattleLoop, TurnsGoByAccumulatedSpeed) {
  // Speeds add up each turn; the highest sum acts and falls back to 0. With 20 against 7 the sums
  // are 20:7, 20:14 and 20:21, giving a, a, b. Team A wins ties, and -3 against 0 alternates like
  // equal speeds.
  const std::tuple<float, float, std::string> cases[] = {
      {10, 7, "ababab"}, {20, 7, "aabaab"}, {5, 5, "ababab"}, {-3, 0, "ababab"}, {1, 3, "bbabba"}};
  for (const auto& [hero, foe, expected] : cases) {
    Fight({WithSpeed(hero)}, {{WithSpeed(foe)}});
    std::string order;
    for (; order.size() < expected.size(); Manager().UpdateActivatingCharacter()) {
      order += Hero().IsActiveCharacter() ? 'a' : 'b';
    }
    EXPECT_EQ(order, expected) << hero << " against " << foe;
  }
}

TEST_F(BattleLoop, AStunOfThreeTurnsCostsTwoAndEndlessStunsDoNotOverflowTheStack) {
  auto stun = BuffOf(BuffScope::SelectedTarget, 3);
  stun.isStun = true;
  auto longStun = stun;
  longStun.buffScope = BuffScope::All;
  longStun.applyTurns = 5000;
  Fighter hero = WithSpeed(5);
  hero.skills = {SkillOf(SkillUsageScope::Enemy, {stun}), SkillOf(SkillUsageScope::Enemy, {longStun})};
  Fight({hero}, {{WithSpeed(5)}});

  // The foe sits out two turns and strikes on the third, so only the second attack is answered,
  // with 1 damage.
  Act(0, Foe());
  Act(kAttack, Foe());
  EXPECT_EQ(Hero().Hp(), 100);
  Act(kAttack, Foe());
  WaitForChoice();
  EXPECT_EQ(Hero().Hp(), 99);

  // Both sides are stunned for thousands of turns; these have to pass in a loop, as a call nested
  // for each one would use up the stack.
  Act(1, Foe());
  WaitForChoice();
  EXPECT_FALSE(Hero().IsStun());
}

TEST_F(BattleLoop, WavesArePlacedInTurnAndAnEmptyOneIsPassed) {
  SetHeroes({Swift(100), {}});
  Stage& stage = SetWaves({Team(7), {}, {{}}, {{}, {}, {}}});
  // The empty second wave is filled with this random foe of 33 hp. The third has nothing but a foe
  // without a character, so it is passed over, though CurrentWave still counts it.
  stage.randomFoes = {{{{Define({{.hp = 33}}), 1}}, 1}};
  stage.waves[2].foes[0].character = nullptr;
  stage.waves[3].foes[0].character = nullptr;
  stage.waves[3].foes[2].isBoss = true;
  BattleContext::StartStage(&stage, nullptr);
  game.RunFrames();
  EXPECT_EQ(Manager().CurrentWave(), 0);

  WaitForChoice();
  EXPECT_EQ(FoeHps().size(), 5U);
  EXPECT_EQ(Manager().GetBossCharacterEntity(), nullptr);
  Hero(1).SetHp(0);
  for (int slot = 0; slot < 5; ++slot) Act(kAttack, Foe(slot));
  WaitForChoice();
  EXPECT_EQ(Manager().CurrentWave(), 2);
  EXPECT_THAT(FoeHps(), ElementsAre(33));
  EXPECT_THAT(HeroHps(), ElementsAre(100, 0));
  EXPECT_TRUE(Hero(1).GetNode().ActiveSelf());

  Act(kAttack, Foe());
  WaitForChoice();
  EXPECT_EQ(Manager().CurrentWave(), 4);
  EXPECT_THAT(Manager().teamBFormation->Characters().Keys(), ElementsAre(1, 2));
  EXPECT_EQ(Manager().GetBossCharacterEntity(), &Foe(2));
  Manager().SetIsAutoPlay(true);
  game.WaitFor("winPanel");
  // Eight foes fell to blows of 100, and the blow on the foe with 33 counts in full, hence 800.
  EXPECT_THAT(Reports(), ElementsAre(R"(FinishStage "session", 2, 800, 1)"));
}

TEST_F(BattleLoop, ASideWithNobodyOnItEndsTheBattleBeforeAnyTurn) {
  game.ExpectLog("Missing Foes Data");
  SetHeroes({{}});
  StartDuel({});
  game.WaitFor("arenaPanel");
  BattleContext::StartStage(&SetWaves({}), nullptr);
  game.WaitFor("winPanel");

  game.ExpectLog("Character's model is empty, this MUST be set");
  // A hero without a model is not placed, which leaves team A empty and loses the battle.
  const_cast<CharacterItem*>(PlayerItem::DataMap().begin()->second->CharacterData())->model = {};
  BattleContext::StartStage(&SetWaves({{{}}}), nullptr);
  game.WaitFor("losePanel");
  EXPECT_THAT(Reports(), ElementsAre(R"(FinishDuel "duel", 2, 0, 0)", R"(FinishStage "session", 2, 0, 0)"));
}

TEST_F(BattleLoop, AnEventsBossHasWhatEarlierFightsLeftAndEveryOutcomeIsReported) {
  const CharacterItem* boss = Define({{.hp = 5000, .pAtk = 60, .spd = 999}});
  Asset<RaidBossStage>("raid").character = boss;
  Asset<ClanBossStage>("siege").character = boss;
  SetHeroes({Swift(30)});
  // Nobody chooses an action here, so the battles end by auto play alone, and the stored 2 has to
  // count as on.
  Preferences::SetInt("G_IS_AUTO_PLAY", 2);
  script.Answer("StartRaidBossBattle", StartRaidBossBattleResult{.session = "raid"});
  script.Answer("StartClanBossBattle", StartClanBossBattleResult{.session = "clan"});

  // Two blows of 30 make 60 before the hero falls, which also finishes a boss with 50 left; one
  // with 0 left is beaten without a blow.
  const std::pair<int, std::string> cases[] = {{1000, "1, 60, 1"}, {50, "2, 60, 0"}, {0, "2, 0, 0"}};
  for (const auto& [remainingHp, outcome] : cases) {
    script.calls.clear();
    BattleContext::StartRaidBossBattle(RaidEvent::CloneFrom(BossEvent{"event", "raid", remainingHp}));
    game.WaitFor("raidPanel");
    EXPECT_TRUE(Foe().IsBoss());
    BattleContext::StartClanBossBattle(ClanEvent::CloneFrom(BossEvent{"event", "siege", remainingHp}));
    game.WaitFor("clanPanel");
    EXPECT_THAT(Reports(), ElementsAre(R"(FinishRaidBossBattle "raid", )" + outcome,
                                       R"(FinishClanBossBattle "clan", )" + outcome));
  }
}

TEST_F(BattleLoop, TheTimeScaleFollowsSpeedPauseAndEndingAndDoesNotOutliveTheScene) {
  const auto scale = [this] {
    game.RunFrames();
    return GameTime::TimeScale();
  };
  Fight({Swift(100)}, {{{}}});
  Manager().SetIsSpeedMultiply(true);
  EXPECT_EQ(Preferences::GetInt("G_IS_SPEED_MULTIPLY"), 1);
  EXPECT_EQ(scale(), 2);
  Act(kAttack, Foe());
  EXPECT_EQ(scale(), 1);
  Manager().uiPauseGame->Show();
  EXPECT_EQ(scale(), 0);
  // The scene is left while paused, so the 0 must not carry over into the next one.
  Scenes::Load("manage");
  EXPECT_EQ(scale(), 1);
}

TEST_F(BattleLoop, TheSceneryScrollsWithoutAGapAndOnlyBetweenWaves) {
  Fight({Swift()}, {{{}}});
  EnvironmentManager& scenery = *Manager().environmentManager;
  const auto edges = [&] {
    std::vector<float> lefts;
    for (const auto& tile : scenery.Objects()) lefts.push_back(tile->GetBounds().Min().x);
    return lefts;
  };
  scenery.SpawnObjects();
  game.RunSeconds(1);
  // The tiles are 4 wide and stay put until isPause is cleared. Moving 1 to the left then keeps
  // the distance of 4 between neighbours.
  EXPECT_THAT(edges(), ElementsAre(-5, -1, 3, 7));
  scenery.isPause = false;
  game.RunFrames(30);
  EXPECT_THAT(edges(), Pointwise(FloatNear(0.01F), {-6, -2, 2, 6}));

  game.ExpectLog("has no width");
  // Tiles this narrow would be needed in huge numbers to fill the view, so the spawning has to end
  // with a complaint.
  scenery.GetNode().SetLocalScale({1e-30F, 1, 1});
  scenery.SpawnObjects();
  game.RunFrames();
}

}  // namespace
}  // namespace vornic
