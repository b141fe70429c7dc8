// Every screen on the ways into battle and in it, checked at each screen size, in each language.
#include "battle/battle_context.h"
#include "battle/game_play_manager.h"
#include "support/game/battle_play.h"
#include "support/game/screen_tour.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

// The two kinds of test here follow one pattern: scripted or granted state first, then taps, then
// a check of the settled screen. Only the end of a battle needs its own helper, because its panels
// appear at a time the battle decides.
class EveryBattleScreen : public ScreenTour {
 protected:
  // Waits up to kBattleSeconds for the panel, then lets another 1.5 seconds pass so that the
  // picture is not taken at the moment it appears. The panel's node name is part of the picture's
  // name, so "winPanel" is checked as "battle_winPanel".
  void WaitForResult(const std::string& panel) {
    game.WaitFor(panel, kBattleSeconds);
    game.RunSeconds(1.5F);
    Check("battle_" + panel);
  }
};
VORNIC_IN_BOTH_LANGUAGES(EveryBattleScreen);

TEST_P(EveryBattleScreen, TheWaysIntoBattle) {
  game.LogInAsGuest();
  // Every chapter open, and stages with each number of stars.
  for (int stage = 1; stage <= 6; ++stage) {
    // The star count 1 + stage % 3 gives stages 1 to 6 the values 2, 3, 1, 2, 3, 1, so each count
    // occurs twice in a full chapter. The sixth stage of "peak" is left uncleared, which makes 17
    // cleared stages.
    for (const std::string chapter : {"meadow", "coast", "peak"}) {
      if (chapter != "peak" || stage < 6) game.ClearStage(chapter + "_" + std::to_string(stage), 1 + stage % 3);
    }
  }
  game.Tap("home/adventure");
  game.RunSeconds(0.6F);
  Check("adventure");
  for (const std::string chapter : {"meadow", "coast", "peak", "extra"}) {
    // A chapter that cannot be tapped is passed over without failing the test, so its picture is
    // simply not taken.
    if (!game.CanTap(chapter)) continue;
    Open(chapter, "chapter_" + chapter);
    game.Tap("back");
  }
  game.Tap("meadow");
  Open("meadow_1", "stage_preparation");
  game.Tap("helpers/Fake_Bramble");
  Open("team/edit", "stage_team");
  // Four screens were opened one on top of the other: adventure, chapter, stage preparation and
  // team. Each "back" closes one, and the next tap needs the home screen.
  game.Tap("back");
  game.Tap("back");
  game.Tap("back");
  game.Tap("back");

  game.Tap("home/arena");
  game.Tap("opponents/Fake_Tuppence");
  game.RunSeconds(0.6F);
  Check("arena");
  Open("team/edit", "arena_team");
  game.Tap("back");
  game.Tap("back");

  RaidEventListResult raids;
  raids.list = {BossEvent<RaidEvent>("raid_pyrrhax")};
  ClanEventListResult clanBosses;
  clanBosses.list = {BossEvent<ClanEvent>("clan_admiral")};
  // Both answers have to be in place before the buttons are tapped, since the event screens fill
  // themselves from these calls.
  game.Script().Answer("GetRaidEventList", raids);
  game.Script().Answer("GetClanEventList", clanBosses);
  for (const std::string button : {"raid", "clanBoss"}) {
    OpenFromHome(button);
    // OpenFromHome has already checked the event list and gone back home, so the list is opened
    // again here to go one step deeper into the preparation.
    game.Tap("home/" + button);
    Open("challenge", button + "_preparation");
    game.Tap("back");
    game.Tap("back");
  }
}

TEST_P(EveryBattleScreen, TheBattlePanelsOfAStage) {
  game.LogInAsGuest();
  game.Tap("home/adventure");
  game.Tap("meadow");
  game.Tap("meadow_1");
  game.Tap("helpers/Fake_Bramble");
  game.Tap("team/start");
  game.WaitForScene("battle");
  // The HUD is checked while the battle waits for the player's choice, which also makes "skill0"
  // tappable on the next line.
  WaitForChoice(game);
  Check("battle_hud");
  game.Tap("skill0");
  Check("battle_skill");
  game.Tap("pause");
  Check("battle_pausePanel");
  game.Tap("continue");
  WaitForChoice(game);
  Defeat(*Manager().teamBFormation);
  // With auto play on, the battle runs to its end without further taps. The friend card comes up
  // before the win panel and has to be closed first.
  game.Tap("auto");
  WaitForResult("friendCard");
  game.Tap("friendCard/close");
  WaitForResult("winPanel");

  // Auto play is kept for the next battle.
  TapIntoNewBattle(game, "winPanel/restart");
  // Defeating team A instead of team B turns the same stage into a loss. There is no tap on "auto"
  // here, because a second tap would switch it off.
  Defeat(*Manager().teamAFormation);
  WaitForResult("losePanel");
}

TEST_P(EveryBattleScreen, TheResultsOfDuelsAndBosses) {
  game.LogInAsGuest();
  for (const bool won : {true, false}) {
    game.Tap("home/arena");
    game.Tap("opponents/Fake_Bramble");
    game.Tap("team/start");
    game.WaitForScene("battle");
    game.WaitUntil([] { return Manager().ActiveCharacter(); }, "the first turn");
    Defeat(won ? *Manager().teamBFormation : *Manager().teamAFormation);
    // The button is a toggle and its state carries over between battles. The first duel switches
    // it on, and the second finds it on already and must leave it alone.
    if (!Manager().IsAutoPlay()) game.Tap("auto");
    game.WaitFor("arenaPanel", kBattleSeconds);
    game.RunSeconds(1.5F);
    Check(won ? "battle_duel_won" : "battle_duel_lost");
    game.Tap("arenaPanel/home");
    game.WaitForScene("manage");
  }

  FinishRaidBossBattleResult raid;
  FinishClanBossBattleResult clan;
  raid.totalDamage = clan.totalDamage = 123'456;
  raid.raidEvent = BossEvent<RaidEvent>("raid_pyrrhax");
  clan.clanEvent = BossEvent<ClanEvent>("clan_admiral");
  // The battles are started straight through BattleContext, without the event screens, so the
  // start calls need an answer as well as the finish calls.
  game.Script().Answer("StartRaidBossBattle", StartRaidBossBattleResult());
  game.Script().Answer("StartClanBossBattle", StartClanBossBattleResult());
  game.Script().Answer("FinishRaidBossBattle", raid);
  game.Script().Answer("FinishClanBossBattle", clan);
  for (const std::string panel : {"raidPanel", "clanPanel"}) {
    if (panel == "raidPanel") {
      BattleContext::StartRaidBossBattle(BossEvent<RaidEvent>("raid_pyrrhax"));
    } else {
      BattleContext::StartClanBossBattle(BossEvent<ClanEvent>("clan_admiral"));
    }
    game.WaitForScene("battle");
    game.WaitUntil([] { return Manager().ActiveCharacter(); }, "the first turn");
    // The duels above leave auto play on, which would make the choices itself. It is switched off
    // so that WaitForChoice can stop at the boss HUD, and on again below to finish the battle.
    if (Manager().IsAutoPlay()) game.Tap("auto");
    WaitForChoice(game);
    Check("battle_boss_hud");
    Defeat(*Manager().teamBFormation);
    if (!Manager().IsAutoPlay()) game.Tap("auto");
    WaitForResult(panel);
    game.Tap(panel + "/home");
    game.WaitForScene("manage");
  }
}

}  // namespace
}  // namespace vornic
