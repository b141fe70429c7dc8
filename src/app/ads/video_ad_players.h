#pragma once

#include <optional>
#include <string>

#include "app/ads/advert_model.h"
#include "platform/ads/ad_network.h"

namespace vornic {

/// The game's account at the advertising service.
class AdNetworkConfig : public Singleton<AdNetworkConfig> {
 public:
  static constexpr char rewardPlacementId[] = "100000001";
  static constexpr char fullScreenPlacementId[] = "100000002";
  static constexpr char fallbackRewardPlacementId[] = "100000003";

  /// Whether the player has allowed tracking.
  bool isTrace = false;

  void CheckIDFA() const;
  /// For a network that must be told the application's id again; this one need not.
  void RestAppId() {}
};

/// Loads and shows one format of video for the advertisement model.
class VideoAdPlayer : public Object {
 public:
  /// What the service is told that a view was worth, from the network's predicted eCPM.
  static std::string CpmText(const std::optional<std::string>& ecpm);

  virtual void Init();
  virtual bool Handles(AdPlayType type) const = 0;
  /// Also forgets an advertisement that has waited too long.
  bool IsLoaded();

 protected:
  explicit VideoAdPlayer(AdFormat adFormat) : format(adFormat) {}

  void Load(AdPlayType type);
  void Show(AdPlayType type);
  virtual AdUnit MakeUnit(AdPlayType type) const = 0;

 private:
  bool IsFullScreen() const { return format == AdFormat::FullScreenVideo; }
  /// Tells the two players' lines apart in the log.
  const char* LogSuffix() const { return IsFullScreen() ? "Full" : ""; }
  void OnLoadEvent(const AdEvent& event);
  void OnShowEvent(const AdEvent& event);
  void OnClose();

  AdFormat format;
  bool isLoaded = false;
  bool isCompleted = false;
  int isClickAd = 0;
  int loadTime = 0;
  /// The load requests that came while an advertisement was already loaded.
  int errorCount = 0;
};

/// Plays reward videos, which count only when they are watched to the end.
class RewardVideoAdPlayer : public VideoAdPlayer, public Singleton<RewardVideoAdPlayer> {
 public:
  RewardVideoAdPlayer() : VideoAdPlayer(AdFormat::RewardVideo) {}

  void Init() override;
  bool Handles(AdPlayType type) const override;
  void LoadExpressRewardAd(AdPlayType type) { Load(type); }
  void ShowExpressRewardAd(AdPlayType type) { Show(type); }

 private:
  AdUnit MakeUnit(AdPlayType type) const override;
};

/// Plays full-screen videos, which also count when they are skipped.
class FullScreenVideoAdPlayer : public VideoAdPlayer, public Singleton<FullScreenVideoAdPlayer> {
 public:
  FullScreenVideoAdPlayer() : VideoAdPlayer(AdFormat::FullScreenVideo) {}

  bool Handles(AdPlayType type) const override { return type == AdPlayType::FullScreenAd; }
  void LoadExpressFullscreenV(AdPlayType type) { Load(type); }
  void ShowFullscreenAd(AdPlayType type) { Show(type); }

 private:
  AdUnit MakeUnit(AdPlayType type) const override;
};

}  // namespace vornic
