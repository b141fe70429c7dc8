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

constexpr double kSpeedGoal = 500;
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

void AutomaticBattle(benchmark::State& state) {
  Guarded(state, [&] {
    Game game;
    game.LogInAsGuest();
    EnterBusiestBattle(game);
    const Stopwatch stopwatch;
    const double gameSeconds = FightToTheEnd(GameDriver::kFrameSeconds);
    const double realSeconds = stopwatch.Seconds();
    state.SetIterationTime(realSeconds);
    state.counters["game_s"] = gameSeconds;
    state.counters["times_real_time"] = gameSeconds / realSeconds;
    state.counters["goal_times_real_time"] = kSpeedGoal;
  });
}
BENCHMARK(AutomaticBattle)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    const auto recoverSeconds = static_cast<double>(GameInstance::GameDatabase()->stageStamina.RecoverSeconds());
    double settledMiB = 0;
    double gameSeconds = 0;
    for (int fought = 1; fought <= kBattles; ++fought) {
      WallClock::Advance(stage->requireStamina * recoverSeconds);
      BattleContext::StartStage(stage, nullptr);
      game.WaitForScene("battle");
      gameSeconds += FightToTheEnd(kFrameSeconds);
      const Handle<GamePlayManager> battle = GamePlayManager::Current();
      game.WaitUntil([&] { return !battle || battle->IsOnHold(); }, "the report of the battle");
      GameInstance::Singleton()->LoadManageScene();
      game.WaitForScene("manage");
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
