// How a battle ends. The service hears of it once: reports and restarts go out one at a time, and the first that
// succeeds settles the battle.

#include "app/game_instance.h"
#include "battle/base_game_play_manager.h"
#include "battle/ui/ui_battle_menus.h"
#include "battle/ui/ui_battle_results.h"
#include "data/player/player_currency.h"
#include "platform/core/game_time.h"
#include "screens/social/ui_player.h"
#include "service/game_service_error_code.h"

namespace vornic {
namespace {

void ReturnToManageScene() {
  GameInstance::Singleton()->GetAllPlayerData(GameInstance::LoadAllPlayerDataState::GoToManageScene);
}

template <class Panel, class Result>
void FillAndShow(Panel& panel, const Result& result) {
  panel.SetData(std::make_shared<Result>(result));
  panel.Show();
}

}  // namespace

Routine BaseGamePlayManager::WinGameRoutine() {
  // Raised before the delay, so that the battle already counts as ending while the outcome is held
  // off.
  isEnding = true;
  co_await Seconds(winGameDelay);
  WinGame();
}

Routine BaseGamePlayManager::LoseGameRoutine() {
  isEnding = true;
  co_await Seconds(loseGameDelay);
  LoseGame();
}

void BaseGamePlayManager::WinGame() { Finish(EBattleResult::Win, WeakCall(this, &BaseGamePlayManager::WinGame)); }

void BaseGamePlayManager::LoseGame() {
  const Action again = WeakCall(this, &BaseGamePlayManager::LoseGame);
  if (BattleType() != EBattleType::Stage) return Finish(EBattleResult::Lose, again);

  // A lost stage is not reported yet: the player may still revive.
  if (WaitsForRequest(again) || settlement != Settlement::Open) return;
  // Nothing is sent here, so settlement stays Open, and Revive, Restart and Giveup can all still
  // go ahead from this state.
  if (Require(uiLose, "uiLose")) uiLose->Show();
}

// The pending check goes first because it also queues the retry. If the report under way fails but
// may be repeated, the retry sends it again; if it succeeds, the retry finds the battle settled
// and does nothing.
void BaseGamePlayManager::Finish(EBattleResult result, const Action& retry) {
  if (!WaitsForRequest(retry) && settlement == Settlement::Open) SendReport(result, true, retry);
}

void BaseGamePlayManager::Revive(const Action& onError) {
  if (BattleType() != EBattleType::Stage) return;
  if (WaitsForRequest([this, onError] { Revive(onError); }) || settlement != Settlement::Open) return;

  // Unlike a report, a revival does not raise isRequestPending, so a report can settle the battle
  // while the revival is in flight. OnRevive allows for that by lifting isEnding only if
  // settlement is still Open.
  GameInstance::GameService()->ReviveCharacters(
      [revive = WeakCall(this, &BaseGamePlayManager::OnRevive)](const CurrencyResult& result) {
        PlayerCurrency::SetDataRange(result.updateCurrencies);
        revive();
      },
      [onError](const std::string& error) { GameInstance::Singleton()->OnGameServiceError(error, onError); });
}

void BaseGamePlayManager::OnRevive() { isEnding = settlement != Settlement::Open; }

// What happens depends on the settlement: an Open battle is reported as lost and left without a
// result panel once the report succeeds, a Reported one is left at once, and after Left nothing
// happens.
void BaseGamePlayManager::Giveup(const Action& onError) {
  if (WaitsForRequest([this, onError] { Giveup(onError); })) return;
  if (settlement == Settlement::Open) return SendReport(EBattleResult::Lose, false, onError);
  if (settlement == Settlement::Reported) Leave();
}

void BaseGamePlayManager::Restart(const Action& onError) {
  if (BattleType() != EBattleType::Stage || IsStartUnderWay()) return;
  if (WaitsForRequest([this, onError] { Restart(onError); }) || settlement == Settlement::Left) return;

  // A granted restart never lifts its hold: the new scene replaces this manager.
  isRequestPending = true;
  if (RequestStage(PlayingStage(), Helper(), OnRefused(onError))) return;
  // A false result means that RequestStage has called no handler, so the hold is lifted and
  // onError called here. After a true one, OnRefused does both if the service refuses.
  EndRequest();
  if (onError) onError();
}

void BaseGamePlayManager::SendReport(EBattleResult result, bool showsResult, Action onError) {
  const OnError onFailure = [settle = WeakCall(this, &BaseGamePlayManager::Settle),
                             retryable = OnRefused(std::move(onError)),
                             hopeless = OnRefused(ReturnToManageScene)](const std::string& error) {
    if (error != GameServiceErrorCode::INVALID_BATTLE_SESSION) return retryable(error);
    // A session the service calls invalid cannot be reported by trying again, so the battle counts
    // as settled. This must precede hopeless, which runs the steps held back: with the battle
    // still Open, a waiting WinGame would send the same session once more.
    settle();
    hopeless(error);
  };
  const std::string session = BattleSession();
  const int damage = TotalDamage();
  const int dead = CountDeadCharacters();
  BaseGameService& service = *GameInstance::GameService();

  isRequestPending = true;
  switch (BattleType()) {
    case EBattleType::Stage:
      return service.FinishStage(session, result, damage, dead,
                                 OnReported(showsResult, GameInstance::OnGameServiceFinishStageResult), onFailure);
    case EBattleType::Arena:
      return service.FinishDuel(session, result, damage, dead,
                                OnReported(showsResult, GameInstance::OnGameServiceFinishDuelResult), onFailure);
    case EBattleType::RaidBoss:
      return service.FinishRaidBossBattle(session, result, damage, dead,
                                          OnReported<FinishRaidBossBattleResult>(showsResult), onFailure);
    case EBattleType::ClanBoss:
      return service.FinishClanBossBattle(session, result, damage, dead,
                                          OnReported<FinishClanBossBattleResult>(showsResult), onFailure);
  }
}

template <class Result>
std::function<void(const Result&)> BaseGamePlayManager::OnReported(bool showsResult, void (*apply)(const Result&)) {
  return [self = Handle<BaseGamePlayManager>(this), showsResult, apply](const Result& result) {
    // Null for the raid and clan boss reports. It runs before the manager is looked at, so the
    // result is applied even if the manager is gone.
    if (apply) apply(result);
    if (!self) return;
    self->Settle();
    showsResult ? self->ShowResult(result) : self->Leave();
    // Comes last, because the steps held back run in here and must see the battle settled. A
    // Giveup that waited for a winning report then finds Reported and leaves, instead of reporting
    // a loss.
    self->EndRequest();
  };
}

OnError BaseGamePlayManager::OnRefused(Action onError) {
  return [endRequest = WeakCall(this, &BaseGamePlayManager::EndRequest),
          onError = std::move(onError)](const std::string& error) {
    GameInstance::Singleton()->OnGameServiceError(error, onError);
    endRequest();
  };
}

void BaseGamePlayManager::ShowResult(const FinishStageResult& result) {
  if (!Require(uiWin, "uiWin")) return;
  uiWin->SetData(std::make_shared<FinishStageResult>(result));

  const Player::Ptr helper = Helper();
  // A helper who is not yet a friend brings up the friend request first, and the win panel follows
  // when that is hidden, whether the request succeeded or was dismissed. Without the panel or a
  // helper, the win panel shows directly.
  if (!uiFriendRequest || !helper || helper->isFriend) return ShowWinPanel();
  uiFriendRequest->SetData(helper);
  uiFriendRequest->eventFriendRequestSuccess.SetListener(uiFriendRequest.Get(), &UIBase::Hide);
  uiFriendRequest->Show();
  uiFriendRequest->eventHide.SetListener(this, &BaseGamePlayManager::ShowWinPanel);
}

void BaseGamePlayManager::ShowResult(const FinishDuelResult& result) {
  if (Require(uiArenaResult, "uiArenaResult")) FillAndShow(*uiArenaResult, result);
}

void BaseGamePlayManager::ShowResult(const FinishRaidBossBattleResult& result) {
  if (Require(uiRaidEventResult, "uiRaidEventResult")) FillAndShow(*uiRaidEventResult, result);
}

void BaseGamePlayManager::ShowResult(const FinishClanBossBattleResult& result) {
  if (Require(uiClanEventResult, "uiClanEventResult")) FillAndShow(*uiClanEventResult, result);
}

void BaseGamePlayManager::ShowWinPanel() { uiWin->Show(); }

void BaseGamePlayManager::Settle() {
  settlement = Settlement::Reported;
  isEnding = true;
  GameTime::SetTimeScale(1);
}

void BaseGamePlayManager::Leave() {
  settlement = Settlement::Left;
  ReturnToManageScene();
}

// True means that the step was kept and the caller must stop; EndRequest runs the step later.
bool BaseGamePlayManager::WaitsForRequest(Action step) {
  if (isRequestPending) heldBack.push_back(std::move(step));
  return isRequestPending;
}

void BaseGamePlayManager::EndRequest() {
  isRequestPending = false;
  // The list is emptied before the steps run, because a step may send a new request and those
  // after it then queue again. If the first of two steps sends a report, the second lands in the
  // fresh list until that report is answered.
  for (const Action& step : std::exchange(heldBack, {})) step();
}

}  // namespace vornic
