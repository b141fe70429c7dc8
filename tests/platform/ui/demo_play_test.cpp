/*
 * Plays the demo content through GameDriver as a player would, then turns to the driver itself and
 * checks what it reports when a tap or a log message goes wrong. Demo() names the scene and its
 * content folder, and each test builds its own driver from it, so each begins with a fresh game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "platform/core/build_info.h"
#include "platform/core/device.h"
#include "platform/core/preferences.h"
#include "platform/ui/scroll_view.h"
#include "support/game_driver.h"

namespace vornic {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

GameSetup Demo() { return {"demo", BuildInfo::SourceDir() + "/tests/content/widgets"}; }

TEST(Demo, CanBePlayedThrough) {
  GameDriver game(Demo());
  const Vector3 headAtFirst = game.Find("figure/head").Position();
  game.CheckScreen("demo");
  EXPECT_NE(game.Find("figure/head").Position(), headAtFirst);

  game.Tap("supplies/dawn_crown");
  game.WaitFor("dialog");
  game.CheckScreen("demo_dialog");
  game.Tap("dialog/close");
  EXPECT_FALSE(game.IsShown("dialog"));

  game.Tap("heroesTab");
  EXPECT_FALSE(game.IsShown("supplies"));
  game.Type("name", "");
  game.Type("name", "皮普 the <b>Bold");
  game.Screenshot("demo_typing");
  game.PressKey(KeyCode::Return);
  // The tag must come back as typed rather than be taken for markup, and the characters outside
  // ASCII must survive.
  EXPECT_EQ(game.TextOf("heroName"), "皮普 the <b>Bold");
}

TEST(Demo, DraggingAListScrollsItAndTapsNothing) {
  for (const bool phone : {false, true}) {
    GameDriver game(Demo());
    Device::SetPhone(phone);
    auto& list = game.Get<ScrollView>("supplies");
    game.Drag("ember_axe", {0, 60});
    const float released = list.Offset();
    EXPECT_GT(released, 40);
    EXPECT_FALSE(game.IsShown("dialog"));

    game.RunSeconds(0.5F);
    EXPECT_GT(list.Offset(), released) << "it glides on";
    game.Wheel("supplies", 50);
    EXPECT_EQ(list.VerticalNormalizedPosition(), 1);
  }
}

TEST(GameDriver, SaysWhyATapFails) {
  GameDriver game(Demo());
  const auto failsWith = [&](const char* path, auto message) {
    EXPECT_THAT([&] { game.Tap(path); }, ThrowsMessage<PlayFailure>(message)) << path;
  };
  failsWith("evolve", HasSubstr("is disabled"));
  failsWith("dialog/yes", AllOf(HasSubstr("is not shown"), HasSubstr("demo/sell")));
  // Opens the dialog that then covers sell. The dialog/yes case has to come before this tap, while
  // the dialog is still closed.
  game.Tap("timber");
  failsWith("sell", HasSubstr("is covered by demo/dialog"));
}

TEST(GameDriver, FailsOnAWarningThatWasNotExpected) {
  // The macro accepts exactly one non-fatal failure with this text, so a second one for the
  // foreseen warning would break the test. The driver lives inside the block, so whatever its
  // destructor reports is caught too.
  EXPECT_NONFATAL_FAILURE(
      {
        GameDriver game(Demo());
        game.ExpectLog("foreseen");
        Log::Warning("a foreseen one");
        Log::Warning("a surprise");
      },
      "a surprise");
}

TEST(GameDriver, RestartKeepsOnlyTheDataFolder) {
  GameDriver game(Demo());
  Preferences::SetInt("kept", 7);
  game.Tap("timber");
  game.Restart();
  EXPECT_EQ(Preferences::GetInt("kept"), 7);
  EXPECT_FALSE(game.IsShown("dialog"));
}

}  // namespace
}  // namespace vornic
