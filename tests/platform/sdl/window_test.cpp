/*
 * Checks that a window paces its frames and that a termination signal ends the game, whether its
 * loop still asks for events or hangs. The second case needs a process of its own, because there
 * the signal really kills.
 */
#include "platform/sdl/window.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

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
  // Thirty waits need to span only 29 intervals, about 0.48 seconds, as the first may return at
  // once. There is no upper bound, since a busy machine may take longer.
  EXPECT_GE(spent.count(), (kFrames - 1) / 60.0F);
  EXPECT_GE(counted, (kFrames - 1) / 60.0F);

  // The signal is handled before raise returns, so the very next PumpEvents must report it. The
  // default handling is restored below for the tests that follow.
  std::raise(SIGTERM);
  EXPECT_FALSE(window.PumpEvents());
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  unsetenv("SDL_VIDEODRIVER");
}

TEST(Window, ASignalEndsAGameWhoseFrameNeverEnds) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const SdlWindow window("Vornic", 640, 360);
    // Tells the parent that the window exists, so that the signal cannot come before it.
    if (write(ready[1], "x", 1) != 1) _exit(EXIT_FAILURE);
    // A frame that hangs, or a start that takes long: the loop never gets to look for the signal.
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  // With its own writing end closed, the parent reads an end of file if the child dies early,
  // instead of waiting forever.
  close(ready[1]);
  char mark = 0;
  ASSERT_EQ(read(ready[0], &mark, 1), 1);
  close(ready[0]);
  kill(game, SIGTERM);

  const auto sent = std::chrono::steady_clock::now();
  int status = 0;
  while (waitpid(game, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() - sent < std::chrono::seconds(30)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // After the 30 seconds status is still 0, which does not count as ended by a signal. The child
  // is then killed and waited for, so that it does not outlive the test.
  if (!WIFSIGNALED(status)) {
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
    FAIL() << "The game went on after SIGTERM";
  }
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
}  // namespace vornic
