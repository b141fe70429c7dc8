#include "app/ads/video_ad_players.h"
#include "platform/ads/stand_in_ad_network.h"
#include "platform/core/device.h"
#include "platform/core/wall_clock.h"
#include "support/game/play_test.h"

namespace vornic {
namespace {

using testing::ElementsAre;

constexpr char kNoAdvertisement[] = "暂时没有可播放的广告,请稍后再操作";

class Advert : public PlayTest {
 protected:
  Advert() {
    network.videoSeconds = 1;
    game.RunSeconds(2);
  }

  void Play() {
    // Drops the listener of an earlier Play; otherwise a second Play in one test would record each
    // payment twice.
    model.ClearEvent();
    model.Event_AdvertOk.AddListener(
        nullptr, [this](int isClickAd, const std::string& cpm) { paid.emplace_back(isClickAd, cpm); });
    model.Play(AdvertType::gem);
  }
  void WatchToTheEnd() {
    game.WaitFor("adCard/completed");
    game.Tap("adCard/close");
  }

  AdvertModel& model = AdvertModel::Ist();
  StandInAdNetwork& network = game.Get<StandInAdNetwork>("adNetwork");
  std::vector<std::pair<int, std::string>> paid;
};

TEST_F(Advert, OnlyAVideoWatchedToTheEndPays) {
  Play();
  game.Tap("adCard/bar");
  game.CheckScreen("advertisement");
  WatchToTheEnd();
  EXPECT_EQ(game.TextOf("toast"), "12");

  // A request in the same second as the last one would be refused.
  game.RunSeconds(1);
  Play();
  game.Tap("adCard/close");
  game.RunSeconds(1);
  Play();
  WatchToTheEnd();
  // The first play pays with 1 because the bar was tapped, the second pays nothing because it was
  // closed early, and the third pays with 0.
  EXPECT_THAT(paid, ElementsAre(std::pair(1, "12"), std::pair(0, "12")));
}

TEST_F(Advert, AnExpiredVideoIsFetchedAgainAndPlayedWithinTheSameSecond) {
  network.loadSeconds = 0;
  WallClock::Set(WallClock::UnixSeconds() + 3002);
  Play();
  EXPECT_TRUE(game.IsShown("adWait"));
  WatchToTheEnd();
  EXPECT_EQ(paid.size(), 1U);

  // The overlay that was hidden long ago must not complain later.
  game.RunSeconds(11);
  EXPECT_FALSE(game.IsShown("messageDialog"));
}

TEST_F(Advert, ASecondRequestInOneSecondIsRefused) {
  Play();
  model.Play(AdvertType::shop);
  EXPECT_EQ(model.type, AdvertType::gem);
  WatchToTheEnd();
  game.ConfirmError("请勿使用非正常手段！");
  EXPECT_EQ(paid.size(), 1U);
}

TEST_F(Advert, AWaitingPlayGivesUpWhenNoVideoComes) {
  game.ExpectLog("再次请求广告");
  network.failLoads = true;
  WallClock::Advance(3002);
  Play();
  game.ConfirmError(kNoAdvertisement);

  // This one waits for a load that has already failed.
  game.RunSeconds(1);
  Play();
  game.RunSeconds(9);
  EXPECT_TRUE(game.IsShown("adWait"));
  game.ConfirmError(kNoAdvertisement);
  EXPECT_FALSE(game.IsShown("adWait"));
  EXPECT_THAT(paid, ElementsAre());
}

TEST_F(Advert, ThePlanMovesOnToAFullScreenVideoWhichCountsWhenSkipped) {
  game.ExpectLog("再次请求广告");
  model.adPlanList = {AdPlayType::RewardAd, AdPlayType::FullScreenAd};
  // Each load sets the failure afresh: reward videos fail and full-screen ones load, so the plan
  // has to move on.
  model.Event_LoadAdvert.AddListener(nullptr,
                                     [&](AdPlayType kind) { network.failLoads = kind == AdPlayType::RewardAd; });
  WallClock::Advance(3002);
  Play();
  game.WaitFor("adCard");
  game.Tap("adCard/close");
  EXPECT_EQ(game.TextOf("toast"), "F12");
  EXPECT_EQ(paid.size(), 1U);
}

TEST_F(Advert, InTheEditorAPlayPaysAtOnce) {
  Device::SetEditorOnWindows(true);
  Play();
  // No game time is run between the play and this check, so the payment must come within the call
  // itself.
  EXPECT_THAT(paid, ElementsAre(std::pair(0, "0")));
}

TEST(Cpm, DropsTheFractionAndTwoDigits) {
  // "1234.5" loses ".5" and then "34", which leaves "12"; "50.0" leaves an empty text, and a
  // missing value gives "2".
  const std::pair<std::optional<std::string>, const char*> cases[] = {
      {std::nullopt, "2"}, {"99", "1"}, {"5.0", "1"}, {".50", "1"}, {"50.0", ""}, {"350", "3"}, {"1234.5", "12"}};
  for (const auto& [ecpm, cpm] : cases) EXPECT_EQ(VideoAdPlayer::CpmText(ecpm), cpm) << ecpm.value_or("none");
}

}  // namespace
}  // namespace vornic
