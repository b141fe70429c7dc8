/*
 * Holds the one object that outlives scene changes and ties the game together: it sets up the
 * database, the rules and the back end, asks for the server's settings, and loads the login,
 * manage and battle scenes. `OnCreate` runs these steps in a fixed order, since the server request
 * needs the service that the step before it found or made. The server's answer comes through a
 * callback and leads to the check of the client's version, which can end the game. Each frame then
 * drives the timers and the queue of messages.
 */
#include "app/game_instance.h"

#include "app/ads/ui_ad_load_and_play.h"
#include "app/timer_model.h"
#include "data/game_database.h"
#include "data/gameplay_rule.h"
#include "data/localization/language_manager.h"
#include "localserver/local_game_service.h"
#include "platform/content/scenes.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/number_text.h"
#include "platform/engine.h"
#include "presentation/ui/ui_input_dialog.h"
#include "screens/items/ui_item_list.h"
#include "service/server.h"

namespace vornic {

std::function<void(bool, const std::string&)> GameInstance::PurchaseCallback;

namespace {

// Shared by the whole process, so `Singleton()` and `GameService()` need no instance, and may give
// an empty handle before `OnCreate` has run.
Handle<GameInstance> singleton;
Handle<BaseGameService> gameService;
GameInstance::BackEndFactory backEndFactory;

// Neither a replaced back end nor a purchase callback carries over a reset.
const OnReset forgetCallbacks([] {
  backEndFactory = nullptr;
  GameInstance::PurchaseCallback = nullptr;
});

// An empty text counts as version 0. Text that is not a number gives no value, which makes the
// caller skip the comparison rather than lock the player out.
std::optional<int> ReadVersion(const std::string& text) {
  const auto version = text.empty() ? 0 : ParseInt(text);
  if (!version) Log::Error("The version \"{}\" is not a number, so the client's version is not checked", text);
  return version;
}

}  // namespace

// The strings are names of their own beside the C++ members, so renaming a member does not rename
// what the schema knows it by.
void GameInstance::Describe(Schema<GameInstance>& schema) {
  schema.Base<Component>();
  schema.Field("gameDatabase", &GameInstance::gameDatabase);
  schema.Field("gameplayRule", &GameInstance::gameplayRule);
  schema.Field("adLoadAndPlay", &GameInstance::adLoadAndPlay);
  schema.Field("messageDialog", &GameInstance::messageDialog);
  schema.Field("confirmDialog", &GameInstance::confirmDialog);
  schema.Field("inputDialog", &GameInstance::inputDialog);
  schema.Field("inputCancelObject", &GameInstance::inputCancelObject);
  schema.Field("rewardItemsDialog", &GameInstance::rewardItemsDialog);
  schema.Field("loadingObject", &GameInstance::loadingObject);
  schema.Field("loginScene", &GameInstance::loginScene);
  schema.Field("manageScene", &GameInstance::manageScene);
  schema.Field("battleScene", &GameInstance::battleScene);
  schema.Field("onLoadSceneStart", &GameInstance::onLoadSceneStart);
  schema.Field("onLoadSceneProgress", &GameInstance::onLoadSceneProgress);
  schema.Field("onLoadSceneFinish", &GameInstance::onLoadSceneFinish);
  schema.Field("isRememberLogin", &GameInstance::isRememberLogin);
  schema.Operation("OnExitGame", &GameInstance::OnExitGame);
}

Handle<GameInstance> GameInstance::Singleton() { return singleton; }

Handle<BaseGameService> GameInstance::GameService() { return gameService; }

void GameInstance::ReplaceBackEnd(BackEndFactory factory) { backEndFactory = std::move(factory); }

void GameInstance::OnCreate() {
  // A further instance, such as one that comes with a scene loaded again, removes its whole node
  // and leaves the first one's setup untouched.
  if (singleton) return GetNode().Destroy();
  // Set before the steps below, so that code they call can already reach this object through
  // `Singleton()`.
  singleton = this;
  GetNode().KeepAcrossScenes();

  // An error that is answered at once must not be hidden along with the dialogs below.
  isErrorQueueHeld = true;
  SetupGameDatabase();
  SetupGameplayRule();
  SetupGameService();
  SetupGameServer();
  HideAdv();
  HideMessageDialog();
  HideInputDialog();
  HideRewardItemsDialog();
  HideLoading();
  // Released only after every dialog has been hidden, so errors held back until now can be shown.
  isErrorQueueHeld = false;

  // Closing one message brings up the next that waits.
  if (messageDialog) messageDialog->eventHide.AddListener(this, &GameInstance::ShowError);
  LoadLoginScene();
}

void GameInstance::OnStart() {
  // The back end is created after this object, and has only now tried its file.
  const auto* local = dynamic_cast<const LocalGameService*>(gameService.Get());
  // Another kind of back end, or a file that opened, leaves nothing to report.
  if (!local || local->OpenFailure().empty()) return;
  // Queued like any other error instead of opening a dialog here, so it takes its turn with those
  // already waiting.
  messageDialogData.push_back({LanguageManager::GetText(GameText::TITLE_ERROR_DIALOG), local->OpenFailureText(), {}});
}

void GameInstance::OnFrame() {
  TimerModel::Ist().Update(GameTime::DeltaTime());
  ShowError();
}

void GameInstance::SetupGameDatabase() {
  // Set even when it is null; the missing database is then logged, and `ValidateGameServerData`
  // leaves out its check.
  SetGameDatabase(gameDatabase);
  if (!gameDatabase) return Log::Error("`Game Database` has not been set");
  gameDatabase->Setup();
}

void GameInstance::SetupGameplayRule() { SetGameplayRule(gameplayRule ? gameplayRule : DefaultGameplayRule()); }

void GameInstance::SetupGameService() {
  // A service found earlier is kept, and then the factory is not asked.
  if (!gameService) {
    gameService = GetNode().GetComponent<BaseGameService>();
    if (backEndFactory) {
      // The scene's own back end has not been created yet, so it never opens its database.
      if (gameService) gameService->Destroy();
      // The factory's back end takes precedence over the component in the scene.
      gameService = &backEndFactory(GetNode());
    }
  }
  // Startup goes on without a service: `SetupGameServer` returns early and the login scene still
  // loads.
  if (!gameService) return Log::Error("`Game Service` component has not been attacted");
  gameService->onServiceStart.SetListener(this, &GameInstance::OnGameServiceStart);
  gameService->onServiceFinish.SetListener(this, &GameInstance::OnGameServiceFinish);
}

void GameInstance::SetupGameServer() {
  if (!gameService) return;
  // On an error this same step is what gets repeated. Both callbacks are weak, so an answer that
  // comes after this object is gone does not reach it.
  gameService->GetServerSetting(WeakCall(this, &GameInstance::OnGetServerSettingSuccess),
                                RetryStepOnError(WeakCall(this, &GameInstance::SetupGameServer)));
}

void GameInstance::OnGetServerSettingSuccess(const ServerResult& result) {
  OnGetServerSettingResult(result);
  // Set even if the result was not a success; the check that follows then uses whatever server is
  // current, or returns if there is none.
  isGameServerLoaded = true;
  ValidateGameServerData();
}

void GameInstance::OnGetServerSettingResult(const ServerResult& result) {
  if (result.Success()) Server::SetCurrentServer(result.server);
}

void GameInstance::ValidateGameServerData() {
  const auto server = Server::CurrentServer();
  // The check needs the server's answer, the database and a current server, and does nothing until
  // all three are there.
  if (!isGameServerLoaded || !gameDatabase || !server) return;
  const auto clientVersion = ReadVersion(gameDatabase->clientVersion);
  const auto lowestAccepted = ReadVersion(server->Servercode());
  // The server's code is the lowest version it accepts: against "9", a client of "8" is turned
  // away, while "9" and "10" pass. The comparison is between numbers, since as text "10" would
  // come before "9".
  if (!clientVersion || !lowestAccepted || *clientVersion >= *lowestAccepted) return;

  // All three callbacks quit, so no answer to the dialog lets an outdated client go on.
  ShowConfirmDialog(LanguageManager::GetText(GameText::WARN_TITLE_FORCEUPDATE),
                    LanguageManager::GetText(GameText::WARN_DESCRIPTION_FORCEUPDATE), Engine::Quit, Engine::Quit,
                    Engine::Quit);
}

void GameInstance::LoadLoginScene(bool loadIfNotLoaded) { LoadSceneIfNotLoaded(loginScene, loadIfNotLoaded); }

void GameInstance::LoadManageScene(bool loadIfNotLoaded) { LoadSceneIfNotLoaded(manageScene, loadIfNotLoaded); }

void GameInstance::LoadBattleScene(bool loadIfNotLoaded) { LoadSceneIfNotLoaded(battleScene, loadIfNotLoaded); }

void GameInstance::LoadSceneIfNotLoaded(const std::string& sceneName, bool loadIfNotLoaded) {
  // With `loadIfNotLoaded` false the scene is loaded even if it is already active, which starts it
  // afresh; with true, an active scene is left alone.
  if (!loadIfNotLoaded || Scenes::ActiveName() != sceneName) StartRoutine(LoadSceneRoutine(sceneName));
}

// Takes the name by value because the routine goes on over later frames, when a reference to the
// caller's string might no longer be valid.
Routine GameInstance::LoadSceneRoutine(std::string sceneName) {
  const auto load = Scenes::Load(sceneName);
  onLoadSceneStart.Raise(sceneName, load->Progress());
  // Reports progress once a frame. A load that is done at once raises only the start and the
  // finish.
  while (!load->IsDone()) {
    onLoadSceneProgress.Raise(sceneName, load->Progress());
    co_await NextFrame();
  }
  onLoadSceneFinish.Raise(sceneName, load->Progress());
}

void GameInstance::OnExitGame() { Engine::Quit(); }

void GameInstance::SetupPurchasing() { Log::Info("[IAP_INIT]: Initialized without purchasing"); }

// Only logs the attempt; `PurchaseCallback` is not called from here.
void GameInstance::Purchase(const std::string& productId) {
  Log::Warning("Cannot purchase the product {}: purchasing is not enabled", productId);
}

}  // namespace vornic
