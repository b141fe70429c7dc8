#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace vornic {
namespace {

TEST(Window, PacesFramesAtSixtyASecondUntilASignalComes) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlWindow window("Vornic", 640, 360);
  ASSERT_TRUE(window.PumpEvents());

  constexpr int kFrames = 30;
  const auto begun = std::chrono::steady_clock::now();
  float counted = 0;
  for (int frame = 0; frame < kFrames; ++frame) counted += window.WaitForFrame();
  const std::chrono::duration<float> spent = std::chrono::steady_clock::now() - begun;
  EXPECT_GE(spent.count(), (kFrames - 1) / 60.0F);
  EXPECT_GE(counted, (kFrames - 1) / 60.0F);

  std::raise(SIGTERM);
  EXPECT_FALSE(window.PumpEvents());
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace vornic
