#pragma once

#include <bitset>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "app/result_appliers.h"
#include "data/game_globals.h"
#include "service/base_game_service.h"

namespace vornic {

class UIAdLoadAndPlay;
class UIInputDialog;
class UIItemList;
class UIMessageDialog;

/// Raised with the scene's name and the load's progress from 0 to 1.
using LoadSceneEvent = Event<std::string, float>;

/// The application object. It outlives every scene, starts the game, logs the player in, moves between the scenes and
/// owns the dialogs that all screens share.
class GameInstance : public Component, public GameGlobals, public ResultAppliers {
 public:
  using Action = std::function<void()>;
  /// Adds a back end to the application object's node.
  using BackEndFactory = std::function<BaseGameService&(Node&)>;

  enum class LoadAllPlayerDataState { GoToManageScene, GoToBattleScene };

  /// After the language and audio managers, before the back end.
  static constexpr int kExecutionOrder = -100;

  /// Would be told how a store purchase ended, if the game had a store.
  static std::function<void(bool success, const std::string& errorMessage)> PurchaseCallback;

  vornic::GameDatabase* gameDatabase = nullptr;
  const BaseGameplayRule* gameplayRule = nullptr;
  Handle<UIAdLoadAndPlay> adLoadAndPlay;
  Handle<UIMessageDialog> messageDialog;
  Handle<UIMessageDialog> confirmDialog;
  Handle<UIInputDialog> inputDialog;
  /// The input dialog's way out, which is taken away while the player is asked for a name.
  Handle<Node> inputCancelObject;
  Handle<UIItemList> rewardItemsDialog;
  Handle<Node> loadingObject;
  std::string loginScene;
  std::string manageScene;
  std::string battleScene;
  LoadSceneEvent onLoadSceneStart;
  LoadSceneEvent onLoadSceneProgress;
  LoadSceneEvent onLoadSceneFinish;
  bool isRememberLogin = true;

  static void Describe(Schema<GameInstance>& schema);

  // Both are empty before the start-up.
  static Handle<GameInstance> Singleton();
  static Handle<BaseGameService> GameService();
  /// Before the start-up: uses this back end in place of the one that the first scene names.
  static void ReplaceBackEnd(BackEndFactory factory);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void SetupGameDatabase();
  void SetupGameplayRule();
  void SetupGameService();
  void SetupGameServer();
  void OnGetServerSettingSuccess(const ServerResult& result);
  static void OnGetServerSettingResult(const ServerResult& result);
  void ValidateGameServerData();

  // With `loadIfNotLoaded`, the scene that is already active is not loaded again.
  void LoadLoginScene(bool loadIfNotLoaded = false);
  void LoadManageScene(bool loadIfNotLoaded = false);
  void LoadBattleScene(bool loadIfNotLoaded = false);
  void LoadSceneIfNotLoaded(const std::string& sceneName, bool loadIfNotLoaded = false);
  Routine LoadSceneRoutine(std::string sceneName);
  void OnExitGame();

  static void SetupPurchasing();
  static bool IsPurchasingInitialized() { return false; }
  static void Purchase(const std::string& productId);

  void OnGameServiceLogin(const PlayerResult& result);
  void OnGameServiceLogout();
  void SetProfileName();
  void ShowProfileNameInputDialog(OnSuccess<PlayerResult> onSuccess, OnError onError);
  void OnSetProfileNameSuccess(const PlayerResult& result);
  /// Fills the player's stores and the lists of what is on offer, then loads the scene.
  void GetAllPlayerData(LoadAllPlayerDataState state);
  void ValidatePlayerData();

  // A request for a dialog that is already visible is dropped.
  void ShowMessageDialog(const std::string& title, const std::string& content, Action actionYes = {},
                         Action actionNo = {}, Action actionCancel = {});
  void ShowConfirmDialog(const std::string& title, const std::string& content, Action actionYes = {},
                         Action actionNo = {}, Action actionCancel = {});
  /// For free text, which the Yes action reads from `inputDialog`.
  void ShowInputDialog(const std::string& title, const std::string& content, Action actionYes = {},
                       Action actionNo = {}, Action actionCancel = {});
  void ShowIntegerInputDialog(const std::string& title, const std::string& content,
                              std::function<void(int)> onConfirmInteger, std::optional<int> minAmount = {},
                              std::optional<int> maxAmount = {}, int defaultAmount = 0);
  void ShowDecimalInputDialog(const std::string& title, const std::string& content,
                              std::function<void(float)> onConfirmDecimal, std::optional<int> minAmount = {},
                              std::optional<int> maxAmount = {}, int defaultAmount = 0);
  void ShowRewardItemsDialog(const RecordList<PlayerItem>& items);
  void HideMessageDialog();
  void HideConfirmDialog();
  void HideInputDialog();
  void HideRewardItemsDialog();

  void ShowAdv(bool show);
  void ShowAdvMsg();
  void HideAdv();
  void OnGameServiceAdv(bool show) { ShowAdv(show); }
  void OnGameServiceAdvShow() { ShowAdvMsg(); }

  void ShowLoading();
  void HideLoading();
  void OnGameServiceStart() { ShowLoading(); }
  void OnGameServiceFinish() { HideLoading(); }

  /// Queues an error dialog with the key's text. Confirming it runs `errorAction`, unless the player has logged out by
  /// then; a screen passes a `WeakCall`, so that nothing runs once the screen is gone.
  void OnGameServiceError(const std::string& error, Action errorAction = {});
  /// The error callback for a service operation that has nothing to retry.
  static void ReportError(const std::string& error);
  /// Queues the error dialog of a failed load. Confirming it runs `retry`, unless asking again cannot help.
  static void ReportLoadError(const std::string& error, Action retry);
  /// The error callback of a screen's load that `retry` repeats.
  static OnError RetryOnError(Action retry);
  static void WarnNotEnoughSoftCurrency();
  static void WarnNotEnoughHardCurrency();
  static void WarnNotEnoughStageStamina();
  static void WarnNotEnoughArenaStamina();

 private:
  /// An error that waits for the message dialog.
  struct QueuedError {
    std::string title;
    std::string content;
    Action actionYes;
  };

  static constexpr size_t kPlayerListCount = 13;

  static bool IsSet(const void* dialog, std::string_view name);
  /// The error callback of a step of starting up or logging in. Its dialog always asks again, whatever the key: the
  /// title screen offers no other way on.
  static OnError RetryStepOnError(Action retry);
  void LoadPlayerList(size_t index);
  bool PrepareInputDialog();
  void ShowError();
  void RunErrorAction(const Action& action);
  void EndExpiredLogin();

  std::deque<QueuedError> messageDialogData;
  bool isErrorQueueHeld = false;
  int countLoading = 0;
  bool isGameServerLoaded = false;
  LoadAllPlayerDataState loadAllPlayerDataState = LoadAllPlayerDataState::GoToManageScene;
  std::bitset<kPlayerListCount> loadedPlayerLists;
  /// The last name sent from the profile-name prompt: a refused name comes back to be mended, not typed anew.
  std::string typedProfileName;
};

}  // namespace vornic
