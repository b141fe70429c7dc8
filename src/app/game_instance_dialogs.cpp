/*
 * Shows the shared dialogs, counts the open loading requests and queues service errors so that
 * they appear one at a time. Message and confirm requests go through Ask, while the input prompts
 * first pass PrepareInputDialog, which clears what the last use left behind. An error travels from
 * OnGameServiceError into messageDialogData, then through ShowError into the message dialog, and
 * its Yes action comes back through RunErrorAction. ReportLoadError, RetryOnError and
 * RetryStepOnError settle whether that action repeats the failed request.
 */
#include <algorithm>

#include "app/ads/ui_ad_load_and_play.h"
#include "app/game_instance.h"
#include "data/localization/language_manager.h"
#include "data/player/player.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "presentation/ui/ui_input_dialog.h"
#include "screens/items/ui_item_list.h"

namespace vornic {
namespace {

using Action = GameInstance::Action;

void SetActions(UIMessageDialog& dialog, Action actionYes, Action actionNo, Action actionCancel) {
  dialog.actionYes = std::move(actionYes);
  dialog.actionNo = std::move(actionNo);
  dialog.actionCancel = std::move(actionCancel);
}

/// Without a dialog the answer is Yes.
void Ask(UIMessageDialog* dialog, const UIMessageDialog::Data& data) {
  if (!dialog && data.actionYes) data.actionYes();
  // A visible dialog keeps its present question, and none of the dropped request's actions run.
  if (!dialog || dialog->IsVisible()) return;
  dialog->SetData(data);
  SetActions(*dialog, data.actionYes, data.actionNo, data.actionCancel);
  dialog->Show();
}

}  // namespace

bool GameInstance::IsSet(const void* dialog, std::string_view name) {
  if (!dialog) Log::Warning("`{}` has not been set", name);
  return dialog != nullptr;
}

void GameInstance::ShowMessageDialog(const std::string& title, const std::string& content, Action actionYes,
                                     Action actionNo, Action actionCancel) {
  // The result goes unused, because Ask copes with an empty handle by running Yes at once.
  IsSet(messageDialog, "Message Dialog");
  Ask(messageDialog, {title, content, std::move(actionYes), std::move(actionNo), std::move(actionCancel)});
}

void GameInstance::ShowConfirmDialog(const std::string& title, const std::string& content, Action actionYes,
                                     Action actionNo, Action actionCancel) {
  IsSet(confirmDialog, "Confirm Dialog");
  Ask(confirmDialog, {title, content, std::move(actionYes), std::move(actionNo), std::move(actionCancel)});
}

bool GameInstance::PrepareInputDialog() {
  if (!IsSet(inputDialog, "Input Dialog")) return false;
  inputDialog->SetInputPropertiesToDefault();
  if (inputDialog->IsVisible()) return false;
  // The integer and decimal prompts set no actions after this, so a Yes action left by an earlier
  // text prompt would otherwise stay attached to them.
  SetActions(*inputDialog, {}, {}, {});
  // The profile-name prompt hides this object and does not bring it back, so the next prompt has
  // to.
  SetActive(inputCancelObject, true);
  return true;
}

void GameInstance::ShowInputDialog(const std::string& title, const std::string& content, Action actionYes,
                                   Action actionNo, Action actionCancel) {
  if (!PrepareInputDialog()) return;
  SetActions(*inputDialog, std::move(actionYes), std::move(actionNo), std::move(actionCancel));
  inputDialog->Show(title, content, UIInputDialog::TextAction());
}

void GameInstance::ShowIntegerInputDialog(const std::string& title, const std::string& content,
                                          std::function<void(int)> onConfirmInteger, std::optional<int> minAmount,
                                          std::optional<int> maxAmount, int defaultAmount) {
  if (!PrepareInputDialog()) return;
  inputDialog->Show(title, content, std::move(onConfirmInteger), minAmount, maxAmount, defaultAmount);
}

void GameInstance::ShowDecimalInputDialog(const std::string& title, const std::string& content,
                                          std::function<void(float)> onConfirmDecimal, std::optional<int> minAmount,
                                          std::optional<int> maxAmount, int defaultAmount) {
  if (!PrepareInputDialog()) return;
  // An empty limit stays empty in the conversion, and a set one changes only its type: 5 becomes
  // 5.0.
  inputDialog->Show(title, content, std::move(onConfirmDecimal), std::optional<float>(minAmount),
                    std::optional<float>(maxAmount), static_cast<float>(defaultAmount));
}

void GameInstance::ShowRewardItemsDialog(const RecordList<PlayerItem>& items) {
  if (!IsSet(rewardItemsDialog, "Reward Items Dialog")) return;
  rewardItemsDialog->SetListItems(items);
  rewardItemsDialog->Show();
}

void GameInstance::HideMessageDialog() {
  if (IsSet(messageDialog, "Message Dialog")) messageDialog->Hide();
}

void GameInstance::HideConfirmDialog() {
  if (IsSet(confirmDialog, "Confirm Dialog")) confirmDialog->Hide();
}

void GameInstance::HideInputDialog() {
  if (IsSet(inputDialog, "Input Dialog")) inputDialog->Hide();
}

void GameInstance::HideRewardItemsDialog() {
  if (IsSet(rewardItemsDialog, "Reward Items Dialog")) rewardItemsDialog->Hide();
}

void GameInstance::ShowAdv(bool show) {
  if (adLoadAndPlay) adLoadAndPlay->SetActive(show);
}

void GameInstance::ShowAdvMsg() {
  if (adLoadAndPlay) adLoadAndPlay->ShowMsg();
}

void GameInstance::HideAdv() {
  if (IsSet(adLoadAndPlay, "AdLoadAndPlay")) adLoadAndPlay->Hide();
}

void GameInstance::ShowLoading() {
  if (!IsSet(loadingObject, "Loading Object")) return;
  ++countLoading;
  loadingObject->SetActive(true);
}

void GameInstance::HideLoading() {
  if (!IsSet(loadingObject, "Loading Object")) return;
  // With two requests open the count goes 2, 1, 0, and the object disappears at 0. A finish
  // without a start gives max(-1, 0) = 0, so the next ShowLoading still counts to 1 and its own
  // finish hides the object.
  countLoading = std::max(countLoading - 1, 0);
  if (countLoading == 0) loadingObject->SetActive(false);
}

void GameInstance::OnGameServiceError(const std::string& error, Action errorAction) {
  Log::Error("OnGameServiceError: {}", error);
  // No retry can succeed once the account has logged in somewhere else.
  if (error == GameServiceErrorCode::INVALID_LOGIN_TOKEN) errorAction = WeakCall(this, &GameInstance::EndExpiredLogin);
  // The id is taken when the error is reported and compared when the player confirms. An error of
  // player A does nothing once A has logged out or B has logged in. An empty id, from before a
  // login, lets the action run whoever is current by then.
  auto actionYes = [action = std::move(errorAction), playerId = Player::CurrentPlayerId()] {
    if (action && (playerId.empty() || playerId == Player::CurrentPlayerId())) action();
  };
  messageDialogData.push_back(
      {LanguageManager::GetText(GameText::TITLE_ERROR_DIALOG), LanguageManager::GetText(error), std::move(actionYes)});
  ShowError();
}

void GameInstance::ReportError(const std::string& error) { Singleton()->OnGameServiceError(error); }

void GameInstance::ReportLoadError(const std::string& error, Action retry) {
  // Asking again would bring the same dialog back for ever.
  const bool isFinal = error == GameServiceErrorCode::NOT_AVAILABLE || error == GameServiceErrorCode::NOT_JOINED_CLAN;
  // A final error still gets its dialog; the empty action just leaves Yes with nothing to repeat.
  Singleton()->OnGameServiceError(error, isFinal ? nullptr : std::move(retry));
}

OnError GameInstance::RetryOnError(Action retry) {
  // `retry` is copied on each call, not moved, so one callback can report several failures.
  return [retry = std::move(retry)](const std::string& error) { ReportLoadError(error, retry); };
}

OnError GameInstance::RetryStepOnError(Action retry) {
  // Goes past the check in ReportLoadError, so even NOT_AVAILABLE keeps its retry here.
  return [retry = std::move(retry)](const std::string& error) { Singleton()->OnGameServiceError(error, retry); };
}

void GameInstance::ShowError() {
  // While the dialog is visible or an error action is running, the error stays queued for a later
  // call. An empty dialog handle does not hold the queue up: the error is taken and Ask runs its
  // Yes action immediately.
  if (messageDialogData.empty() || isErrorQueueHeld || (messageDialog && messageDialog->IsVisible())) return;
  // The error leaves the queue before the dialog is asked. Without a dialog the action runs inside
  // ShowMessageDialog, where EndExpiredLogin may clear the queue, and a pop_front after that would
  // act on an empty deque.
  const QueuedError error = std::move(messageDialogData.front());
  messageDialogData.pop_front();
  ShowMessageDialog(error.title, error.content,
                    WeakCall(this, [action = error.actionYes](GameInstance& self) { self.RunErrorAction(action); }));
}

void GameInstance::RunErrorAction(const Action& action) {
  if (!action) return;
  // Without a dialog to wait for, a retry that fails again would otherwise call itself for ever.
  isErrorQueueHeld = true;
  // A failure reported during this call is queued by OnGameServiceError, but ShowError returns at
  // once because of the flag. It waits for a ShowError call made after the flag is down.
  RunGuarded(action);
  isErrorQueueHeld = false;
}

void GameInstance::EndExpiredLogin() {
  // Errors still waiting were reported before this login was ended, and would otherwise come up
  // over the title screen.
  messageDialogData.clear();
  BaseGameService::Logout(WeakCall(this, &GameInstance::OnGameServiceLogout));
}

void GameInstance::WarnNotEnoughSoftCurrency() { ReportError(GameServiceErrorCode::NOT_ENOUGH_SOFT_CURRENCY); }

void GameInstance::WarnNotEnoughHardCurrency() { ReportError(GameServiceErrorCode::NOT_ENOUGH_HARD_CURRENCY); }

void GameInstance::WarnNotEnoughStageStamina() { ReportError(GameServiceErrorCode::NOT_ENOUGH_STAGE_STAMINA); }

void GameInstance::WarnNotEnoughArenaStamina() { ReportError(GameServiceErrorCode::NOT_ENOUGH_ARENA_STAMINA); }

}  // namespace vornic
