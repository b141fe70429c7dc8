#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "service/game_service_error_code.h"
#include "support/game/play_test.h"

namespace vornic {

/// A new guest at the title screen, who has chosen the language there. Each test opens a part of the game, and checks
/// each screen at every size. Derive a suite from it, write `TEST_P`s, and add `VORNIC_IN_BOTH_LANGUAGES(Suite)`.
class ScreenTour : public testing::TestWithParam<std::string> {
 protected:
  ScreenTour() {
    if (Chinese()) game.Tap("languageTabs/chinese");
  }

  static bool Chinese() { return GetParam() == "Chinese"; }

  void Check(const std::string& screen) { game.CheckScreen("screens/" + screen + (Chinese() ? "_chinese" : "")); }

  /// Taps the path and checks what it opens.
  void Open(const std::string& path, const std::string& screen) {
    game.Tap(path);
    game.RunSeconds(0.6F);
    Check(screen);
  }

  /// Opens the screens of the home menu, each with the tabs that it has, and goes back home after each.
  void OpenFromHome(const std::string& button, const std::vector<std::string>& tabs = {}) {
    game.Tap("home/" + button);
    game.RunSeconds(0.6F);
    Check(button);
    for (const std::string& tab : tabs) Open(tab, button + "_" + tab);
    game.Tap("back");
    game.WaitFor("home");
  }

  /// Opens a screen that needs the online service: on the device it says once that it is not available, and then shows
  /// why it is empty. The daily gifts open as a dialog over the home, with a close button of their own.
  void OpenOnlineScreen(const std::string& button) {
    game.Tap("home/" + button);
    game.RunFrames(3);
    if (game.IsShown("messageDialog")) game.ConfirmError(GameServiceErrorCode::NOT_AVAILABLE);
    game.RunSeconds(0.6F);
    Check(button);
    game.Tap(game.IsShown("back") ? "back" : "dailyRewards/close");
    game.WaitFor("home");
  }

  Game game;
};

#define VORNIC_IN_BOTH_LANGUAGES(Suite) \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values("English", "Chinese"), [](const auto& info) { return info.param; })

}  // namespace vornic
