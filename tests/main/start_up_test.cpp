#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "main/command_line.h"
#include "main/data_folder.h"
#include "platform/core/build_info.h"
#include "platform/core/files.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

class CommandLine : public testing::Test {
 protected:
  Options Parse(std::vector<const char*> words) {
    out.str("");
    errors.str("");
    words.insert(words.begin(), "vornic");
    return ParseCommandLine(static_cast<int>(words.size()), words.data(), out, errors);
  }

  std::ostringstream out, errors;
};

TEST_F(CommandLine, PathsAreResolvedBeforeTheWorkingDirectoryChanges) {
  const Options options = Parse({"--data-dir", "saves", "--window", "2400x1080"});
  EXPECT_FALSE(options.exitCode);
  EXPECT_EQ(options.dataFolder, std::filesystem::current_path() / "saves");
  EXPECT_EQ(std::pair(options.windowWidth, options.windowHeight), std::pair(2400, 1080));

  setenv("XDG_DATA_HOME", "/somewhere", 1);
  EXPECT_EQ(Parse({}).dataFolder, "/somewhere/vornic");
  setenv("XDG_DATA_HOME", "", 1);
  setenv("HOME", "/home/wren", 1);
  EXPECT_EQ(Parse({}).dataFolder, "/home/wren/.local/share/vornic");
}

TEST_F(CommandLine, ABadOptionGetsOneLineThatNamesIt) {
  const std::vector<const char*> cases[] = {{"--speed"},
                                            {"--window", "800"},
                                            {"--window", "0x0"},
                                            {"--scene"},
                                            {"--backend", "paper"},
                                            {"--service-url", "http://127.0.0.1"},
                                            {"--window", "axb"},
                                            {"--content", "/no/such/folder"}};
  for (const auto& words : cases) {
    EXPECT_EQ(Parse(words).exitCode, 2);
    EXPECT_THAT(errors.str(), testing::MatchesRegex("vornic: [^\n]*" + std::string(words[0]) + "[^\n]*\n"));
  }
  EXPECT_EQ(Parse({"--help"}).exitCode, 0);
  EXPECT_THAT(out.str(), testing::HasSubstr("--data-dir DIR"));
}

TEST(DataFolder, IsOwnerOnlyAndHeldByOneCopyAtATime) {
  const TempFolder home;
  const std::string path = home.Path("share/vornic/");
  {
    const DataFolder first(path);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_all);
    EXPECT_THAT([&] { DataFolder second(path); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("already running")));
  }
  EXPECT_NO_THROW(DataFolder again(path));
}

TEST(DataFolder, ASecondCopyOfTheGameSaysSoAndEnds) {
  const TempFolder home;
  const DataFolder first(home.Path());
  // It ends before it opens a window; should it not, the dummy display and the time limit end it.
  const std::string command =
      fmt::format("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 {}/vornic --data-dir {} 2>{}",
                  BuildInfo::BuildDir(), home.Path(), home.Path("errors"));
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Files::Read(home.Path("errors")),
            "vornic: The game is already running on the data folder " + home.Path() + "\n");
}

TEST(ShippedGame, AFaultInAFileThatTheFirstScreenDoesNotUseStopsTheStartWithOneLine) {
  const TempFolder home;
  std::filesystem::copy(BuildInfo::SourceDir() + "/content", home.Path("content"),
                        std::filesystem::copy_options::recursive);
  const std::string chip = home.Path("content/templates/cards/skill_chip.xml");
  Files::Write(chip, *Files::Read(chip) + "<Node/>");
  const std::string command =
      fmt::format("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 {}/vornic --data-dir {} --content {} 2>{}",
                  BuildInfo::BuildDir(), home.Path("data"), home.Path("content"), home.Path("errors"));
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_THAT(Files::Read(home.Path("errors")).value_or(""),
              testing::MatchesRegex("vornic: [^\n]*templates/cards/skill_chip\\.xml:[0-9]+: [^\n]*\n"));
}

}  // namespace
}  // namespace vornic
