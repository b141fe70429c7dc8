#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/localization/game_text.h"
#include "localserver/docdb/key_value_file.h"
#include "localserver/storage.h"
#include "platform/core/files.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

using namespace std::chrono_literals;

/// A record test that does `act` in the checking process, once it has said which process that is.
class InTheCheck : public KeyValueFile::RecordTest {
 public:
  InTheCheck(std::string pidFile, std::function<void()> act) : pidFile(std::move(pidFile)), act(std::move(act)) {}

  bool IsSound(std::string_view, std::string_view, std::string_view, const KeyValueFile::Records&) override {
    Files::Write(pidFile, std::to_string(getpid()));
    act();
    return true;
  }
  bool AreSoundTogether(const KeyValueFile::Records&) override { return true; }

 private:
  std::string pidFile;
  std::function<void()> act;
};

class TheCheck : public testing::Test {
 protected:
  TheCheck() {
    KeyValueFile file(path, 1);
    file.Begin();
    file.Put(file.OpenMap("notes"), "key", "value");
    file.Commit();
  }

  KeyValueFile::MakeRecordTest Doing(std::function<void()> act) const {
    return [this, act] { return std::make_unique<InTheCheck>(pidFile, act); };
  }

  /// The checking process, once it has begun to test records.
  pid_t Checker() const {
    for (int wait = 0; wait < 1000; ++wait) {
      if (const auto pid = Files::Read(pidFile); pid && !pid->empty()) return std::stoi(*pid);
      std::this_thread::sleep_for(10ms);
    }
    throw std::runtime_error("the check never began");
  }

  TempFolder folder;
  std::string path = folder.Path("save");
  std::string pidFile = folder.Path("checker");
};

// As Ctrl-Z, a debugger or a sleeping laptop stops it: a sound save is opened once the game goes on.
TEST_F(TheCheck, APauseLongerThanItsTimeIsNoDamage) {
  std::thread resume([&] {
    const pid_t checker = Checker();
    std::this_thread::sleep_for(2500ms);
    kill(checker, SIGCONT);
  });
  EXPECT_NO_THROW(KeyValueFile(path, 2, Doing([] { raise(SIGSTOP); }), 1));
  resume.join();
}

TEST_F(TheCheck, ThatRunsOutOfTimeSaysSoAndLeavesTheFile) {
  const std::string before = *Files::Read(path);
  const auto work = [] {
    for (const std::clock_t start = std::clock(); std::clock() - start < 5 * CLOCKS_PER_SEC;) {
    }
  };
  try {
    KeyValueFile file(path, 2, Doing(work), 1);
    ADD_FAILURE() << "The check did not run out of time";
  } catch (const StorageError& error) {
    EXPECT_EQ(error.Why(), StorageError::Cause::TooSlow);
    EXPECT_STREQ(error.TextKey(), GameText::SAVE_TOO_SLOW);
    EXPECT_THAT(error.what(), testing::HasSubstr("took too long"));
  }
  EXPECT_EQ(*Files::Read(path), before);
}

// Else a killed game leaves its checking child behind, and the next start finds the save in use.
TEST_F(TheCheck, DiesWithTheGameAndHoldsNoLockOfItsOwn) {
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    try {
      KeyValueFile file(path, 2, Doing([] {
                          for (;;) pause();
                        }));
    } catch (...) {
    }
    _exit(0);
  }
  const pid_t checker = Checker();
  // It may read the save through descriptors of its own, but not through the game's, which holds the lock.
  for (const auto& descriptor : std::filesystem::directory_iterator("/proc/" + std::to_string(checker) + "/fd")) {
    std::error_code ignored;
    if (std::filesystem::read_symlink(descriptor, ignored) != path) continue;
    const auto about =
        Files::Read("/proc/" + std::to_string(checker) + "/fdinfo/" + descriptor.path().filename().string());
    EXPECT_THAT(about.value_or(""), testing::Not(testing::HasSubstr("lock:"))) << "The game's lock of the save is kept";
  }
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  // Gone, or a zombie that nobody holds a lock for.
  const auto isRunning = [&] {
    const auto status = Files::Read("/proc/" + std::to_string(checker) + "/stat");
    return status && status->find(") Z ") == std::string::npos;
  };
  for (int wait = 0; wait < 500 && isRunning(); ++wait) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(isRunning());
  if (isRunning()) kill(checker, SIGKILL);
  EXPECT_NO_THROW(KeyValueFile(path, 2));
}

#ifdef __SANITIZE_ADDRESS__
// A fault of the game's own code in the check is not a damaged file: its report is seen, and it ends the game.
TEST_F(TheCheck, ASanitizersReportInItIsSeenAndEndsTheGame) {
  const auto overrun = [] {
    std::vector<char> bytes(4);
    volatile char* at = bytes.data();
    at[bytes.size() + 8] = 1;
  };
  EXPECT_DEATH(KeyValueFile(path, 2, Doing(overrun)), "heap-buffer-overflow(.|\n)*made a sanitizer's report");
}
#endif

}  // namespace
}  // namespace vornic
