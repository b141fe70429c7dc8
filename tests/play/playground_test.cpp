/*
 * Plays the playground scene by pointer and reads the outcome from the scene's nodes. On a phone
 * and on a desktop it moves the figure, turns and zooms the camera, and edits the layout of the
 * controls over a restart; on a desktop it also captures the figure's icon to a file. PlaygroundOn
 * prepares the game for all of this.
 */
#include <gtest/gtest.h>

#include "main/game_types.h"
#include "platform/animation/animator.h"
#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/game_time.h"
#include "platform/render/pixel_image.h"
#include "platform/ui/canvas.h"
#include "presentation/input/follow_camera.h"
#include "support/game_driver.h"

namespace vornic {
namespace {

const Vector2 kOpenGround{700, 400};

// The device kind is set before the scene starts. The hook copies phone because it runs after this
// function has returned.
GameSetup PlaygroundOn(bool phone) {
  return {.scene = "playground", .beforeStart = [phone] {
            RegisterGameTypes();
            Device::SetPhone(phone);
          }};
}

using PlaygroundOnDevice = testing::TestWithParam<bool>;
INSTANTIATE_TEST_SUITE_P(, PlaygroundOnDevice, testing::Bool(),
                         [](const auto& device) { return device.param ? "Phone" : "Desktop"; });

TEST_P(PlaygroundOnDevice, ControlsMoveTheFigureAndGesturesMoveTheCamera) {
  GameDriver game(PlaygroundOn(GetParam()));
  const auto& camera = game.Get<FollowCamera>("camera");
  const Node& hero = game.Find("hero");

  // Far out over the swipe area, which must leave this pointer alone.
  game.Drag("joystick", {400, 0});
  const Vector3 stoppedAt = hero.Position();
  EXPECT_GT(stoppedAt.x, 0.2F);
  EXPECT_EQ(camera.yRotation, 0);
  game.Tap("attack");
  EXPECT_EQ(game.Get<Animator>("hero").StateName(), "Attack");

  game.DragAt(kOpenGround, kOpenGround + Vector2(120, -20));
  // A lifted finger's last movement counts for one frame more.
  EXPECT_NEAR(camera.yRotation, GetParam() ? 70 : 60, 0.1);
  EXPECT_GT(camera.xRotation, 30);

  if (GetParam()) {
    game.Pinch(kOpenGround, 100, 200);
  } else {
    game.DragAt(kOpenGround, kOpenGround + Vector2(40, 30), 1);
  }
  game.RunSeconds(1);
  EXPECT_LT(camera.zoomDistance, 8);
  // Measured in the scene and not just read from the field: the camera stands zoomDistance away
  // from a point 0.8 above the figure's place.
  EXPECT_NEAR(glm::distance(camera.GetNode().Position(), stoppedAt + Vector3(0, 0.8F, 0)), camera.zoomDistance, 0.01);
  EXPECT_EQ(hero.Position(), stoppedAt);
}

TEST_P(PlaygroundOnDevice, SavedLayoutSurvivesARestartAndADiscardedOneDoesNot) {
  GameDriver game(PlaygroundOn(GetParam()));
  const std::string device = GetParam() ? "_phone" : "";
  game.CheckScreen("playground" + device);
  const Vector3 joystickAt = game.Find("joystick").Position();
  const Vector3 attackAt = game.Find("attack").Position();

  game.Tap("edit");
  game.Drag("attack", {-90, 120});
  game.Tap("size");
  game.Tap("opacity");
  game.CheckScreen("playground_editing" + device);
  game.Tap("save");
  game.Tap("edit");
  game.Drag("joystick", {90, 0});
  game.Tap("discard");
  // Discarding must put the joystick back at once; the same position is checked again after the
  // restart.
  EXPECT_EQ(game.Find("joystick").Position(), joystickAt);

  game.Restart();
  game.Tap("attack");
  EXPECT_EQ(game.Find("joystick").Position(), joystickAt);
  EXPECT_NEAR(glm::distance(game.Find("attack").Position(), attackAt + Vector3(-90, 120, 0)), 0, 0.01);
  // One tap each on size and opacity led to these values, which are saved along with the position.
  EXPECT_NEAR(game.Find("attack").LocalScale().x, 1.05, 0.01);
  EXPECT_NEAR(game.Get<CanvasGroup>("attack").Alpha(), 0.65, 0.01);
}

TEST(Playground, IconHasATransparentBackgroundEvenAfterAnInterruptedCapture) {
  GameDriver game(PlaygroundOn(false));
  game.Resize(640, 360);
  const std::string path = game.DataFolder() + "/icons/hero_1.png";
  // An 8 by 8 leftover under a working name of the capture stands for one that broke off. The new
  // capture must succeed in spite of it and clear it away.
  PixelImage(8, 8).SavePng(path + ".blk");

  game.Tap("capture");
  game.WaitFor("screen");

  const PixelImage icon = PixelImage::FromPng(Files::Read(path).value()).value();
  // The middle of a 640 by 360 picture falls on the figure, while 88, 88 falls beside it.
  EXPECT_EQ(icon.At(320, 180).a, 1);
  EXPECT_EQ(icon.At(88, 88).a, 0);
  EXPECT_FALSE(Files::Exists(path + ".blk") || Files::Exists(path + ".wht"));
  EXPECT_TRUE(game.IsShown("meadow"));
  EXPECT_EQ(GameTime::TimeScale(), 1);
}

}  // namespace
}  // namespace vornic
