/*
 * Turns the advertisement model's load and play events into calls to the network, and the
 * network's answers into `LoadComplete`, `TurnNext` and `PlayEnd`. Each player acts only on the
 * kinds that its `Handles` accepts. While a video runs, its events merely note a click or a
 * completion; what the view pays is settled when it closes, and the model then starts the next
 * load.
 */
#include "app/ads/video_ad_players.h"

#include <utility>

#include "app/timer_model.h"
#include "platform/core/device.h"
#include "platform/core/log.h"

namespace vornic {
namespace {

// How long a loaded video may wait, 50 minutes, before it counts as gone.
constexpr int kCacheSeconds = 3000;

AdUnit UnitFor(AdFormat format, const char* placementId) {
  AdUnit unit;
  unit.format = format;
  unit.placementId = placementId;
  unit.imageWidth = 1080;
  unit.imageHeight = 1920;
  unit.preferExpress = true;
  return unit;
}

}  // namespace

void AdNetworkConfig::CheckIDFA() const { Log::Info("IDFA:{}", isTrace); }

// Drops the decimals and the last two digits, which divides by 100 and rounds down: "1234.5" gives
// "12" and "150" gives "1". Very short values such as "99" give "1", and a missing prediction
// gives "2".
std::string VideoAdPlayer::CpmText(const std::optional<std::string>& ecpm) {
  if (!ecpm) return "2";
  const std::string whole = ecpm->substr(0, ecpm->find('.'));
  return ecpm->size() < 3 || whole.size() < 2 ? "1" : whole.substr(0, whole.size() - 2);
}

void VideoAdPlayer::Init() {
  // Advertisements that are switched off at this point leave the player unconnected, so switching
  // them on later has no effect until `Init` runs again.
  if (!AdvertModel::SHOW_ADVERT) return;
  AdvertModel::Ist().Event_LoadAdvert.SetListener(this, &VideoAdPlayer::Load);
  AdvertModel::Ist().Event_PlayAdvert.SetListener(this, &VideoAdPlayer::Show);
}

// A query with a side effect: once the video is too old, `isLoaded` is cleared, so the next `Load`
// goes to the network without counting as a repeat.
bool VideoAdPlayer::IsLoaded() {
  if (TimerModel::SecondsBetween(loadTime, TimerModel::NowTime()) <= kCacheSeconds) return isLoaded;
  Log::Info("缓存失效{}", LogSuffix());
  isLoaded = false;
  return false;
}

void VideoAdPlayer::Load(AdPlayType type) {
  // Requests for the other player's kinds end here quietly, as do all requests in the editor on
  // Windows.
  if (Device::IsEditorOnWindows() || !AdvertModel::SHOW_ADVERT || !Handles(type) || !AdNetwork::Current()) return;
  if (isLoaded) {
    Log::Write(IsFullScreen() ? LogLevel::Error : LogLevel::Info, std::string("广告已经加载") + LogSuffix());
    // Every second request loads anew.
    if (++errorCount < 2) return;
  }
  // Every request that reaches the network restarts the count of repeats.
  errorCount = 0;
  AdNetwork::Current()->Load(MakeUnit(type), WeakCall(this, &VideoAdPlayer::OnLoadEvent));
}

void VideoAdPlayer::OnLoadEvent(const AdEvent& event) {
  if (event.kind == AdEvent::LoadFailed) {
    Log::Error("再次请求广告： {}", IsFullScreen() ? fmt::format("{} {}", event.code, event.message) : event.message);
    // The next kind in the plan may belong to the other player, so the model chooses it.
    return AdvertModel::Ist().TurnNext();
  }
  // A reward video can be shown only once it is cached.
  if (event.kind == AdEvent::Loaded && !IsFullScreen()) return;
  Log::Info("{}{}", event.kind == AdEvent::Loaded ? "广告加载成功" : "广告缓存成功", LogSuffix());
  isLoaded = true;
  loadTime = TimerModel::NowTime();
  // A fallback reward video is reported as `RewardAd` too; `LoadComplete` does not read the kind.
  AdvertModel::Ist().LoadComplete(IsFullScreen() ? AdPlayType::FullScreenAd : AdPlayType::RewardAd);
}

void VideoAdPlayer::Show(AdPlayType type) {
  if (!AdvertModel::SHOW_ADVERT || !Handles(type)) return;
  if (Device::IsEditorOnWindows()) {
    // Nothing can load in the editor, so the play ends at once as completed, with no click and a
    // cpm of "0".
    AdvertModel::Ist().PlayEnd(0, "0", true, false);
    return Log::Info("The advertisement counts as watched");
  }
  // A click on the previous video must not count for this one.
  isClickAd = 0;
  if (!isLoaded) return Log::Info("请先加载广告或等广告加载完成{}", LogSuffix());
  AdNetwork::Current()->Show(format, WeakCall(this, &VideoAdPlayer::OnShowEvent));
  // A video can be shown once. Were this left set, the load that follows the play would be taken
  // for a repeat and skipped.
  isLoaded = false;
}

void VideoAdPlayer::OnShowEvent(const AdEvent& event) {
  switch (event.kind) {
    case AdEvent::Shown:
      if (!IsFullScreen()) Log::Info("rewardVideoAd show");
      break;
    case AdEvent::BarClicked:
      Log::Info("rewardVideoAd bar click");
      isClickAd = 1;
      break;
    case AdEvent::VideoCompleted:
      Log::Info("rewardVideoAd complete");
      isCompleted = true;
      break;
    case AdEvent::VideoFailed:
      // The player is not to blame, and is paid all the same.
      Log::Error("rewardVideoAd error {}: {}", event.code, event.message);
      isCompleted = true;
      break;
    case AdEvent::RewardVerified:
      Log::Info("rewardVideoAd verified: {}", event.message);
      isCompleted = true;
      break;
    case AdEvent::Skipped:
      Log::Info("rewardVideoAd skip");
      // A skip completes a full-screen video only. The `|=` keeps a completion that a reward video
      // had already reached.
      isCompleted |= IsFullScreen();
      break;
    case AdEvent::RenderFailed:
      if (!IsFullScreen()) Log::Info("code : {}--message = {}", event.code, event.message);
      break;
    case AdEvent::Closed:
      OnClose();
      break;
    default:
      Log::Info("rewardVideoAd failure {}: {}", event.code, event.message);
  }
}

void VideoAdPlayer::OnClose() {
  // Read and cleared together, so that the next video starts as not completed. Events that
  // complete a view count only if they come before `Closed`.
  const bool completed = std::exchange(isCompleted, false);
  AdNetwork& network = *AdNetwork::Current();
  const auto ecpm = network.PredictedEcpm();
  Log::Info("广告点击关闭{}", LogSuffix());
  Log::Info("CPM:{}\nID:{}", ecpm.value_or(""), network.SlotId());

  const std::string cpm = CpmText(ecpm);
  network.ShowToast(IsFullScreen() ? "F" + cpm : cpm);
  // The last argument says that the play was not skipped, so the model loads the next video even
  // after an incomplete view.
  AdvertModel::Ist().PlayEnd(isClickAd, cpm, completed, false);
}

void RewardVideoAdPlayer::Init() {
  VideoAdPlayer::Init();
  if (AdvertModel::SHOW_ADVERT) AdNetworkConfig::Ist().RestAppId();
}

bool RewardVideoAdPlayer::Handles(AdPlayType type) const {
  return type == AdPlayType::RewardAd || type == AdPlayType::FallbackRewardAd;
}

// The fallback differs from the ordinary reward video only in its placement.
AdUnit RewardVideoAdPlayer::MakeUnit(AdPlayType type) const {
  const bool isFallback = type == AdPlayType::FallbackRewardAd;
  if (isFallback) Log::Info("广告保底");
  AdUnit unit = UnitFor(AdFormat::RewardVideo,
                        isFallback ? AdNetworkConfig::fallbackRewardPlacementId : AdNetworkConfig::rewardPlacementId);
  unit.muted = true;
  unit.rewardName = "金币";
  unit.rewardAmount = 3;
  unit.userId = "user123";
  unit.mediaExtra = "media_extra";
  return unit;
}

AdUnit FullScreenVideoAdPlayer::MakeUnit(AdPlayType) const {
  return UnitFor(AdFormat::FullScreenVideo, AdNetworkConfig::fullScreenPlacementId);
}

}  // namespace vornic
