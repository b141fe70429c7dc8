#include "data/player/player.h"
#include "data/player/unlocks.h"
#include "platform/ui/image.h"
#include "presentation/audio/audio_manager.h"
#include "service/game_service_error_code.h"
#include "support/game/play_test.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using testing::Contains;

std::string PictureOf(Game& game, const std::string& path) { return game.Get<Image>(path).GetPicture().Name(); }

class Home : public LocalPlayTest {};
VORNIC_ON_BOTH_BACK_ENDS(Home);

TEST_P(Home, IconFrameAndTitleChangeAtOnceAndAreKept) {
  game.CheckScreen("home");
  game.Tap("header/player");
  EXPECT_FALSE(game.CanTap("header/player"));
  EXPECT_TRUE(game.IsShown("icon_pip/selected"));
  game.Tap("icon_pyrrhax");
  EXPECT_TRUE(game.IsShown("icons/locked"));
  EXPECT_FALSE(game.IsShown("icons/use"));
  game.Tap("icon_sorrel");
  game.Tap("icon_sorrel");
  EXPECT_TRUE(game.IsShown("icon_sorrel/selected"));
  game.Tap("use");
  game.CheckScreen("profile_icons");
  game.Tap("frameTab");
  game.Tap("frame_tide");
  game.Tap("use");
  game.CheckScreen("profile_frames");
  game.Tap("titleTab");
  game.Tap("title_firebrand");
  game.Tap("use");
  game.CheckScreen("profile_titles");

  const auto expectWorn = [&] {
    EXPECT_EQ(PictureOf(game, "header/avatar/icon"), "portraits/sorrel");
    EXPECT_EQ(PictureOf(game, "header/avatar/frame"), "decorations/frame_tide");
    EXPECT_EQ(PictureOf(game, "header/ribbon"), "decorations/ribbon_red");
  };
  expectWorn();
  // Choosing a formation replaces the player's record with the back end's.
  game.Tap("back");
  game.Tap("home/team");
  expectWorn();

  game.RestartAndResume();
  expectWorn();
  game.Tap("home/profile");
  EXPECT_TRUE(game.IsShown("icon_sorrel/selected"));
  EXPECT_FALSE(game.IsShown("icon_pip/selected"));
}

// A screen that the local back end cannot serve says so once, and Back leaves every screen for the home.
TEST_P(Home, EveryScreenOfTheMenuLeadsBackHome) {
  // The shop's gem packages have no store to ask for their price.
  game.ExpectLog("Cannot get the product price");
  std::vector<std::string> opened;
  for (const std::string button :
       {"settings",  "header/player", "profile", "friends", "clan",         "chat",     "mail",   "shop",
        "lootBoxes", "randomStore",   "wheel",   "daily",   "achievements", "team",     "heroes", "bag",
        "craft",     "collection",    "arena",   "raid",    "clanBoss",     "adventure"}) {
    const std::string path = button.find('/') == std::string::npos ? "home/" + button : button;
    if (!game.CanTap(path)) continue;
    game.Tap(path);
    game.RunFrames(3);
    if (game.IsShown("messageDialog")) game.ConfirmError(GameServiceErrorCode::NOT_AVAILABLE);
    game.RunSeconds(1);
    EXPECT_FALSE(game.IsShown("messageDialog")) << button;
    // The daily gifts open as a dialog over the home, closed by its own button.
    EXPECT_EQ(game.IsShown("home"), button == "daily") << button;
    game.Tap(game.IsShown("back") ? "back" : "dailyRewards/close");
    EXPECT_TRUE(game.IsShown("home")) << button;
    opened.push_back(button);
  }
  EXPECT_THAT(opened, testing::IsSupersetOf({"settings", "header/player", "profile", "friends", "team", "heroes", "bag",
                                             "craft", "collection", "arena", "raid", "clanBoss", "adventure"}));
}

class HomeScreens : public PlayTest {};

TEST_F(HomeScreens, APickerFollowsLateUnlocksAndFailsSilently) {
  auto unlock = std::make_shared<PlayerUnlockIcon>();
  unlock->playerId = Player::CurrentPlayerId();
  unlock->dataId = "icon_pyrrhax";
  UnlockIconListResult unlocks;
  unlocks.list = {unlock};
  game.Script().Answer("GetUnlockIconList", unlocks);
  game.Script().Fail("SetPlayerIcon", "ERROR_UNKNOW");
  game.Tap("home/profile");
  game.Tap("icon_pyrrhax");
  EXPECT_FALSE(game.IsShown("icon_pyrrhax/lock"));
  EXPECT_EQ(game.Script().CountCalls("GetUnlockIconList"), 1);

  game.Tap("use");
  EXPECT_EQ(game.Script().CountCalls("SetPlayerIcon"), 1);
  EXPECT_FALSE(game.IsShown("messageDialog"));
  EXPECT_EQ(PictureOf(game, "header/avatar/icon"), "portraits/pip");
}

TEST_F(HomeScreens, VolumesAreKept) {
  game.Tap("settings");
  game.Tap("music/level");
  game.Tap("effects/switch");
  game.CheckScreen("settings");

  game.RestartAndResume();
  EXPECT_NEAR(AudioManager::Singleton().GetVolumeLevel("BGM"), 0.5, 0.02);
  EXPECT_EQ(AudioManager::Singleton().GetVolumeLevel("SFX"), 0);
  game.Tap("settings");
  EXPECT_EQ(game.TextOf("music/percent"), "50%");
}

TEST_F(HomeScreens, ScreensSeenBeforeALanguageChangeFollowIt) {
  const std::vector<std::vector<std::string>> routes = {
      {"home/adventure", "meadow", "meadow_1"}, {"home/arena"}, {"home/profile"}, {"home/team"}, {"home/friends"}};
  const auto visitAll = [&](const std::function<void(const std::string&)>& look) {
    for (const auto& route : routes) {
      for (const std::string& step : route) {
        game.Tap(step);
        look(step.substr(step.find('/') + 1));
      }
      for (size_t i = 0; i < route.size(); ++i) game.Tap("back");
      EXPECT_TRUE(game.IsShown("home"));
    }
  };
  visitAll([](const std::string&) {});
  game.Tap("settings");
  game.Tap("chinese");
  game.CheckScreen("settings_chinese");
  game.Tap("back");
  game.CheckScreen("home_chinese");

  visitAll([&](const std::string& name) {
    for (const char* english : {"Turnip Lane", "Bronze", "Pip Acorncap"}) {
      EXPECT_THAT(game.TextsOf(), testing::Not(Contains(english))) << name;
    }
    game.CheckScreen(name + "_chinese");
  });
}

}  // namespace
}  // namespace vornic
