#include "platform/content/apart_check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/files.h"

namespace vornic {
namespace {

/// Whether the process is gone, or no more than a corpse that nobody has reaped yet.
bool HasEnded(pid_t process) {
  const auto stat = Files::Read("/proc/" + std::to_string(process) + "/stat");
  if (!stat) return true;
  const size_t name = stat->rfind(')');
  return name == std::string::npos || stat->substr(name + 2, 1) == "Z";
}

TEST(ApartCheck, EndsWithAGameThatASignalEnded) {
  int told[2];
  ASSERT_EQ(pipe(told), 0);
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    close(told[0]);
    // The check never ends, as a slow one would not before the game is gone.
    const ApartCheck check([&told] {
      const pid_t self = getpid();
      if (write(told[1], &self, sizeof self) != sizeof self) _exit(EXIT_FAILURE);
      for (;;) pause();
    });
    for (;;) pause();
  }
  close(told[1]);
  pid_t checker = 0;
  ASSERT_EQ(read(told[0], &checker, sizeof checker), static_cast<ssize_t>(sizeof checker));
  close(told[0]);
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);

  const auto killed = std::chrono::steady_clock::now();
  while (!HasEnded(checker) && std::chrono::steady_clock::now() - killed < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!HasEnded(checker)) {
    kill(checker, SIGKILL);
    FAIL() << "The check went on after the game was gone";
  }
}

}  // namespace
}  // namespace vornic
