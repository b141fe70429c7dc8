#pragma once

#include <string>
#include <vector>

#include "app/singleton.h"
#include "platform/core/event.h"

namespace vornic {

/// What a watched advertisement pays for.
enum class AdvertType {
  gem = 1,
  elite,
  boss,
  shop,
  box,
  dungeon,
  tower,
  off,
  atk,
  exp,
  dun_magic,
  melite,
  res,
  gong_reset
};

/// Which kind of advertisement to load or show.
enum class AdPlayType {
  OtherNetworkRewardAd = 11,
  RewardAd = 21,
  FullScreenAd = 22,
  BannerAd = 23,
  FallbackRewardAd = 30,
};

/// Keeps an advertisement loaded ahead of time, plays it on request and tells when it was watched to the end.
class AdvertModel : public Object, public Singleton<AdvertModel> {
 public:
  /// When false, nothing is loaded or shown.
  static bool SHOW_ADVERT;

  Event<AdPlayType> Event_LoadAdvert;
  Event<AdPlayType> Event_PlayAdvert;
  /// Raised with 1 if the player clicked the advertisement, else 0, and its cpm. Emptied after every play.
  Event<int, std::string> Event_AdvertOk;
  /// The kinds to try in turn when loads fail.
  std::vector<AdPlayType> adPlanList{AdPlayType::RewardAd};
  AdvertType type = AdvertType::gem;

  void Init();
  void Play(AdvertType advertType);
  void ClearEvent() { Event_AdvertOk.RemoveAllListeners(); }

  void LoadAdvert();
  void LoadAndPlay();
  /// Starts `LoadAndPlay` when nothing can be shown.
  bool IsReadly();
  AdPlayType GetAdvertPlayType();
  void LoadComplete(AdPlayType adType);
  /// Gives up the waiting play, which has been told that no video came, and loads anew.
  void LoadFalse() {
    isLoadAndPlay = false;
    LoadAdvert();
  }
  void TurnNext();
  void PlayEnd(int isClickAd, const std::string& cpm, bool isComplet, bool isSkip);
  void OnTimer();

 private:
  void PlayOrWait();
  void WaitForLoad();

  size_t count = 0;
  /// Above 0 while a load counts as running.
  int play_adv_cd = 0;
  bool isLoadAndPlay = false;
  int lastClickTime = 0;
  bool isConnected = false;
};

}  // namespace vornic
