/*
 * Plays whole battles from the stage list to the result panel, by hand and on auto, and checks the
 * panels, the turn queue, the sounds and the rewards on the way. The helpers at the top carry the
 * rhythm of a turn: wait until the player is asked, tap a marked target, then wait again. Battle
 * runs on both back ends and wins or loses through real play or Defeat(). BattlePanels scripts the
 * service's answers or reaches into Manager() to set hit points, time counts and widgets that
 * ordinary play would not bring about on cue.
 */
#include <filesystem>

#include "app/game_instance.h"
#include "battle/character_entity.h"
#include "battle/game_play_formation.h"
#include "battle/game_play_manager.h"
#include "battle/ui/ui_character_stats.h"
#include "battle/ui/ui_characters_queue.h"
#include "data/game_database.h"
#include "data/item.h"
#include "data/player/player_stamina.h"
#include "data/skill.h"
#include "data/stage.h"
#include "platform/audio/audio_listener.h"
#include "platform/content/content.h"
#include "platform/core/game_time.h"
#include "platform/core/number_text.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/widgets/ui_level.h"
#include "support/game/battle_play.h"
#include "support/game/play_test.h"
#include "support/game/player_stores.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

int Stamina() { return PlayerStamina::StageStamina()->amount; }

// Expects the home screen and a stage of the meadow chapter that is already open. An empty helper
// means going without one.
void EnterStage(Game& game, const std::string& stage, const std::string& helper = "") {
  game.Tap("home/adventure");
  game.Tap("meadow");
  game.Tap(stage);
  if (!helper.empty()) game.Tap("helpers/" + helper);
  game.Tap("team/start");
  game.WaitForScene("battle");
}

void TapMarkedTarget(Game& game) {
  game.TapAt(Vector2(game.Find("overhead/target").Position()));
  // The panel going away shows that the tap was taken as a choice. In a helper, a failed ASSERT
  // leaves only the helper, and the calling test goes on.
  ASSERT_FALSE(game.IsShown("actionPanel"));
}

/// Has the others attack until that hero is asked.
void WaitForTurnOf(Game& game, const std::string& hero) {
  // The hero must be alive and in the player's team, since the loop ends only when that hero is
  // asked. The last wait has already found the choice, so the caller can act at once.
  for (WaitForChoice(game); Manager().ActiveCharacter()->Item()->dataId != hero; WaitForChoice(game)) {
    TapMarkedTarget(game);
  }
}

void WaitForResult(Game& game, const std::string& panel) {
  game.WaitFor(panel, kBattleSeconds);
  // Gives the panel time after it first appears, because callers read stars and amounts from it
  // straight away.
  game.RunSeconds(1.5F);
}

// Adds up three bools, so the result runs from 0 to 3.
int StarsShown(Game& game) { return game.IsShown("star1") + game.IsShown("star2") + game.IsShown("star3"); }

/// At the start of a battle every icon of the queue lies at the start of the bar, the one that acts first on top: only
/// its marks may show there, and only the combatants of this battle.
void ExpectQueueOfThisBattleOnly(Game& game) {
  // Without this wait the loops below could run over no icons at all and pass without checking
  // anything.
  game.WaitUntil([&] { return !game.FindAll("queueIcon").empty(); }, "the turn queue");
  game.Screenshot("battle_queue_at_start");
  const auto everyone = Manager().Everyone();
  for (Node* icon : game.FindAll("queueIcon")) {
    // An icon left over from the battle before would point to a character that is not among these,
    // and count 0.
    EXPECT_EQ(std::ranges::count(everyone, icon->GetComponent<UICharacterStats>()->character.Get()), 1);
    const Rect box = RectTransform::Of(*icon)->WorldRect();
    for (RectTransform* part : icon->GetComponentsInChildren<RectTransform>()) {
      // How much of the part juts out on each axis: one that is 20 wide with 15 inside its icon
      // gives 5 and fails. One pixel is allowed.
      const Vector2 outside = part->WorldRect().Size() - box.Intersection(part->WorldRect()).Size();
      EXPECT_LE(std::max(outside.x, outside.y), 1) << part->GetNode().Name() << " lies outside its icon";
    }
  }
}

class Battle : public LocalPlayTest {};
VORNIC_ON_BOTH_BACK_ENDS(Battle);

TEST_P(Battle, AStageIsWonByHandAndItsRewardsAreKept) {
  EnterStage(game, "meadow_1");
  EXPECT_EQ(game.TextOf("wave"), "");
  WaitForTurnOf(game, "pip");
  EXPECT_EQ(game.TextOf("wave"), "Wave 1/2");
  EXPECT_EQ(game.TextOf("actionPanel/name"), "Pip Acorncap");
  EXPECT_EQ(game.FindAll("overhead/turn").size(), 1U);
  EXPECT_EQ(game.FindAll("overhead/target").size(), Manager().teamBFormation->Members(false).size());
  game.CheckScreen("battle_target_choice");
  TapMarkedTarget(game);
  game.WaitFor("combatText");
  game.RunFrames(4);
  game.Screenshot("battle_melee_hit");

  WaitForTurnOf(game, "tinder");
  game.Tap("skill0");
  EXPECT_EQ(game.TextOf("skill0/title"), "Fireball");
  // The text of an earlier hit has to be gone first, or the next wait would be met by it instead
  // of by the spell's own.
  game.WaitUntilGone("combatText");
  TapMarkedTarget(game);
  game.WaitFor("combatText");
  game.RunFrames(4);
  game.Screenshot("battle_spell");

  while (!Manager().IsEnding()) {
    // The last blow may end the battle with no further choice, so either outcome ends the wait,
    // and the state is checked again before tapping.
    game.WaitUntil([&] { return Manager().IsEnding() || game.IsShown("overhead/target"); }, "a choice or the end", 60);
    if (!Manager().IsEnding()) TapMarkedTarget(game);
  }
  EXPECT_EQ(game.TextOf("wave"), "Wave 2/2");
  WaitForResult(game, "winPanel");
  EXPECT_EQ(StarsShown(game), 3);
  // The stage's experience is divided evenly among the four heroes, in whole numbers.
  EXPECT_EQ(game.TextOf("heroExp/amount"), FormatN0(BattleContext::PlayingStage()->rewardCharacterExp / 4));
  EXPECT_EQ(game.FindAll("heroes/level").size(), 4U);
  EXPECT_TRUE(game.IsShown("firstClear"));
  game.CheckScreen("battle_win");
  // The player begins with 3000 gold. Both amounts are read before leaving the panel: if it shows
  // 100 and a first-clear bonus of 50, the player must hold 3150 after the restart.
  const int gold = 3000 + *ParseInt(game.TextOf("winPanel/gold")) + *ParseInt(game.TextOf("firstGold"));

  game.Tap("winPanel/home");
  game.WaitForScene("manage");
  game.RestartAndResume();
  EXPECT_EQ(Gold(), gold);
  game.Tap("home/adventure");
  game.Tap("meadow");
  EXPECT_EQ(game.FindAll("meadow_1/earned").size(), 3U);
}

TEST_P(Battle, AutoPlayAtDoubleSpeedWinsReplaysAndGoesOnToTheNextStage) {
  EnterStage(game, "meadow_1", "Fake_Bramble");
  WaitForChoice(game);
  game.Screenshot("battle_with_helper");
  game.Tap("speed");
  game.Tap("auto");
  EXPECT_EQ(GameTime::TimeScale(), 2);
  EXPECT_FALSE(game.IsShown("actionPanel") || game.IsShown("overhead/target"));

  // After a win with a helper the friend card comes first, and the win panel waits until the card
  // is skipped or closed.
  WaitForResult(game, "friendCard");
  EXPECT_FALSE(game.IsShown("winPanel"));
  game.CheckScreen("battle_friend_card");
  game.Tap("friendCard/skip");
  TapIntoNewBattle(game, "winPanel/restart");
  WaitForResult(game, "friendCard");
  // Both settings outlive the restart; nobody taps them in the second battle, which still wins by
  // itself.
  EXPECT_TRUE(game.IsShown("auto/tick") && game.IsShown("speed/tick"));
  game.Tap("friendCard/close");
  // The stage was already cleared by the first win, so its bonus is not offered again.
  EXPECT_FALSE(game.IsShown("firstClear"));
  game.RunSeconds(1.5F);
  game.CheckScreen("battle_win_again");

  TapIntoNewBattle(game, "winPanel/next");
  EXPECT_EQ(BattleContext::PlayingStage()->Id(), "meadow_2");
  // The helper was kept for the replay but is dropped when the player moves on to another stage.
  EXPECT_EQ(BattleContext::Helper(), nullptr);
  game.ExpectStoresMatchBackEnd();
}

TEST_P(Battle, ALostStageIsRevivedRestartedAndGivenUp) {
  // Opens meadow_6, a stage that this team loses on auto.
  game.ClearStage("meadow_5");
  EnterStage(game, "meadow_6");
  game.Tap("speed");
  game.Tap("auto");
  WaitForResult(game, "losePanel");
  game.CheckScreen("battle_lose");
  // The price is read before the tap, while the panel still shows it.
  const int gemsLeft = Gems() - *ParseInt(game.TextOf("revive/price"));
  game.Tap("revive");
  EXPECT_EQ(Gems(), gemsLeft);
  EXPECT_EQ(Manager().CountDeadCharacters(), 0);

  // A refusal must not leave the player without a button.
  Defeat(*Manager().teamAFormation);
  WaitForResult(game, "losePanel");
  // With neither gems nor stamina both ways out are refused in turn. That the second button can be
  // tapped after the first error shows that the panel survived.
  game.SetCurrency("GEM", 0);
  game.SetStamina("STAGE_STAMINA", 0);
  game.Tap("revive");
  game.ConfirmError("ERROR_NOT_ENOUGH_HARD_CURRENCY");
  game.Tap("losePanel/restart");
  game.ConfirmError("ERROR_NOT_ENOUGH_STAGE_STAMINA");
  game.SetStamina("STAGE_STAMINA", 20);
  // With a cost of 6, for example, 14 must remain once the new battle has begun.
  const int staminaLeft = 20 - *ParseInt(game.TextOf("losePanel/cost"));
  TapIntoNewBattle(game, "losePanel/restart");
  EXPECT_EQ(Stamina(), staminaLeft);
  // The restart is the case in which icons of the old battle could linger in the queue.
  ExpectQueueOfThisBattleOnly(game);

  Defeat(*Manager().teamAFormation);
  WaitForResult(game, "losePanel");
  game.Tap("losePanel/giveUp");
  game.WaitForScene("manage");
  // Only giving up reports the stage as finished. The two defeats, the revival and the restart
  // must not.
  EXPECT_EQ(game.Script().CountCalls("FinishStage"), 1);
}

TEST_P(Battle, ThePausePanelStopsRestartsAndGivesUp) {
  EnterStage(game, "meadow_1");
  WaitForChoice(game);
  game.Tap("pause");
  // Game time stands still while the panel is open, yet its buttons must go on working.
  EXPECT_EQ(GameTime::TimeScale(), 0);
  game.CheckScreen("battle_pause");
  game.Tap("continue");
  EXPECT_EQ(GameTime::TimeScale(), 1);
  EXPECT_TRUE(game.IsShown("actionPanel"));

  game.Tap("pause");
  TapIntoNewBattle(game, "pausePanel/restart");
  // The failure stays in force until it is restored, so the first attempt to give up ends in an
  // error and the second, from the same panel, goes through.
  game.Script().Fail("FinishStage", "ERROR_UNKNOW");
  game.Tap("pause");
  game.Tap("pausePanel/giveUp");
  game.ConfirmError("ERROR_UNKNOW");
  game.Script().Restore("FinishStage");
  game.Tap("pausePanel/giveUp");
  game.WaitForScene("manage");
  // Leaving from a paused battle must set time going again, or the next scene would be frozen.
  EXPECT_EQ(GameTime::TimeScale(), 1);
}

TEST_P(Battle, ADuelIsWonAndAnotherLost) {
  const auto fight = [&](const std::string& opponent, const std::string& screenshot) {
    game.Tap("home/arena");
    game.Tap("opponents/" + opponent);
    game.Tap("team/start");
    game.WaitForScene("battle");
    // The queue's icons are examined next, so the battle has to have begun.
    game.WaitUntil([] { return Manager().ActiveCharacter(); }, "the first turn");
    // The opponent's characters have no ids, and each still has an icon that moves.
    for (Node* icon : game.FindAll("queueIcon")) EXPECT_TRUE(icon->GetComponent<UICharacterStats>()->character);
    EXPECT_EQ(game.FindAll("queueIcon/foe").size(), Manager().teamBFormation->Members().size());
    // Auto play may still be on from the duel before, and tapping it then would switch it off.
    if (!Manager().IsAutoPlay()) game.Tap("auto");
    game.RunSeconds(9);
    game.Screenshot(screenshot + "_fight");
    WaitForResult(game, "arenaPanel");
    game.CheckScreen(screenshot);
  };
  const GameDatabase& database = *GameInstance::GameDatabase();

  fight("Fake_Bramble", "battle_duel_won");
  EXPECT_TRUE(game.IsShown("won") && !game.IsShown("lost"));
  EXPECT_EQ(game.TextOf("change"), "+" + FormatN0(database.arenaWinScoreIncrease));
  game.Tap("arenaPanel/home");
  game.WaitForScene("manage");

  fight("Fake_Halcyon", "battle_duel_lost");
  EXPECT_TRUE(game.IsShown("lost") && !game.IsShown("won"));
  EXPECT_EQ(StarsShown(game), 0);
  // The sign comes from the negated number here, whereas a win has its plus put in front: a change
  // of 15 reads -15 or +15.
  EXPECT_EQ(game.TextOf("change"), FormatN0(-database.arenaLoseScoreDecrease));
}

class BattlePanels : public PlayTest {
 protected:
  template <class Boss>
  static std::shared_ptr<Boss> EventOf(const std::string& bossId, int remainingHp) {
    // The data id picks the boss, while the event's own id is the same for any boss and plays no
    // part in these checks.
    auto event = std::make_shared<Boss>();
    event->id = "event";
    event->dataId = bossId;
    event->remainingHp = remainingHp;
    return event;
  }

  void FightBoss(const std::string& panel) {
    game.WaitForScene("battle");
    WaitForChoice(game);
    EXPECT_EQ(game.TextOf("wave"), "Wave 1/1");
    // The boss enters with what the event says it has left, not with its full hit points.
    EXPECT_THAT(game.TextOf("bossHpText"), testing::StartsWith("9,000/"));
    CharacterEntity& boss = *Manager().teamBFormation->Members().front();
    EXPECT_FALSE(boss.UiCharacterStats()->characterStatsRoot->ActiveSelf());
    game.CheckScreen("battle_boss_" + panel);

    // Its own bar is hidden, but its mark is still on it.
    TapMarkedTarget(game);
    // Ends the fight at once. The figures on the panel come from the scripted result, not from
    // this blow: 9,000 less the 1,234 of damage gives the 7,766 checked below.
    boss.SetHp(0);
    game.RunFrames();
    EXPECT_FALSE(game.IsShown("bossName"));
    WaitForResult(game, panel);
    EXPECT_EQ(game.TextOf("damage"), "1,234");
    EXPECT_THAT(game.TextOf("event/hp"), testing::StartsWith("7,766/"));
    game.CheckScreen("battle_" + panel);
    game.Tap(panel + "/home");
    game.WaitForScene("manage");
  }
};

TEST_F(BattlePanels, BossBattlesShowTheBossBarAndTheEventAfterwards) {
  FinishRaidBossBattleResult raid;
  FinishClanBossBattleResult clan;
  raid.totalDamage = clan.totalDamage = 1234;
  raid.raidEvent = EventOf<RaidEvent>("raid_pyrrhax", 7766);
  clan.clanEvent = EventOf<ClanEvent>("clan_admiral", 7766);
  // All four answers are in place before the first battle starts, because starting and finishing
  // each ask the service.
  game.Script().Answer("StartRaidBossBattle", StartRaidBossBattleResult());
  game.Script().Answer("StartClanBossBattle", StartClanBossBattleResult());
  game.Script().Answer("FinishRaidBossBattle", raid);
  game.Script().Answer("FinishClanBossBattle", clan);

  BattleContext::StartRaidBossBattle(EventOf<RaidEvent>("raid_pyrrhax", 9000));
  FightBoss("raidPanel");
  BattleContext::StartClanBossBattle(EventOf<ClanEvent>("clan_admiral", 9000));
  FightBoss("clanPanel");
}

TEST_F(BattlePanels, TheQueueFollowsTheTurnOrderAndDropsTheFallen) {
  EnterStage(game, "meadow_1");
  const auto shownBy = [](const Node* icon) {
    // The widget stores the base type, so the cast yields null for a character of any other kind.
    return dynamic_cast<CharacterEntity*>(icon->GetComponent<UICharacterStats>()->character.Get());
  };
  // Drawn in ascending count, so the last is the one to act, and never piled up, however close the counts.
  const auto expectInTurnOrder = [&] {
    std::vector<Node*> icons = game.FindAll("queueIcon");
    EXPECT_EQ(icons.size(), Manager().GetAllCharacters().size());
    const float width = RectTransform::Of(*icons.front())->WorldRect().width;
    for (size_t i = 1; i < icons.size(); ++i) {
      // Neighbours are compared in pairs: counts may be equal but must not fall, and each icon
      // must stand at least its own width to the right of the one before, less a hundredth for
      // rounding.
      EXPECT_LE(shownBy(icons[i - 1])->CurrentTimeCount(), shownBy(icons[i])->CurrentTimeCount());
      EXPECT_GE(icons[i]->Position().x - icons[i - 1]->Position().x, width - 0.01F);
    }
    return icons;
  };
  for (int turn = 0; turn < 3; ++turn) {
    WaitForChoice(game);
    EXPECT_EQ(shownBy(expectInTurnOrder().back()), Manager().ActiveCharacter());
    TapMarkedTarget(game);
    // Fells a foe after the first choice, so the later rounds check that its icon leaves the queue
    // along with it.
    if (turn == 0) Manager().teamBFormation->Members().back()->SetHp(0);
  }

  WaitForChoice(game);
  int count = 1000;
  // Counts of 1000, 1001 and so on are so close that icons placed purely in proportion would lie
  // on top of one another.
  for (CharacterEntity* character : Manager().GetAllCharacters()) character->SetCurrentTimeCount(count++);
  // Tells the queue to place its icons by the counts just set, without waiting for a turn to pass.
  game.Get<UICharactersQueue>("queue").CharacterActivated();
  game.RunSeconds(0.4F);
  const auto icons = expectInTurnOrder();
  game.Screenshot("battle_queue_close_counts");
  // The one furthest along stays at the end of the bar.
  EXPECT_NEAR(icons.back()->Position().x, game.Find("queue/ruler").Position().x, 0.01F);

  // With nobody's count above nought there is nothing to spread: everyone waits at the start.
  for (CharacterEntity* character : Manager().GetAllCharacters()) character->SetCurrentTimeCount(0);
  game.Get<UICharactersQueue>("queue").CharacterActivated();
  game.RunSeconds(1.1F);
  for (const Node* icon : game.FindAll("queueIcon")) {
    EXPECT_NEAR(icon->Position().x, game.Find("queue/ruler").Position().x, 0.01F);
  }
}

TEST_F(BattlePanels, ACriticalHitHasASoundOfItsOwn) {
  struct Recording : SoundOutput {
    Voice Play(const std::string& path, bool, Level) override {
      paths.push_back(std::filesystem::path(path).stem().string());
      return 0;
    }
    std::vector<std::string> paths;
  } output;
  EnterStage(game, "meadow_1");
  WaitForChoice(game);
  // Recording begins only once the player is asked, so sounds from entering the battle are not in
  // the list.
  AudioListener::SetOutput(&output);
  BaseCharacterEntity& foe = *Manager().teamBFormation->Members().front();
  Manager().SpawnDamageText(10, foe, 1);
  game.RunFrames();
  EXPECT_THAT(output.paths, testing::Not(testing::Contains("critical")));
  Manager().SpawnCriticalText(20, foe, 2);
  // The critical text stands for two hits, and both must sound. More than one frame is run so that
  // the second has time to follow.
  game.RunSeconds(0.6F);
  // The output is a local object, so the listener must let go of it before the test returns.
  AudioListener::SetOutput(nullptr);
  EXPECT_EQ(std::ranges::count(output.paths, "critical"), 2);
}

TEST_F(BattlePanels, SkillCardsFollowTheHeroAndACoolingSkillIsNotCarriedOut) {
  auto& pip = const_cast<CharacterItem&>(*Content::FindAsset<CharacterItem>("pip"));
  for (const char* skill : {"keen_eye", "rekindle", "daybreak", "ripple"}) {
    // Adds to the shared asset, not to a copy, and does so before the battle is entered so that
    // the hero goes in with the extra skills.
    pip.skills.push_back(Content::FindAsset<Skill>(skill));
  }
  game.ClearStage("meadow_5");
  EnterStage(game, "meadow_6");
  WaitForTurnOf(game, "pip");
  EXPECT_FALSE(game.CanTap("skill2"));
  game.Tap("skill1");
  EXPECT_EQ(game.FindAll("overhead/target").size(), 1U);
  TapMarkedTarget(game);
  game.WaitFor("overhead/buff0");

  WaitForChoice(game);
  EXPECT_FALSE(game.IsShown("skill2"));
  EXPECT_TRUE(game.IsShown("attack/chosen"));
  // The hero's facts, once hidden for want of a hero, come back with the one whose turn it is.
  UICharacterStats& facts = game.Get<UICharacterStats>("actionPanel/hero");
  facts.character = nullptr;
  // Called directly with no character set, so that the facts hide themselves before the next
  // frames are to bring them back.
  facts.OnFrame();
  game.RunFrames();
  EXPECT_TRUE(game.IsShown("actionPanel/name"));
  // Anyone who fell in the meantime is brought back, because waiting for a hero's turn needs that
  // hero alive.
  for (CharacterEntity* hero : Manager().teamAFormation->Members()) hero->Revive();
  WaitForTurnOf(game, "pip");
  game.Tap("skill1");
  EXPECT_EQ(game.TextOf("skill1/turns"), "3");
  // Three turns are still to wait out of four, so three quarters of the icon are shaded.
  EXPECT_FLOAT_EQ(game.Get<Image>("skill1/shade").FillAmount(), 0.75F);
  EXPECT_EQ(game.Get<Image>("skill0/shade").FillAmount(), 0);
  game.CheckScreen("battle_cool_down");
  // Taps the point directly, since TapMarkedTarget() insists that the action panel goes away, and
  // here the choice is refused and a hint appears instead.
  game.TapAt(Vector2(game.Find("overhead/target").Position()));
  EXPECT_TRUE(game.IsShown("hint1/coolingDown"));

  // A fallen friend has no bar, but can be aimed at.
  CharacterEntity& fallen = *Manager().teamAFormation->Members().back();
  fallen.SetHp(0);
  game.Tap("skill3");
  TapMarkedTarget(game);
  // The skill takes effect some time after the tap, so the test waits for the result instead of
  // checking it at once.
  game.WaitUntil([&] { return fallen.IsAlive(); }, "the revival");
}

TEST_F(BattlePanels, AFormationListsItsMembersAfreshForEachWave) {
  EnterStage(game, "meadow_1");
  auto& list = Node::Create("foeList", &game.Find("combatTexts")).AddComponent<UIFormationCharacters>();
  list.uiCharacterStatsContainer = &list.GetNode();
  list.uiCharacterStatsPrefab = Manager().uiFoeStatsPrefab;
  // Connected before the first choice, so the list is in place for the first wave.
  Manager().teamBFormation->uiFormationCharacters = &list;
  WaitForChoice(game);
  EXPECT_EQ(game.FindAll("foeList/overhead").size(), 2U);
  game.Tap("auto");
  game.WaitUntil([] { return Manager().CurrentWave() == 2; }, "the second wave", kBattleSeconds);
  game.RunFrames();
  // The second wave has three foes. Had the two entries of the first wave stayed, there would be
  // five.
  EXPECT_EQ(game.FindAll("foeList/overhead").size(), 3U);
}

TEST_F(BattlePanels, TheLastStageHasNoNextAndALevelUpShowsNoNegativeExperienceInChinese) {
  // Done before the battle starts and on the shared record, this makes the stage lead nowhere, so
  // the panel has no next stage to offer.
  const_cast<BaseStage*>(GameInstance::GameDatabase()->Stages.Get("meadow_1"))->unlockStages.clear();
  game.Tap("settings");
  game.Tap("chinese");
  game.Tap("back");
  EnterStage(game, "meadow_1");
  WaitForChoice(game);
  game.Tap("skill0");
  game.CheckScreen("battle_chinese");
  // One fallen hero costs a star, hence the two checked below.
  Manager().teamAFormation->Members().back()->SetHp(0);
  game.Tap("auto");
  WaitForResult(game, "winPanel");
  EXPECT_EQ(StarsShown(game), 2);
  EXPECT_FALSE(game.CanTap("winPanel/next"));
  game.CheckScreen("battle_win_chinese");

  UILevel& level = game.Get<UILevel>("heroes/level");
  // Sets the condition for a level-up: more was gained than the bar now holds. With 30 gained and
  // 5 on the bar, 5 - 30 would be negative, and the text must read 0 instead.
  ASSERT_GT(level.increasingExp, level.currentExp);
  // Hands the label of the level over to the collected experience and clears the old pointer, so
  // that the two do not both write to it.
  level.textCollectExp = std::exchange(level.textLevel, nullptr);
  game.RunFrames();
  EXPECT_EQ(game.TextOf("heroes/level/number"), "0");
}

}  // namespace
}  // namespace vornic
