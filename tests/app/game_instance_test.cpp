/*
 * Runs the application object against a scripted service and a simulated player, and checks the
 * dialogs, scenes, service calls and stored records that result. Where an Application case needs
 * failures or held answers, it sets them on the script before it calls the application. The
 * Appliers cases need no game: they hand results to static functions and read the shared record
 * maps, so they reset the global state at both ends.
 */
#include "app/game_instance.h"

#include <algorithm>

#include "data/game_database.h"
#include "data/player/player.h"
#include "data/player/player_item.h"
#include "main/game_types.h"
#include "platform/content/scenes.h"
#include "platform/core/scene_tree.h"
#include "presentation/ui/ui_input_dialog.h"
#include "service/server.h"
#include "support/game/play_test.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using testing::ElementsAre;

class Application : public PlayTest {
 protected:
  // Leaves its text in notes when run, which shows the callbacks that ran and their order. It
  // captures this, so it must not outlive the fixture.
  GameInstance::Action Note(std::string what) {
    return [this, what = std::move(what)] { notes.push_back(what); };
  }

  GameInstance& app = *GameInstance::Singleton();
  std::vector<std::string> notes;
};

// The first message is still open when the others arrive. The second plain message is lost along
// with its callback, while both errors queue up.
TEST_F(Application, ErrorsWaitBehindAMessageAndOutliveAThrowingRetry) {
  app.ShowMessageDialog("Skill", "Hits twice", Note("message"));
  app.ShowMessageDialog("Dropped", "", Note("dropped"));
  app.OnGameServiceError("ERROR_NETWORK", [] { throw std::runtime_error("broken retry"); });
  app.OnGameServiceError("ERROR_UNKNOW", Note("retry"));
  // The exception of the first retry ends in the log and must not keep the queue from moving on to
  // ERROR_UNKNOW.
  game.ExpectLog("broken retry");

  game.Tap("messageDialog/ok");
  game.ConfirmError("ERROR_NETWORK");
  EXPECT_THAT(notes, ElementsAre("message"));
  game.ConfirmError("ERROR_UNKNOW");
  EXPECT_THAT(notes, ElementsAre("message", "retry"));
  EXPECT_FALSE(game.IsShown("messageDialog"));
}

// The player leaves while the message is still open, so confirming it must close it without
// running the retry.
TEST_F(Application, ARetryIsSkippedOnceItsPlayerHasLeft) {
  app.OnGameServiceError("ERROR_NETWORK", Note("retry"));
  BaseGameService::Logout([&] { app.OnGameServiceLogout(); });
  game.ConfirmError("ERROR_NETWORK");
  EXPECT_THAT(notes, ElementsAre());
}

// Two lists of the same loading pass fail with the expired token, yet one confirmation is enough
// to reach the title screen.
TEST_F(Application, AnExpiredLoginLeadsBackToTheTitleScreen) {
  game.Script().Fail("GetItemList", "ERROR_INVALID_LOGIN_TOKEN");
  game.Script().Fail("GetStaminaList", "ERROR_INVALID_LOGIN_TOKEN");
  app.GetAllPlayerData(GameInstance::LoadAllPlayerDataState::GoToManageScene);
  game.ConfirmError("ERROR_INVALID_LOGIN_TOKEN");
  game.WaitForScene("login");
  EXPECT_FALSE(Player::CurrentPlayer());
  game.Tap("tapToStart");
  EXPECT_TRUE(game.CanTap("guest"));
}

// Nobody can confirm without a dialog, so the retry starts by itself. The first call and one
// immediate retry make 2, and one more in each of three frames makes 5. Retrying at once without
// end would never return from SetupGameServer.
TEST_F(Application, WithoutADialogAFailingRetryWaitsForTheNextFrame) {
  game.ExpectLog("`Message Dialog` has not been set");
  game.ExpectLog("ERROR_NETWORK");
  app.messageDialog = nullptr;
  game.Script().Fail("GetServerSetting", "ERROR_NETWORK");
  game.Script().calls.clear();
  app.SetupGameServer();
  EXPECT_EQ(game.Script().CountCalls("GetServerSetting"), 2);
  game.RunFrames(3);
  EXPECT_EQ(game.Script().CountCalls("GetServerSetting"), 5);
}

// As text, "10" would come before "9". An empty version behaves like 0, both as the client's and
// as the lowest one. For "1.2" the complaint is logged and no dialog appears, although the lowest
// is 5.
TEST_F(Application, VersionsAreComparedAsNumbers) {
  game.ExpectLog("\"1.2\" is not a number");
  const std::tuple<const char*, const char*, bool> cases[] = {{"9", "10", true},  {"10", "10", false},
                                                              {"10", "9", false}, {"", "1", true},
                                                              {"1", "", false},   {"1.2", "5", false}};
  for (const auto& [client, lowest, isOutdated] : cases) {
    app.gameDatabase->clientVersion = client;
    ServerResult result;
    result.server = std::make_shared<Server>();
    result.server->SetId("main");
    result.server->SetServercode(lowest);
    app.OnGetServerSettingSuccess(result);
    EXPECT_EQ(game.IsShown("confirmDialog"), isOutdated) << client << " against " << lowest;
    app.HideConfirmDialog();
  }
}

// Both calls head for the manage scene before a frame has run; a second load would leave a second
// start or finish in notes.
TEST_F(Application, ASecondLoadingPassLoadsItsSceneOnce) {
  app.onLoadSceneStart.AddListener(nullptr, [&](const std::string& name, float) { notes.push_back("start " + name); });
  app.onLoadSceneFinish.AddListener(nullptr,
                                    [&](const std::string& name, float) { notes.push_back("finish " + name); });
  app.LoadManageScene(true);
  app.GetAllPlayerData(GameInstance::LoadAllPlayerDataState::GoToManageScene);
  game.RunFrames(3);
  EXPECT_THAT(notes, ElementsAre("start manage", "finish manage"));
}

TEST_F(Application, ALoadingPassAsksForTheThirteenListsInTheirOrder) {
  const std::vector<std::string> lists = {"GetAuthList",
                                          "GetCurrencyList",
                                          "GetFormationList",
                                          "GetItemList",
                                          "GetStaminaList",
                                          "GetAdvList",
                                          "GetUnlockItemList",
                                          "GetClearStageList",
                                          "GetAvailableLootBoxList",
                                          "GetAvailableFortuneWheelList",
                                          "GetAvailableIapPackageList",
                                          "GetAvailableInGamePackageList",
                                          "GetAvailableStageList"};
  game.Script().calls.clear();
  app.GetAllPlayerData(GameInstance::LoadAllPlayerDataState::GoToManageScene);
  std::vector<std::string> asked;
  // A recorded call carries its arguments, so it is cut at the first bracket; names, number and
  // order are then compared at once.
  for (const std::string& call : game.Script().calls) asked.push_back(call.substr(0, call.find('(')));
  EXPECT_EQ(asked, lists);
}

// The application object that comes with the start scene has to give way: the running one and its
// service, compared by address, must be the sole ones left.
TEST_F(Application, ASecondApplicationObjectLeavesWithoutStartingAnything) {
  const BaseGameService* service = GameInstance::GameService();
  Scenes::Load("start");
  game.RunFrames(3);
  EXPECT_THAT(SceneTree::FindComponents<GameInstance>(), ElementsAre(&app));
  EXPECT_THAT(SceneTree::FindComponents<BaseGameService>(), ElementsAre(service));
  EXPECT_EQ(Scenes::ActiveName(), "start");
}

// Two requests are open at once, so the first answer must not lift the block, as a mere on and off
// flag would.
TEST_F(Application, TheLoadingIndicatorBlocksUntilTheLastAnswer) {
  app.HideLoading();
  for (const char* operation : {"GetItemList", "GetAuthList"}) game.Script().Hold(operation);
  GameInstance::GameService()->GetItemList();
  GameInstance::GameService()->GetAuthList();
  game.Script().Release("GetItemList");
  EXPECT_FALSE(game.CanTap("settings"));
  game.RunSeconds(1);
  game.CheckScreen("loading");
  game.Script().Release("GetAuthList");
  EXPECT_TRUE(game.CanTap("settings"));
}

// All three prompts use the same dialog. The range of 1 to 10 turns 25 into 10 but must not touch
// the 99 of the text prompt, and the last prompt has to start from its own 5 instead of that 99.
TEST_F(Application, NothingCarriesOverFromOnePromptToTheNext) {
  const auto noteAmount = [&](int amount) { notes.push_back(std::to_string(amount)); };
  app.ShowIntegerInputDialog("Sell", "How many?", noteAmount, 1, 10, 5);
  EXPECT_TRUE(game.CanTap("inputDialog/cancel"));
  game.Type("inputDialog/input", "25");
  game.Tap("inputDialog/ok");

  app.ShowInputDialog("Name", "", [&] { notes.push_back(app.inputDialog->InputContent()); });
  game.Type("inputDialog/input", "99");
  game.Tap("inputDialog/ok");

  app.ShowIntegerInputDialog("Sell", "How many?", noteAmount, 1, 10, 5);
  game.Tap("inputDialog/ok");
  EXPECT_THAT(notes, ElementsAre("10", "99", "5"));
}

TEST(StartUp, GoesOnWithoutADatabaseABackEndOrDialogs) {
  GameDriver game({"", "", [] { RegisterGameTypes(); }});
  for (const char* complaint : {"`Game Database` has not been set", "`Game Service` component has not been attacted",
                                "Dialog` has not been set", "`AdLoadAndPlay`", "`Loading Object`"}) {
    game.ExpectLog(complaint);
  }
  // The node is inactive while the component is added, so that loginScene is set before activation
  // sets the component going.
  Node& node = Node::Create("game");
  node.SetActive(false);
  node.AddComponent<GameInstance>().loginScene = "login";
  node.SetActive(true);
  game.WaitFor("tapToStart");
  EXPECT_NE(GameInstance::GameplayRule(), nullptr);
}

TEST(Appliers, MergeSuccessesAndDeleteLast) {
  const auto item = [](const char* id) {
    auto record = std::make_shared<PlayerItem>();
    record->SetId(id);
    return record;
  };
  const auto storedIds = [] {
    std::vector<std::string> ids;
    for (const auto& [id, record] : PlayerItem::DataMap()) ids.push_back(id);
    return ids;
  };
  ResetGlobalState();
  PlayerItem::SetData(item("old"));
  auto result = Refuse<ItemResult>("ERROR_UNKNOW");
  result.createItems = {item("created")};
  result.updateItems = {item("spent")};
  result.rewardItems = {item("summary")};
  // "spent" is updated and deleted by the same result, so it would stay stored unless the
  // deletions came after the merging.
  result.deleteItemIds = {"spent", "old"};
  GameInstance::OnGameServiceItemResult(result);
  EXPECT_THAT(storedIds(), ElementsAre("old"));

  result.error.clear();
  GameInstance::OnGameServiceItemResult(result);
  // An empty item list removes nothing, whereas the empty stage list below replaces the one before
  // it. The reward "summary" is not stored either.
  GameInstance::OnGameServiceItemListResult({});
  EXPECT_THAT(storedIds(), ElementsAre("created"));

  GameInstance::AvailableStages = {"meadow"};
  GameInstance::OnGameServiceAvailableStageListResult({});
  EXPECT_THAT(GameInstance::AvailableStages, ElementsAre());
  ResetGlobalState();
}

// A successful answer swaps the opponent's records: oldSword goes and hero comes, while those of
// the player and of a third owner stay. A refused one changes nothing.
TEST(Appliers, ADuelReplacesWhatWasKeptOfThatOpponentAndNothingElse) {
  const auto item = [](const char* id, const char* owner) {
    auto record = std::make_shared<PlayerItem>();
    record->SetId(id);
    record->playerId = owner;
    return record;
  };
  ResetGlobalState();
  auto me = std::make_shared<Player>();
  me->SetId("me");
  Player::SetCurrentPlayer(me);
  for (const auto& kept : {item("mine", "me"), item("spare", "me"), item("oldSword", "rival"), item("helper", "other")})
    PlayerItem::SetData(kept);

  auto result = Refuse<StartDuelResult>("ERROR_NOT_ENOUGH_ARENA_STAMINA");
  // A stray record of the player's own among the opponent's team must not cost the player the rest.
  result.opponentCharacters = {item("hero", "rival"), item("mine", "me"), item("", "")};
  GameInstance::OnGameServiceStartDuelResult(result);
  EXPECT_TRUE(PlayerItem::DataMap().Get("oldSword"));

  result.error.clear();
  GameInstance::OnGameServiceStartDuelResult(result);
  std::vector<std::string> ids;
  for (const auto& [id, record] : PlayerItem::DataMap()) ids.push_back(id);
  std::ranges::sort(ids);
  // The record without an id is left out, and "spare" shows that the player's records were not
  // cleared along with the rival's.
  EXPECT_THAT(ids, ElementsAre("helper", "hero", "mine", "spare"));
  ResetGlobalState();
}

}  // namespace
}  // namespace vornic
