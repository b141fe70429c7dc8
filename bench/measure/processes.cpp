// The start and the memory of the whole game, each in a process of its own, beside an empty window's.
#include "measure/measure.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

constexpr double kStartGoalMs = 150;
constexpr double kLoginMemoryGoalMiB = 25;
constexpr double kBattleMemoryGoalMiB = 60;

ChildAnswer EmptyWindow() { return RunBeside("vornic-bench-window"); }

/// A first start, on a new data folder, up to the drawn login screen.
ChildAnswer LoginScreen() {
  const TempFolder dataFolder;
  return RunBeside("vornic-bench-game", {"login", dataFolder.Path("data")});
}

void StartToLoginScreen(benchmark::State& state) {
  Guarded(state, [&] {
    // In turns, so that whatever else the machine does weighs on both alike.
    const ChildAnswer window = EmptyWindow();
    const ChildAnswer login = LoginScreen();
    state.SetIterationTime(login.seconds);
    state.counters["window_ms"] = window.seconds * kMilliseconds;
    state.counters["login_ms"] = login.seconds * kMilliseconds;
    state.counters["extra_ms"] = (login.seconds - window.seconds) * kMilliseconds;
    state.counters["goal_extra_ms"] = kStartGoalMs;
  });
}
BENCHMARK(StartToLoginScreen)->Iterations(1)->Repetitions(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void ResidentMemory(benchmark::State& state, bool inBattle) {
  Guarded(state, [&] {
    const ChildAnswer window = EmptyWindow();
    const ChildAnswer game = inBattle ? RunBeside("vornic-bench-game", {"battle"}) : LoginScreen();
    state.counters["window_MiB"] = window.residentMiB;
    state.counters["game_MiB"] = game.residentMiB;
    state.counters["extra_MiB"] = game.residentMiB - window.residentMiB;
    state.counters["goal_extra_MiB"] = inBattle ? kBattleMemoryGoalMiB : kLoginMemoryGoalMiB;
  });
}
BENCHMARK_CAPTURE(ResidentMemory, AtTheLoginScreen, false)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(ResidentMemory, InBattle, true)->Iterations(1)->Repetitions(5);

}  // namespace
}  // namespace vornic
