/*
 * Decides when an advertisement is loaded and when a requested one is played, while the video
 * players do the work through two events. A request plays at once if something is loaded;
 * otherwise it is remembered in `isLoadAndPlay` and taken up again by `LoadComplete`.
 * `play_adv_cd` counts down once a second and marks a load as still running.
 */
#include "app/ads/advert_model.h"

#include <utility>

#include "app/ads/video_ad_players.h"
#include "app/game_instance.h"
#include "app/timer_model.h"
#include "platform/core/device.h"
#include "platform/core/log.h"

namespace vornic {

bool AdvertModel::SHOW_ADVERT = true;

namespace {

constexpr int kLoadWindowSeconds = 10;
constexpr char kTooFastKey[] = "请勿使用非正常手段！";

const OnReset showAdverts([] { AdvertModel::SHOW_ADVERT = true; });

bool IsLoaded(AdPlayType kind) {
  if (RewardVideoAdPlayer::Ist().Handles(kind)) return RewardVideoAdPlayer::Ist().IsLoaded();
  return FullScreenVideoAdPlayer::Ist().Handles(kind) && FullScreenVideoAdPlayer::Ist().IsLoaded();
}

}  // namespace

void AdvertModel::Init() {
  // A repeated call connects nothing twice, but does schedule another load.
  if (!std::exchange(isConnected, true)) {
    RewardVideoAdPlayer::Ist().Init();
    FullScreenVideoAdPlayer::Ist().Init();
    TimerModel::Timer(1000)->Event_Time.AddListener(this, &AdvertModel::OnTimer);
  }
  Log::Info("Init_AD");
  TimerModel::Delay(1000)->Event_Time.AddListener(this, &AdvertModel::LoadAdvert);
}

void AdvertModel::OnTimer() { --play_adv_cd; }

void AdvertModel::Play(AdvertType advertType) {
  // Refuses a request in the same second as the last one. `LoadComplete` calls `PlayOrWait`
  // directly and so passes by this check.
  if (TimerModel::SecondsBetween(lastClickTime, TimerModel::NowTime()) <= 0)
    return GameInstance::ReportError(kTooFastKey);
  type = advertType;
  PlayOrWait();
}

void AdvertModel::PlayOrWait() {
  lastClickTime = TimerModel::NowTime();
  if (play_adv_cd > 0) return WaitForLoad();
  if (IsReadly()) Event_PlayAdvert.Raise(GetAdvertPlayType());
}

void AdvertModel::WaitForLoad() {
  isLoadAndPlay = true;
  GameInstance::Singleton()->OnGameServiceAdv(true);
}

void AdvertModel::LoadAdvert() {
  // A play that waits goes on with this load: the first one, a second after start-up, may come while it waits.
  count = 0;
  play_adv_cd = kLoadWindowSeconds;
  Event_LoadAdvert.Raise(GetAdvertPlayType());
}

void AdvertModel::LoadAndPlay() {
  LoadAdvert();
  WaitForLoad();
}

bool AdvertModel::IsReadly() {
  const bool ready = IsLoaded(GetAdvertPlayType()) || Device::IsEditorOnWindows();
  if (!ready) LoadAndPlay();
  return ready;
}

AdPlayType AdvertModel::GetAdvertPlayType() {
  // Brings the index back into range if the plan has become shorter. The plan must not be empty,
  // or this divides by zero.
  count %= adPlanList.size();
  return adPlanList[count];
}

void AdvertModel::LoadComplete(AdPlayType) {
  // Cleared before `PlayOrWait`, which would otherwise take the load as still running and wait
  // again.
  play_adv_cd = 0;
  GameInstance::Singleton()->OnGameServiceAdv(false);
  // This is the request that was already accepted, so it may well come within the same second.
  if (isLoadAndPlay) PlayOrWait();
  isLoadAndPlay = false;
}

void AdvertModel::TurnNext() {
  // A failed load moves on to the next kind. With a plan of three, two failures lead to the second
  // and third kinds and the next one ends the round; with the default plan of one, the first
  // failure ends it.
  if (++count < adPlanList.size()) {
    Log::Info("第{}次请求广告", count);
    return Event_LoadAdvert.Raise(GetAdvertPlayType());
  }
  count = 0;
  if (!isLoadAndPlay) return;
  Log::Info("请求广告关闭");
  GameInstance::Singleton()->OnGameServiceAdvShow();
}

void AdvertModel::PlayEnd(int isClickAd, const std::string& cpm, bool isComplet, bool isSkip) {
  if (isComplet) Event_AdvertOk.Raise(isClickAd, cpm);
  // Listeners belong to one play, so they go even when it was not completed; otherwise the next
  // advertisement would pay them too.
  ClearEvent();
  if (!isSkip) LoadAdvert();
}

}  // namespace vornic
