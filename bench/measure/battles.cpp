// Battles on auto play with nothing drawn, as fast as the processor goes.
#include "app/game_instance.h"
#include "battle/battle_context.h"
#include "battle/game_play_manager.h"
#include "data/game_database.h"
#include "data/stage.h"
#include "measure/measure.h"
#include "platform/content/content.h"
#include "platform/core/game_time.h"
#include "platform/core/preferences.h"
#include "platform/core/wall_clock.h"
#include "platform/engine.h"
#include "setups/setups.h"

namespace vornic {
namespace {

constexpr double kSpeedGoal = 800;
constexpr double kGrowthGoalMiB = 2;
constexpr float kLongestBattleSeconds = 600;

/// Plays the running battle to its end in frames of this length, and answers the seconds of game time it took.
double FightToTheEnd(float frameSeconds) {
  const Handle<GamePlayManager> battle = GamePlayManager::Current();
  double seconds = 0;
  for (; battle && !battle->IsEnding(); seconds += frameSeconds * GameTime::TimeScale()) {
    if (seconds > kLongestBattleSeconds) throw PlayFailure("The battle does not end");
    WallClock::Advance(frameSeconds);
    Engine::RunFrame(frameSeconds);
  }
  return seconds;
}

/// Battles fought one after the other until their fighting has taken this long, so that a repetition is long enough
/// for the machine's hiccups to even out.
constexpr double kFightingSeconds = 1.5;

/// Lets a battle that has ended report, or offer a lost one again, and goes back to the manage scene with the stamina
/// for the next battle of the first stage.
void BackToManage(Game& game) {
  const Handle<GamePlayManager> battle = GamePlayManager::Current();
  game.WaitUntil([&] { return !battle || battle->IsOnHold() || game.IsShown("hud/losePanel"); },
                 "the end of the battle");
  GameInstance::Singleton()->LoadManageScene();
  game.WaitForScene("manage");
  const BaseStage* stage = Content::FindAsset<Stage>("meadow_1");
  WallClock::Advance(stage->requireStamina *
                     static_cast<double>(GameInstance::GameDatabase()->stageStamina.RecoverSeconds()));
}

void AutomaticBattle(benchmark::State& state) {
  Guarded(state, [&] {
    Game game;
    game.LogInAsGuest();
    SeedPlayer(game, kStacks, 0);
    double gameSeconds = 0;
    double realSeconds = 0;
    int battles = 0;
    for (; realSeconds < kFightingSeconds; ++battles) {
      if (battles > 0) BackToManage(game);
      EnterBusiestBattle(game);
      const Stopwatch stopwatch;
      gameSeconds += FightToTheEnd(GameDriver::kFrameSeconds);
      realSeconds += stopwatch.Seconds();
    }
    state.SetIterationTime(realSeconds);
    state.counters["battles"] = battles;
    state.counters["game_s"] = gameSeconds;
    state.counters["times_real_time"] = gameSeconds / realSeconds;
    state.counters["goal_times_real_time"] = kSpeedGoal;
  });
}
// The median of these is the figure: a machine that others use too slows a repetition now and then.
BENCHMARK(AutomaticBattle)->Iterations(1)->Repetitions(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BattlesInARow(benchmark::State& state) {
  Guarded(state, [&] {
    constexpr int kBattles = 200;
    constexpr int kSettled = 10;
    // Long frames, since nothing is drawn and the blows come out the same.
    constexpr float kFrameSeconds = 0.1F;
    Game game;
    game.LogInAsGuest();
    Preferences::SetInt(BaseGameService::kAutoPlayKey, 1);
    const BaseStage* stage = Content::FindAsset<Stage>("meadow_1");
    double settledMiB = 0;
    double gameSeconds = 0;
    for (int fought = 1; fought <= kBattles; ++fought) {
      BattleContext::StartStage(stage, nullptr);
      game.WaitForScene("battle");
      gameSeconds += FightToTheEnd(kFrameSeconds);
      BackToManage(game);
      if (fought == kSettled) settledMiB = ResidentMiB();
    }
    state.counters["game_s_each"] = gameSeconds / kBattles;
    state.counters["after_10_MiB"] = settledMiB;
    state.counters["after_200_MiB"] = ResidentMiB();
    state.counters["growth_MiB"] = ResidentMiB() - settledMiB;
    state.counters["goal_growth_MiB"] = kGrowthGoalMiB;
  });
}
BENCHMARK(BattlesInARow)->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace vornic
