/*
 * Checks the service's shared layer against a scripted back end: events and callbacks, the
 * identity passed on, the time poll, and what login and logout keep. Events and callbacks land in
 * the one outcomes list, so a single comparison settles their order, while service.calls shows
 * what reached the back end. Tests steer the back end by operation name, making it hold, fail or
 * answer. Player stores, preferences and the current server are reached through static functions,
 * beside the service.
 */
#include <span>

#include "data/player/player_auth.h"
#include "data/player/player_battle.h"
#include "data/player/player_currency.h"
#include "data/player/player_formation.h"
#include "data/player/player_item.h"
#include "data/player/player_progress.h"
#include "data/player/player_stamina.h"
#include "data/player/unlocks.h"
#include "platform/core/game_time.h"
#include "platform/core/preferences.h"
#include "platform/core/wall_clock.h"
#include "service/server.h"
#include "service_fixture.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// One of the player-state stores, as a test fills and inspects it.
struct StoreProbe {
  const char* name;
  void (*fill)();
  bool (*isEmpty)();
};

template <class Record>
StoreProbe Probe(const char* name) {
  // Neither lambda captures anything, so both convert to the plain function pointers of StoreProbe
  // and stay valid after this function returns.
  const auto fill = [] {
    auto record = std::make_shared<Record>();
    // The kinds whose id is made of their other values have one already.
    record->SetId("kept");
    Record::SetData(std::move(record));
  };
  return {name, fill, [] { return Record::DataMap().empty(); }};
}

class GameService : public ServiceFixture<ScriptedService<>> {
 protected:
  GameService() {
    service.onServiceStart.AddListener(&service, [this] { outcomes.push_back("start"); });
    service.onServiceFinish.AddListener(&service, [this] { outcomes.push_back("finish"); });
  }

  static void SetBattleSettings() {
    Preferences::SetInt("G_IS_AUTO_PLAY", 1);
    Preferences::SetInt("G_IS_SPEED_MULTIPLY", 1);
  }
  static int BattleSettingsLeft() {
    // Adds two bools, so the result is 0, 1 or 2.
    return Preferences::HasKey("G_IS_AUTO_PLAY") + Preferences::HasKey("G_IS_SPEED_MULTIPLY");
  }
};

TEST_F(GameService, TheFinishEventComesBeforeTheOneCallbackThatFits) {
  service.LevelUpItem("sword", {}, onSuccess, onError);
  // The failure stays in force for both later calls. The last one has no error callback, so it
  // ends with its finish event.
  service.Fail("LevelUpItem", "ERROR_OF_A_NEWER_SERVER");
  service.LevelUpItem("sword", {}, onSuccess, onError);
  service.LevelUpItem("sword", {}, onSuccess, nullptr);
  EXPECT_THAT(outcomes, ElementsAre("start", "finish", "success", "start", "finish", "ERROR_OF_A_NEWER_SERVER", "start",
                                    "finish"));
}

TEST_F(GameService, SilentOperationsFinishWithoutAStart) {
  service.GetChatMessages(0);
  service.GetClanChatMessages(0);
  service.EnterChatMessage("hello");
  service.EnterClanChatMessage("hello");
  service.PlayGemAdv(1, 0, "9");
  service.RefillStamina("stage");
  service.GetRefillStaminaInfo("stage");
  // None of the seven calls passes a callback, so their finish events are all that may appear.
  EXPECT_EQ(outcomes, std::vector<std::string>(7, "finish"));
}

TEST_F(GameService, TheBackEndGetsTheIdentityThatTheOperationTakes) {
  // The stored login is used here, not the current player ann: nothing is stored before the first
  // call, and bob's token goes out with the second.
  service.ValidateLoginToken(true);
  service.SetPrefsLogin("bob", "kept");
  service.ValidateLoginToken(false);
  service.SellItems({{"b", 2}, {"a", 1}});
  // The identity follows the operation's own arguments here, while SellItems takes it first. The
  // formation lookup takes none; its bob is an ordinary argument.
  service.ClanDonation("gold");
  service.PlayGemAdv(1, 0, "9");
  service.GetFormationCharactersAndEquipments("bob", "A");
  EXPECT_THAT(
      service.calls,
      ElementsAre(R"(ValidateLoginToken("", "", true))", R"(ValidateLoginToken("bob", "kept", false))",
                  R"(SellItems("ann", "secret-token", {"b":2,"a":1}))",
                  R"(ClanDonation("gold", "ann", "secret-token"))", R"(PlayGemAdv(1, 0, "9", "ann", "secret-token"))",
                  R"(GetFormationCharactersAndEquipments("bob", "A"))"));
}

TEST_F(GameService, WithoutAPlayerOnlyOperationsThatNeedNoneGoOut) {
  Player::SetCurrentPlayer(nullptr);
  // The log line is written before the missing player stops the call, but the throw comes before
  // the start event and before the back end is reached.
  EXPECT_THROW(service.GetAvailableLootBoxList(onSuccess, onError), std::logic_error);
  EXPECT_THAT(log, ElementsAre("Call Service: GetAvailableLootBoxList"));
  EXPECT_THAT(outcomes, IsEmpty());

  service.GetAvailableIapPackageList();
  EXPECT_THAT(service.calls, ElementsAre("GetAvailableIapPackageList()"));
}

TEST_F(GameService, ThreeOperationsGoByOtherNamesInTheLog) {
  service.GetHelperList();
  service.OpenIapPackage_iOS("gems", "receipt");
  service.OpenIapPackage_Android("gems", "data", "signature");
  EXPECT_THAT(log, ElementsAre("Call Service: GetRandomPlayerList", "Call Service: OpenIAPPackage_iOS",
                               "Call Service: DoOpenIAPPackage_Android"));
}

TEST_F(GameService, TheTimeIsPolledEveryThirtyRealSecondsWithOneRequestAtATime) {
  // Stops game time, so a poll that counted scaled seconds would not come due again.
  GameTime::SetTimeScale(0);
  const auto pollsAfter = [&](float seconds) {
    Engine::RunFrame(seconds);
    return service.CountCalls("GetServiceTime");
  };
  // The first frame polls at once. After 45 seconds the extra 15 are not carried over: 15 + 29
  // would pass 30, yet the next poll comes only at 29 + 1.
  EXPECT_EQ(pollsAfter(0), 1);
  EXPECT_EQ(pollsAfter(45), 2);
  EXPECT_EQ(pollsAfter(29), 2);
  service.Hold("GetServiceTime");
  EXPECT_EQ(pollsAfter(1), 3);
  // The held request is still open, so 30 more seconds send nothing.
  EXPECT_EQ(pollsAfter(30), 3);
  service.Release("GetServiceTime");
  EXPECT_EQ(pollsAfter(30), 4);
  EXPECT_THAT(outcomes, IsEmpty());
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(GameService, TheOffsetLosesTheWholeRoundTripAndSurvivesAFailedPoll) {
  WallClock::Set(1000);
  service.Answer("GetServiceTime", ServiceTimeResult{{}, 1100});
  service.Hold("GetServiceTime");
  service.GetServiceTime();
  WallClock::Advance(2.9);
  service.Release("GetServiceTime");
  // Whole seconds count: 2.9 becomes 2 and the clock reads 1002, so the offset is 1100 - 1002 - 2
  // = 96.
  EXPECT_EQ(service.RTT(), 2);
  EXPECT_EQ(service.ServiceTimeOffset(), 96);

  service.Fail("GetServiceTime", GameServiceErrorCode::NETWORK);
  service.GetServiceTime();
  EXPECT_EQ(service.RTT(), 2);
  EXPECT_EQ(service.ServiceTimeOffset(), 96);

  service.Restore("GetServiceTime");
  service.GetServiceTime();
  EXPECT_EQ(service.ServiceTimeOffset(), 0);
}

TEST_F(GameService, BattleSettingsLastWhileTheSamePlayerIsRemembered) {
  SetBattleSettings();
  // Logout leaves the settings but forgets the player, so the next login as ann counts as a change
  // and clears them. A further login with the same id and a new token does not.
  service.Logout([] {});
  EXPECT_EQ(BattleSettingsLeft(), 2);
  service.SetPrefsLogin("ann", "first");
  EXPECT_EQ(BattleSettingsLeft(), 0);

  SetBattleSettings();
  service.SetPrefsLogin("ann", "second");
  EXPECT_EQ(BattleSettingsLeft(), 2);
  EXPECT_EQ(Preferences::GetString("PLAYER_ID"), "ann");
  EXPECT_EQ(Preferences::GetString("LOGIN_TOKEN"), "second");
}

TEST_F(GameService, LogoutEmptiesThePlayersOwnStoresBeforeItCallsBackAndLeavesTheRest) {
  const StoreProbe emptied[] = {Probe<Player>("Player"),
                                Probe<PlayerAchievement>("PlayerAchievement"),
                                Probe<PlayerAuth>("PlayerAuth"),
                                Probe<PlayerCurrency>("PlayerCurrency"),
                                Probe<PlayerFormation>("PlayerFormation"),
                                Probe<PlayerItem>("PlayerItem"),
                                Probe<PlayerStamina>("PlayerStamina"),
                                Probe<PlayerUnlockItem>("PlayerUnlockItem")};
  const StoreProbe kept[] = {Probe<PlayerAdv>("PlayerAdv"),
                             Probe<PlayerClearStage>("PlayerClearStage"),
                             Probe<PlayerBattle>("PlayerBattle"),
                             Probe<PlayerUnlockIcon>("PlayerUnlockIcon"),
                             Probe<PlayerUnlockFrame>("PlayerUnlockFrame"),
                             Probe<PlayerUnlockTitle>("PlayerUnlockTitle"),
                             Probe<ClanUnlockIcon>("ClanUnlockIcon"),
                             Probe<ClanUnlockFrame>("ClanUnlockFrame"),
                             Probe<ClanUnlockTitle>("ClanUnlockTitle")};
  // Both groups are filled and checked first, so that a store found empty later was emptied by the
  // logout.
  for (const auto stores : {std::span<const StoreProbe>(emptied), std::span<const StoreProbe>(kept)}) {
    for (const StoreProbe& store : stores) {
      store.fill();
      ASSERT_FALSE(store.isEmpty()) << store.name;
    }
  }
  service.SetPrefsLogin("ann", "kept");

  // The checks run inside the callback because the order matters: stores, current player and
  // stored login must be gone by the time it is called.
  service.Logout([&] {
    outcomes.push_back("out");
    EXPECT_EQ(Player::CurrentPlayer(), nullptr);
    EXPECT_EQ(service.GetPrefsPlayerId() + service.GetPrefsLoginToken(), "");
    for (const StoreProbe& store : emptied) EXPECT_TRUE(store.isEmpty()) << store.name;
  });
  // Logout stays local: it raises no start or finish event and sends nothing to the back end.
  EXPECT_THAT(outcomes, ElementsAre("out"));
  EXPECT_THAT(service.calls, IsEmpty());
  for (const StoreProbe& store : kept) EXPECT_FALSE(store.isEmpty()) << store.name;
}

TEST_F(GameService, AServerWithoutAnIdIsNeverCurrent) {
  const auto named = std::make_shared<Server>();
  named->SetId("eu");
  Server::SetCurrentServer(named);
  EXPECT_EQ(Server::CurrentServer(), named);

  // The old server does not stay current. The one without an id leaves null in its place and is
  // not stored, so eu remains the only key.
  Server::SetCurrentServer(std::make_shared<Server>());
  EXPECT_EQ(Server::CurrentServer(), nullptr);
  EXPECT_THAT(Server::DataMap().Keys(), ElementsAre("eu"));
}

}  // namespace
}  // namespace vornic
