/*
 * Starts the shipped game on a local back end or against a web service, and gives tests the login
 * steps and set-up they share. ChangeSave runs a change as the logged-in player on the back end's
 * database, and the change then puts the same record into the client's store, so the two agree
 * without a request. Set-up therefore needs a finished login. The comparison of stores asks the
 * back end for its lists and sets them against what the client holds.
 */
#include "support/game/play_test.h"

#include <fmt/core.h>

#include <map>
#include <memory>

#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/localization/language_manager.h"
#include "devservice/online_rules.h"
#include "localserver/local_game_service.h"
#include "localserver/local_rules.h"
#include "localserver/sqlite/sqlite_storage.h"
#include "main/back_end.h"
#include "main/game_types.h"
#include "platform/content/scenes.h"
#include "platform/content/schema.h"
#include "platform/core/guid.h"
#include "platform/core/wall_clock.h"
#include "screens/widgets/display_records.h"
#include "support/game/test_back_end.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

// GameDriver calls the start function in this setup before each engine start, restarts included,
// so the back end is chosen anew each time. The caller's own hook runs last, once the types are
// registered, and may be empty.
GameSetup ShippedGame(const std::function<void()>& chooseBackEnd, std::function<void()> beforeStart,
                      std::function<void()> beforeFrame = {}) {
  return {kFirstScene, "",
          [chooseBackEnd, beforeStart = std::move(beforeStart)] {
            RegisterGameTypes();
            chooseBackEnd();
            if (beforeStart) beforeStart();
          },
          std::move(beforeFrame)};
}

/// The current player's records by id, as they would go on the wire.
template <class Record>
std::map<std::string, std::string> OwnRecords(const RecordList<Record>& records) {
  std::map<std::string, std::string> described;
  for (const auto& record : records) {
    if (record->PlayerId() == Player::CurrentPlayerId()) described[record->Id()] = WriteValue(*record).ToJson();
  }
  return described;
}

/// The records that differ between the store and the back end's answer, as "id: stored / answered".
template <class Record, class Result>
std::string StoreDifference(Game& game, void (BaseGameService::*request)(OnSuccess<Result>, OnError)) {
  // Shared with the callback, so that an answer arriving after the wait has given up still has a
  // place to go. The optional tells no answer yet from an empty list; a failed request leaves it
  // unset, and the wait ends in a PlayFailure.
  const auto answer = std::make_shared<std::optional<Result>>();
  (*GameInstance::GameService().*request)([answer](const Result& result) { *answer = result; },
                                          GameInstance::ReportError);
  game.WaitUntil([&] { return answer->has_value(); }, "the back end's list");
  auto stored = OwnRecords(Record::FindAll([](const Record&) { return true; }));
  auto answered = OwnRecords(answer->value().list);
  std::string difference;
  for (const auto& [id, record] : stored) {
    const auto other = answered.find(id);
    const std::string otherRecord = other == answered.end() ? "none" : other->second;
    if (record != otherRecord) difference += fmt::format("\n  {}: stored {} / answered {}", id, record, otherRecord);
    // Matched records are taken out, so the last loop finds just those that the store lacks. With
    // a and b stored and b and c answered, a is reported against none, b is compared and removed,
    // and c is left over.
    if (other != answered.end()) answered.erase(other);
  }
  for (const auto& [id, record] : answered) difference += fmt::format("\n  {}: stored none / answered {}", id, record);
  return difference;
}

}  // namespace

Game::Game(LocalBackEnd backEnd, std::function<void()> beforeStart)
    : GameDriver(ShippedGame([backEnd] { UseTestBackEnd(backEnd); }, std::move(beforeStart))) {}

// The base constructor already runs the game to its title before serviceSavePath is set. A filled
// path later tells ChangeSave to open the service's file.
Game::Game(const WebBackEnd& backEnd, std::function<void()> beforeStart)
    : GameDriver(ShippedGame([backEnd] { ChooseBackEnd("web", backEnd.serviceUrl); }, std::move(beforeStart),
                             backEnd.beforeFrame)),
      serviceSavePath(backEnd.savePath) {}

template <class Change>
void Game::ChangeSave(const Change& change) {
  // Serves both ways to the rules. A null pointer, which a service other than a LocalGameService
  // leads to, fails here before anything is written, as does a missing login.
  const auto changeWith = [&](LocalRules* rules) {
    const auto current = Player::CurrentPlayer();
    if (!rules || !current) throw PlayFailure("Set-up needs a login and the back end's file");
    const auto result = rules->RunAs({current->Id(), current->LoginToken()}, [&](DbPlayer& player) {
      change(*rules, player);
      return GameServiceResult();
    });
    if (!result.Success()) throw PlayFailure("Set-up failed with " + result.error);
  };
  if (serviceSavePath.empty()) {
    const auto* service = dynamic_cast<LocalGameService*>(GameInstance::GameService().Get());
    return changeWith(service ? service->Rules() : nullptr);
  }
  // With a service's file to work on, storage and rules are opened for this one change and closed
  // on return. The storage is declared first and so outlives the rules built on it.
  SqliteStorage storage(serviceSavePath, OnlineRules::Schema());
  LocalRules rules(storage, {});
  changeWith(&rules);
}

void Game::LogInAsGuest(const std::string& name) {
  Tap("tapToStart");
  WaitFor("loginForm");
  Tap("loginForm/guest");
  EnterName(name);
}

void Game::EnterName(const std::string& name) {
  WaitFor("inputDialog");
  Type("inputDialog/input", name);
  Tap("inputDialog/ok");
  WaitForScene("manage");
}

void Game::RestartAndResume() {
  Restart();
  Tap("tapToStart");
  WaitForScene("manage");
}

void Game::WaitForScene(const std::string& name, float seconds) {
  // The name alone is not enough: when the active scene is loaded again, it can match while the
  // load still runs.
  WaitUntil([&] { return Scenes::ActiveName() == name && !Scenes::IsLoading(); }, "the scene " + name, seconds);
  RunFrames(2);
}

void Game::ConfirmError(const std::string& key) {
  ExpectLog("OnGameServiceError: " + key);
  WaitFor("messageDialog");
  // An empty text would also equal an empty dialog in the next check, so it is ruled out first.
  EXPECT_NE(LanguageManager::GetText(key), "") << key << " has no text";
  EXPECT_EQ(TextOf("messageDialog/content"), LanguageManager::GetText(key));
  Tap("messageDialog/ok");
}

void Game::Confirm(bool yes) {
  WaitFor("confirmDialog");
  Tap(yes ? "confirmDialog/yes" : "confirmDialog/no");
}

ServiceScript& Game::Script() { return ScriptOf(*GameInstance::GameService()); }

void Game::SetCurrency(const std::string& currencyId, int amount) {
  if (!GameInstance::GameDatabase()->Currencies.Get(currencyId)) throw PlayFailure("No currency " + currencyId);
  ChangeSave([&](LocalRules& rules, const DbPlayer& player) {
    auto currency = rules.GetCurrency(player.id, currencyId);
    currency.amount = amount;
    rules.colPlayerCurrency.Update(currency);
    PlayerCurrency::SetData(currency.ToRecord());
  });
}

void Game::SetStamina(const std::string& staminaId, int amount) {
  if (!GameInstance::GameDatabase()->Staminas.Get(staminaId)) throw PlayFailure("No stamina " + staminaId);
  ChangeSave([&](LocalRules& rules, const DbPlayer& player) {
    auto stamina = rules.GetStamina(player.id, staminaId);
    stamina.amount = amount;
    // The time is set along with the amount, so that no older recovery time stays with the new
    // value.
    stamina.recoveredTime = BaseGameService::Timestamp();
    rules.colPlayerStamina.Update(stamina);
    PlayerStamina::SetData(stamina.ToRecord());
  });
}

std::string Game::GrantItem(const std::string& dataId, int amount, int exp) {
  if (!GameInstance::GameDatabase()->Items.Get(dataId)) throw PlayFailure("No item " + dataId);
  const std::string id = GrantItemWithoutDefinition(dataId, amount, exp);
  ChangeSave([&](LocalRules& rules, const DbPlayer& player) {
    PlayerUnlockItem::SetData(rules.HelperUnlockItem(player.id, dataId).ToRecord());
  });
  return id;
}

std::string Game::GrantItemWithoutDefinition(const std::string& dataId, int amount, int exp) {
  DbPlayerItem item;
  ChangeSave([&](LocalRules& rules, const DbPlayer& player) {
    item = NewEntry<PlayerItem>(player.id, dataId);
    // A fresh id for each grant makes a second grant of the same item a stack of its own.
    item.id = NewGuid();
    item.amount = amount;
    item.exp = exp;
    rules.colPlayerItem.Insert(item);
    PlayerItem::SetData(item.ToRecord());
  });
  return item.id;
}

void Game::SetPlayerExp(int exp) {
  ChangeSave([&](LocalRules& rules, DbPlayer& player) {
    player.exp = exp;
    rules.colPlayer.Update(player);
    Player::SetData(player.ToRecord());
  });
}

void Game::SetPlayerLevel(int level) {
  const GameDatabase& database = *GameInstance::GameDatabase();
  SetPlayerExp(ExpToReach(level, database.playerExpTable, database.playerMaxLevel));
}

void Game::ClearStage(const std::string& stageId, int rating) {
  if (!GameInstance::GameDatabase()->Stages.Get(stageId)) throw PlayFailure("No stage " + stageId);
  ChangeSave([&](LocalRules& rules, const DbPlayer& player) {
    auto cleared = NewEntry<PlayerClearStage>(player.id, stageId);
    cleared.bestRating = rating;
    // Removes an entry with this id from an earlier call, so the last rating wins even if it is
    // lower: 3 and then 1 leaves 1.
    rules.colPlayerClearStage.Delete(cleared.Id());
    rules.colPlayerClearStage.Insert(cleared);
    PlayerClearStage::SetData(cleared.ToRecord());
  });
}

void Game::AllowGemVideos(int count, int gemsAfterOne) {
  const auto allowance = std::make_shared<PlayerAdv>();
  allowance->playerId = Player::CurrentPlayerId();
  allowance->dataId = PlayerAdv::kGemAdvId;
  PlayerAdv::SetData(allowance->SetAmount(count, WallClock::UnixSeconds()));
  PlayAdvResult paid;
  // Counted down on a clone, so that the record given to the store keeps its count. With a count
  // of 3 the scripted answer holds 2, and gemsAfterOne as the whole balance, not as a reward.
  paid.adv = allowance->Clone()->SetAmount(count - 1, WallClock::UnixSeconds());
  paid.currency = CurrencyToShow("GEM", gemsAfterOne);
  Script().Answer("PlayGemAdv", paid);
}

void Game::ReloadPlayerData() {
  // An online answer arrives inside a frame, and the scene that the last one asks for is built at the end of that same
  // frame, so no check between frames need ever see the scene loading: wait for the load's end instead.
  GameInstance& app = *GameInstance::Singleton();
  const auto reloaded = std::make_shared<bool>(false);
  // Listens before the request goes out, so that an early finish is not missed. The listener is
  // not removed here, so it shares the flag instead of referring to a local.
  app.onLoadSceneFinish.AddListener(&app, [reloaded](const std::string&, float) { *reloaded = true; });
  app.GetAllPlayerData(GameInstance::LoadAllPlayerDataState::GoToManageScene);
  WaitUntil([&] { return *reloaded; }, "the player's data");
  WaitForScene("manage");
}

std::string Game::StoresDifferFromBackEnd() {
  return StoreDifference<PlayerCurrency>(*this, &BaseGameService::GetCurrencyList) +
         StoreDifference<PlayerItem>(*this, &BaseGameService::GetItemList);
}

void Game::ExpectStoresMatchBackEnd() { EXPECT_EQ(StoresDifferFromBackEnd(), "") << "in the stores"; }

std::string BackEndName(const testing::TestParamInfo<LocalBackEnd>& info) {
  return info.param == LocalBackEnd::SQLite ? "SQLite" : "DocumentDb";
}

}  // namespace vornic
