// The start and the memory of the whole game as shipped, each in a process of its own, beside an empty window's: on a
// new data folder, and on one that holds the save of a long game. The game chooses how it draws, as it does for
// players, and the label says what it chose.
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "measure/measure.h"
#include "setups/setups.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

constexpr double kStartGoalMs = 150;
constexpr double kLoginMemoryGoalMiB = 25;
constexpr double kBattleMemoryGoalMiB = 60;

ChildAnswer EmptyWindow() { return RunBeside("vornic-bench-window"); }

/// The threads and libraries of both, and how the game drew.
void CountProcesses(benchmark::State& state, const ChildAnswer& window, const ChildAnswer& game) {
  state.counters["window_threads"] = window.threads;
  state.counters["game_threads"] = game.threads;
  state.counters["window_libraries"] = window.libraries;
  state.counters["game_libraries"] = game.libraries;
  state.SetLabel("drawing: " + game.drawing);
}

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
    CountProcesses(state, window, login);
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
    state.counters["window_peak_MiB"] = window.peakMiB;
    state.counters["game_peak_MiB"] = game.peakMiB;
    CountProcesses(state, window, game);
  });
}
BENCHMARK_CAPTURE(ResidentMemory, AtTheLoginScreen, false)->Iterations(1)->Repetitions(5);
BENCHMARK_CAPTURE(ResidentMemory, InBattle, true)->Iterations(1)->Repetitions(5);

/// A data folder that holds the save of a guest with this many stacks and battles on the back end, made once for all
/// repetitions.
const std::string& FolderWithSave(LocalBackEnd backEnd, int stacks, int battles) {
  static std::map<std::tuple<LocalBackEnd, int, int>, std::unique_ptr<TempFolder>> folders;
  auto& folder = folders[{backEnd, stacks, battles}];
  if (!folder) {
    folder = std::make_unique<TempFolder>();
    std::filesystem::create_directories(folder->Path("data"));
    MakeLongPlayedSave(backEnd, stacks, battles, folder->Path("data"));
  }
  return folder->Path();
}

/// The start and the memory at the login screen, as above, on a data folder that holds a long game's save on the back
/// end: the arguments are its stacks and battles.
void LoginScreenOverASave(benchmark::State& state, LocalBackEnd backEnd) {
  Guarded(state, [&] {
    const std::string& folder =
        FolderWithSave(backEnd, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const ChildAnswer window = EmptyWindow();
    const ChildAnswer login = RunBeside(
        "vornic-bench-game", {"login", folder + "/data", backEnd == LocalBackEnd::SQLite ? "sqlite" : "docdb"});
    state.counters["window_ms"] = window.seconds * kMilliseconds;
    state.counters["extra_ms"] = (login.seconds - window.seconds) * kMilliseconds;
    // Over the bench's own player the start has the goal of a new data folder.
    if (state.range(0) == kStacks) state.counters["goal_extra_ms"] = kStartGoalMs;
    state.counters["extra_MiB"] = login.residentMiB - window.residentMiB;
    state.counters["goal_extra_MiB"] = kLoginMemoryGoalMiB;
    state.counters["game_peak_MiB"] = login.peakMiB;
    CountProcesses(state, window, login);
  });
}
BENCHMARK_CAPTURE(LoginScreenOverASave, SQLite, LocalBackEnd::SQLite)
    ->Args({kStacks, kPastBattles})
    ->Args({kStacks * 4, kPastBattles * 4})
    ->Args({kStacks * 16, kPastBattles * 16})
    ->Args({kLongGameStacks, kLongGameBattles})
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK_CAPTURE(LoginScreenOverASave, DocumentDb, LocalBackEnd::DocumentDb)
    ->Args({kStacks, kPastBattles})
    ->Args({kStacks * 4, kPastBattles * 4})
    ->Args({kStacks * 16, kPastBattles * 16})
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace
}  // namespace vornic
