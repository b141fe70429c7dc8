// The check that opening a document save makes, for the bench's player and for one with 4 and 16 times that history.
#include <string>
#include <vector>

#include "localserver/save_file.h"
#include "measure/measure.h"
#include "platform/core/files.h"
#include "setups/setups.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

constexpr int kOpenings = 5;
constexpr double kLeeway = 32;

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

/// Opening a copy of the save of a player with `times` the bench's stacks and past battles, beside opening a new
/// file. `check_ms` is what the check adds, 30 ms at most for the bench's save and 500 ms at 16 times; `check_MiB` the
/// peak resident memory of the process that checks it, at most 32 MiB more than the part of the file in use.
void DocumentCheck(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  Guarded(state, [&] {
    TempFolder folder;
    const std::string path = folder.Path("save");
    {
      Game game(LocalBackEnd::DocumentDb);
      game.LogInAsGuest();
      SeedPlayer(game, kStacks * times, kPastBattles * times);
      Files::Write(path, *Files::Read(game.DataFolder() + "/vornicDb.db"));
    }
    std::vector<double> seconds;
    std::vector<double> newSeconds;
    std::vector<double> memory;
    // In turns, in a process of its own that does nothing else, as the game opens its save when it starts.
    for (int run = 0; run < kOpenings; ++run) {
      const ChildAnswer opening = RunBeside("vornic-bench-game", {"open", path});
      seconds.push_back(opening.seconds);
      memory.push_back(opening.residentMiB);
      newSeconds.push_back(RunBeside("vornic-bench-game", {"open", folder.Path("new" + std::to_string(run))}).seconds);
    }
    const double usedMiB = static_cast<double>(SaveFile::Size(path)) / (1 << 20);
    state.counters["open_ms"] = Median(seconds) * kMilliseconds;
    state.counters["new_ms"] = Median(newSeconds) * kMilliseconds;
    state.counters["check_ms"] = (Median(seconds) - Median(newSeconds)) * kMilliseconds;
    if (times == 1 || times == 16) state.counters["goal_ms"] = times == 1 ? 30 : 500;
    state.counters["check_MiB"] = Median(memory);
    state.counters["used_MiB"] = usedMiB;
    state.counters["goal_MiB"] = usedMiB + kLeeway;
  });
}
BENCHMARK(DocumentCheck)->Arg(1)->Arg(4)->Arg(16)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vornic
