// Writing operations of a player with a long history, on each local back end, beside bare durable commits of the same
// file; and the opening of a SQLite save of a very long game. Password digests are left out: the play tests' back ends
// make them cheap.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/item.h"
#include "data/player/player_item.h"
#include "localserver/local_rules.h"
#include "localserver/sqlite/sqlite_storage.h"
#include "measure/measure.h"
#include "platform/core/guid.h"
#include "platform/core/wall_clock.h"
#include "setups/setups.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

constexpr int kRuns = 15;
/// Bare commits between two rounds of the operations: a disk that stalls now and then must not move the goal.
constexpr int kCommitsPerRun = 7;
constexpr double kCommitFactor = 10;
constexpr double kLeastGoalMs = 5;
constexpr int kOpenings = 5;
constexpr double kOpeningGoalMs = 1000;

BaseGameService& Service() { return *GameInstance::GameService(); }

/// The seconds that something took, and the processor's seconds in this thread among them, which waiting for the disk
/// does not add to: a disk that others use as well weighs on the first alone.
struct Took {
  double seconds = 0;
  double processorSeconds = 0;
};

double ThreadProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// Times what is done in its lifetime.
class Timing {
 public:
  Took Taken() const { return {stopwatch.Seconds(), ThreadProcessorSeconds() - processorStart}; }

 private:
  Stopwatch stopwatch;
  double processorStart = ThreadProcessorSeconds();
};

/// Calls the operation and waits for its answer, which a local back end gives inside the call.
template <class Result, class Call>
Took Timed(const Call& call, Result& answer) {
  std::optional<std::string> error;
  bool answered = false;
  const Timing timing;
  call([&](const Result& result) { answer = result, answered = true; },
       [&](const std::string& key) { error = key, answered = true; });
  const Took took = timing.Taken();
  if (!answered) throw PlayFailure("The back end did not answer inside the call");
  if (error) throw PlayFailure("Refused with " + *error);
  return took;
}

/// The first of the player's stacks that passes the test.
template <class Test>
PlayerItem::Ptr Stack(const Test& test) {
  const auto found = PlayerItem::FindAll([&](const PlayerItem& item) { return test(item); });
  if (found.empty()) throw PlayFailure("The player has no stack to use");
  return found.front();
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

/// An operation on items, timed, whose answer then goes to the player's stores as the game's own would.
template <class Call>
Took TimedItemOperation(const Call& call) {
  ItemResult answer;
  const Took took = Timed(call, answer);
  GameInstance::OnGameServiceItemResult(answer);
  return took;
}

/// The stacks that the operations work on, all of the current player's.
struct Stacks {
  PlayerItem::Ptr hero;
  PlayerItem::Ptr material;
  PlayerItem::Ptr loose;
  PlayerItem::Ptr gear;
  std::string position;
};

Stacks PickStacks() {
  Stacks stacks;
  stacks.hero = Stack([](const PlayerItem& item) { return item.CharacterData() != nullptr; });
  stacks.material = Stack([](const PlayerItem& item) {
    return !item.ActorItemData() && item.ItemData()->category == "hero" && item.Amount() > kRuns * 2;
  });
  stacks.loose = Stack([&](const PlayerItem& item) {
    return !item.ActorItemData() && item.Id() != stacks.material->Id() && item.Amount() > kRuns;
  });
  stacks.gear = Stack([](const PlayerItem& item) {
    return item.CanBeEquipped() && !item.EquipmentData()->equippablePositions.empty();
  });
  stacks.position = stacks.gear->EquipmentData()->equippablePositions.front();
  return stacks;
}

/// What the file holds, to show that the player's history is all there.
void CountStored(benchmark::State& state, LocalRules& rules) {
  rules.storage.Begin();
  state.counters["stored_stacks"] =
      static_cast<double>(rules.colPlayerItem.FindAll({{"playerId", Player::CurrentPlayerId()}}).size());
  state.counters["stored_battles"] =
      static_cast<double>(rules.colPlayerBattle.FindAll({{"playerId", Player::CurrentPlayerId()}}).size());
  rules.storage.Rollback();
}

/// One more past battle, and nothing else, in a transaction of its own.
Took BareCommit(LocalRules& rules) {
  auto battle = NewEntry<PlayerBattle>(Player::CurrentPlayerId(), "meadow_1");
  battle.id = NewGuid();
  battle.battleResult = EBattleResult::Lose;
  const Timing commit;
  rules.storage.Begin();
  rules.colPlayerBattle.Insert(battle);
  rules.storage.Commit();
  return commit.Taken();
}

/// The median of each operation in time and in processor time, the slowest of them, and the goal that the bare
/// commits set, with their spread.
void ReportMedians(benchmark::State& state, const std::map<std::string, std::vector<Took>>& taken) {
  double slowest = 0;
  double slowestProcessor = 0;
  for (const auto& [name, tooks] : taken) {
    std::vector<double> seconds;
    std::vector<double> processorSeconds;
    for (const Took& took : tooks) seconds.push_back(took.seconds), processorSeconds.push_back(took.processorSeconds);
    state.counters[name + "_ms"] = Median(seconds) * kMilliseconds;
    state.counters[name + "_cpu_ms"] = Median(processorSeconds) * kMilliseconds;
    if (name == "commit") {
      state.counters["commit_p10_ms"] = Percentile(seconds, 0.1) * kMilliseconds;
      state.counters["commit_p90_ms"] = Percentile(seconds, 0.9) * kMilliseconds;
      continue;
    }
    slowest = std::max(slowest, state.counters[name + "_ms"].value);
    slowestProcessor = std::max(slowestProcessor, state.counters[name + "_cpu_ms"].value);
  }
  state.counters["slowest_ms"] = slowest;
  state.counters["slowest_cpu_ms"] = slowestProcessor;
  state.counters["goal_ms"] = std::max(kCommitFactor * state.counters["commit_ms"], kLeastGoalMs);
}

/// The argument is how many times the bench's player's history the save holds.
void WritingOperation(benchmark::State& state, LocalBackEnd backEnd) {
  Guarded(state, [&] {
    Game game(backEnd);
    game.LogInAsGuest();
    const auto times = static_cast<int>(state.range(0));
    SeedPlayer(game, kStacks * times, kPastBattles * times);
    const GameDatabase& database = *GameInstance::GameDatabase();
    game.SetCurrency(database.softCurrency.Id(), 1'000'000'000);
    const Stacks stacks = PickStacks();
    LocalRules& rules = RulesOfLocalBackEnd();
    CountStored(state, rules);

    std::map<std::string, std::vector<Took>> seconds;
    for (int run = 0; run < kRuns; ++run) {
      for (int commit = 0; commit < kCommitsPerRun; ++commit) seconds["commit"].push_back(BareCommit(rules));
      seconds["sell"].push_back(TimedItemOperation([&](auto done, auto fail) {
        Service().SellItems({{stacks.loose->Id(), 1}}, done, fail);
      }));
      seconds["level_up"].push_back(TimedItemOperation([&](auto done, auto fail) {
        Service().LevelUpItem(stacks.hero->Id(), {{stacks.material->Id(), 1}}, done, fail);
      }));
      seconds["equip"].push_back(TimedItemOperation([&](auto done, auto fail) {
        Service().EquipItem(stacks.hero->Id(), stacks.gear->Id(), stacks.position, done, fail);
      }));
      seconds["unequip"].push_back(
          TimedItemOperation([&](auto done, auto fail) { Service().UnEquipItem(stacks.gear->Id(), done, fail); }));

      WallClock::Advance(60 * 60);
      StartStageResult started;
      seconds["start_stage"].push_back(
          Timed([&](auto done, auto fail) { Service().StartStage("meadow_1", "", done, fail); }, started));
      FinishStageResult finished;
      seconds["finish_stage"].push_back(Timed(
          [&](auto done, auto fail) { Service().FinishStage(started.session, EBattleResult::Win, 100, 0, done, fail); },
          finished));
    }
    ReportMedians(state, seconds);
  });
}
BENCHMARK_CAPTURE(WritingOperation, SQLite, LocalBackEnd::SQLite)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(WritingOperation, DocumentDb, LocalBackEnd::DocumentDb)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Iterations(1)
    ->Repetitions(3);

/// Opening a save as the start does, with its check, on a copy that no game holds.
void OpenLongPlayedSqliteSave(benchmark::State& state) {
  Guarded(state, [&] {
    const TempFolder folder;
    const std::string save = MakeLongPlayedSave(LocalBackEnd::SQLite, kLongGameStacks, kLongGameBattles, folder.Path());
    std::vector<double> seconds;
    for (int opening = 0; opening < kOpenings; ++opening) {
      const Stopwatch stopwatch;
      { const SqliteStorage storage(save); }
      seconds.push_back(stopwatch.Seconds());
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(save)) / 1e6;
    state.counters["open_ms"] = Median(seconds) * kMilliseconds;
    state.counters["goal_open_ms"] = kOpeningGoalMs;
  });
}
BENCHMARK(OpenLongPlayedSqliteSave)->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace vornic
