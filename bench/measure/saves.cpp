// Writing operations of a player with a long history, on each local back end, beside one bare durable commit of the
// same file. Password digests are left out: the play tests' back ends make them cheap.
#include <map>
#include <optional>

#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/item.h"
#include "data/player/player_item.h"
#include "localserver/local_rules.h"
#include "measure/measure.h"
#include "platform/core/guid.h"
#include "platform/core/wall_clock.h"
#include "setups/setups.h"

namespace vornic {
namespace {

constexpr int kStacks = 2000;
constexpr int kPastBattles = 10000;
constexpr int kRuns = 15;
constexpr double kCommitFactor = 10;
constexpr double kLeastGoalMs = 5;

BaseGameService& Service() { return *GameInstance::GameService(); }

/// Calls the operation and waits for its answer, which a local back end gives inside the call. Answers the seconds.
template <class Result, class Call>
double Timed(const Call& call, Result& answer) {
  std::optional<std::string> error;
  bool answered = false;
  const Stopwatch stopwatch;
  call([&](const Result& result) { answer = result, answered = true; },
       [&](const std::string& key) { error = key, answered = true; });
  const double seconds = stopwatch.Seconds();
  if (!answered) throw PlayFailure("The back end did not answer inside the call");
  if (error) throw PlayFailure("Refused with " + *error);
  return seconds;
}

/// The first of the player's stacks that passes the test.
template <class Test>
PlayerItem::Ptr Stack(const Test& test) {
  const auto found = PlayerItem::FindAll([&](const PlayerItem& item) { return test(item); });
  if (found.empty()) throw PlayFailure("The player has no stack to use");
  return found.front();
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

void WritingOperation(benchmark::State& state, LocalBackEnd backEnd) {
  Guarded(state, [&] {
    Game game(backEnd);
    game.LogInAsGuest();
    SeedPlayer(game, kStacks, kPastBattles);
    const GameDatabase& database = *GameInstance::GameDatabase();
    game.SetCurrency(database.softCurrency.Id(), 1'000'000'000);

    const auto hero = Stack([](const PlayerItem& item) { return item.CharacterData() != nullptr; });
    const auto material = Stack([](const PlayerItem& item) {
      return !item.ActorItemData() && item.ItemData()->category == "hero" && item.Amount() > kRuns * 2;
    });
    const auto loose = Stack([&](const PlayerItem& item) {
      return !item.ActorItemData() && item.Id() != material->Id() && item.Amount() > kRuns;
    });
    const auto gear = Stack([](const PlayerItem& item) {
      return item.CanBeEquipped() && !item.EquipmentData()->equippablePositions.empty();
    });
    const std::string position = gear->EquipmentData()->equippablePositions.front();

    std::map<std::string, std::vector<double>> seconds;
    LocalRules& rules = RulesOfLocalBackEnd();
    // What the file holds, to show that the player's history is all there.
    rules.storage.Begin();
    state.counters["stored_stacks"] =
        static_cast<double>(rules.colPlayerItem.FindAll({{"playerId", Player::CurrentPlayerId()}}).size());
    state.counters["stored_battles"] =
        static_cast<double>(rules.colPlayerBattle.FindAll({{"playerId", Player::CurrentPlayerId()}}).size());
    rules.storage.Rollback();
    for (int run = 0; run < kRuns; ++run) {
      // One more past battle, and nothing else.
      auto battle = NewEntry<PlayerBattle>(Player::CurrentPlayerId(), "meadow_1");
      battle.id = NewGuid();
      battle.battleResult = EBattleResult::Lose;
      const Stopwatch commit;
      rules.storage.Begin();
      rules.colPlayerBattle.Insert(battle);
      rules.storage.Commit();
      seconds["commit_ms"].push_back(commit.Seconds());

      ItemResult item;
      seconds["sell_ms"].push_back(Timed(
          [&](auto done, auto fail) {
            Service().SellItems({{loose->Id(), 1}}, done, fail);
          },
          item));
      GameInstance::OnGameServiceItemResult(item);
      seconds["level_up_ms"].push_back(Timed(
          [&](auto done, auto fail) {
            Service().LevelUpItem(hero->Id(), {{material->Id(), 1}}, done, fail);
          },
          item));
      GameInstance::OnGameServiceItemResult(item);
      seconds["equip_ms"].push_back(Timed(
          [&](auto done, auto fail) { Service().EquipItem(hero->Id(), gear->Id(), position, done, fail); }, item));
      GameInstance::OnGameServiceItemResult(item);
      seconds["unequip_ms"].push_back(
          Timed([&](auto done, auto fail) { Service().UnEquipItem(gear->Id(), done, fail); }, item));
      GameInstance::OnGameServiceItemResult(item);

      WallClock::Advance(60 * 60);
      StartStageResult started;
      seconds["start_stage_ms"].push_back(
          Timed([&](auto done, auto fail) { Service().StartStage("meadow_1", "", done, fail); }, started));
      FinishStageResult finished;
      seconds["finish_stage_ms"].push_back(Timed(
          [&](auto done, auto fail) { Service().FinishStage(started.session, EBattleResult::Win, 100, 0, done, fail); },
          finished));
    }
    double slowest = 0;
    for (const auto& [name, values] : seconds) {
      state.counters[name] = Median(values) * kMilliseconds;
      if (name != "commit_ms") slowest = std::max(slowest, state.counters[name].value);
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["goal_ms"] = std::max(kCommitFactor * state.counters["commit_ms"], kLeastGoalMs);
  });
}
BENCHMARK_CAPTURE(WritingOperation, SQLite, LocalBackEnd::SQLite)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(WritingOperation, DocumentDb, LocalBackEnd::DocumentDb)->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace vornic
