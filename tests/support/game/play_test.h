#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "support/game/test_back_end.h"
#include "support/game_driver.h"

namespace vornic {

/// The online client, talking to the service at this address.
struct WebBackEnd {
  std::string serviceUrl;
  /// The service's own file, for set-up.
  std::string savePath;
  std::function<void()> beforeFrame;
};

/// The shipped game, started up to its title screen.
class Game : public GameDriver {
 public:
  // `beforeStart` runs before every start, restarts too.
  explicit Game(LocalBackEnd backEnd = LocalBackEnd::SQLite, std::function<void()> beforeStart = {});
  explicit Game(const WebBackEnd& backEnd, std::function<void()> beforeStart = {});

  /// Taps from the title screen into the manage scene, as a new player.
  void LogInAsGuest(const std::string& name = "Wren");
  /// Answers the name prompt and waits for the manage scene.
  void EnterName(const std::string& name);
  /// Restarts, and taps into the manage scene with the remembered login.
  void RestartAndResume();
  /// Waits until the scene is loaded and has had its first frames.
  void WaitForScene(const std::string& name, float seconds = 10);

  /// Expects the error dialog for this key, and confirms it.
  void ConfirmError(const std::string& key);
  /// Answers the confirmation dialog.
  void Confirm(bool yes = true);

  /// Lets a test answer, fail or hold back operations in a local back end's place, until the next restart. Its class
  /// is in support/scripted_service.h.
  ServiceScript& Script();

  // Set-up, on any back end. Each writes to the database and then to the player's stores; a list that is already
  // on the screen does not notice.
  void SetCurrency(const std::string& currencyId, int amount);
  void SetStamina(const std::string& staminaId, int amount);
  /// One new stack, whose id it returns.
  std::string GrantItem(const std::string& dataId, int amount = 1, int exp = 0);
  /// The same of an item that the game data does not have, as a save of another version of the game may hold.
  std::string GrantItemWithoutDefinition(const std::string& dataId, int amount = 1, int exp = 0);
  void SetPlayerExp(int exp);
  void SetPlayerLevel(int level);
  void ClearStage(const std::string& stageId, int rating = 3);
  /// Lets the player watch videos for gems, and has the back end answer a watched one with one video fewer and this
  /// balance. Needs the scripted back end.
  void AllowGemVideos(int count, int gemsAfterOne);
  /// Loads the stores, what is on offer and the manage scene afresh, as a login does.
  void ReloadPlayerData();

  /// Fails the test unless the currencies and items in the player's stores are those that the back end now answers.
  void ExpectStoresMatchBackEnd();
  /// The currencies and items whose stored records differ from the back end's, one a line; empty when none do.
  std::string StoresDifferFromBackEnd();

 private:
  /// Runs `change(rules, player)` on the current player's save, as one transaction.
  template <class Change>
  void ChangeSave(const Change& change);

  std::string serviceSavePath;
};

/// A new guest stands in the manage scene.
class PlayTest : public testing::Test {
 protected:
  explicit PlayTest(LocalBackEnd backEnd = LocalBackEnd::SQLite) : game(backEnd) { game.LogInAsGuest(); }

  Game game;
};

/// The same on each local back end. Derive a suite from it, write `TEST_P`s, and add `VORNIC_ON_BOTH_BACK_ENDS(Suite)`.
class LocalPlayTest : public testing::WithParamInterface<LocalBackEnd>, public PlayTest {
 protected:
  LocalPlayTest() : PlayTest(GetParam()) {}
};

std::string BackEndName(const testing::TestParamInfo<LocalBackEnd>& info);

#define VORNIC_ON_BOTH_BACK_ENDS(Suite) \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(LocalBackEnd::SQLite, LocalBackEnd::DocumentDb), BackEndName)

}  // namespace vornic
