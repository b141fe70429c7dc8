/*
 * Tests how the game starts, from the parsing of its options to whole runs of the built program.
 * The parser and the data folder are tried inside this process. The other tests start the game
 * through a shell, with dummy video and audio drivers and a time limit, and send its error output
 * to a file in a temporary folder. That file and the exit status are what those tests judge, so a
 * refused start has to show as status 1 and one line of text.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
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
  // Both streams are emptied first, so that a test sees only what the latest call wrote. The
  // program's name goes in front because the parser takes its words as main does. `words` is a
  // copy: the insertion leaves the caller's list alone, which still needs its first word as the
  // option's name.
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

  // The last argument lets setenv replace a value that the machine already has, so the expected
  // folder does not depend on who runs the test.
  setenv("XDG_DATA_HOME", "/somewhere", 1);
  EXPECT_EQ(Parse({}).dataFolder, "/somewhere/vornic");
  setenv("XDG_DATA_HOME", "", 1);
  setenv("HOME", "/home/wren", 1);
  EXPECT_EQ(Parse({}).dataFolder, "/home/wren/.local/share/vornic");
}

TEST_F(CommandLine, ABadOptionGetsOneLineThatNamesIt) {
  // The first word of each case is the option that the error line has to name.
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
    // MatchesRegex compares the whole text, and `[^\n]*` cannot cross a line end, so a second line
    // would fail. For `--window 0x0` the text must begin with "vornic: ", hold "--window" and end
    // at its only newline.
    EXPECT_THAT(errors.str(), testing::MatchesRegex("vornic: [^\n]*" + std::string(words[0]) + "[^\n]*\n"));
  }
  EXPECT_EQ(Parse({"--help"}).exitCode, 0);
  EXPECT_THAT(out.str(), testing::HasSubstr("--data-dir DIR"));
}

TEST(DataFolder, IsOwnerOnlyAndHeldByOneCopyAtATime) {
  const TempFolder home;
  // Neither `share` nor `vornic` has been made here, so the constructor has to create the folders
  // itself.
  const std::string path = home.Path("share/vornic/");
  {
    // The inner block ends the life of `first`, which gives the folder up. Without the block,
    // `again` would be refused as `second` is.
    const DataFolder first(path);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_all);
    EXPECT_THAT([&] { DataFolder second(path); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("already running")));
  }
  EXPECT_NO_THROW(DataFolder again(path));
}

TEST(DataFolder, ASecondCopyOfTheGameSaysSoAndEnds) {
  const TempFolder home;
  // This process plays the first copy, so `first` has to live until the started game has ended.
  const DataFolder first(home.Path());
  // It ends before it opens a window; should it not, the dummy display and the time limit end it.
  const std::string command =
      fmt::format("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 {}/vornic --data-dir {} 2>{}",
                  BuildInfo::BuildDir(), home.Path(), home.Path("errors"));
  // The result is a wait status, not an exit code, so WIFEXITED has to hold before WEXITSTATUS
  // means anything. `timeout` passes on the game's own status, or gives 124 when the time runs
  // out, so a game that hangs fails the check for 1.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Files::Read(home.Path("errors")),
            "vornic: The game is already running on the data folder " + home.Path() + "\n");
}

/// The shipped game on a copy of its content that `damage` changes. Gives what it wrote to its error output, and
/// expects it to end with status 1.
std::string ErrorsOfAStartOn(const std::function<void(const std::string& content)>& damage) {
  // The damage is done to a copy, so the content in the source folder stays whole. The folder
  // lasts until the errors have been read.
  const TempFolder home;
  std::filesystem::copy(BuildInfo::SourceDir() + "/content", home.Path("content"),
                        std::filesystem::copy_options::recursive);
  damage(home.Path("content"));
  const std::string command =
      fmt::format("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 {}/vornic --data-dir {} --content {} 2>{}",
                  BuildInfo::BuildDir(), home.Path("data"), home.Path("content"), home.Path("errors"));
  const int status = std::system(command.c_str());
  // This is an EXPECT because a fatal ASSERT can stand only in a function that returns nothing.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
  return Files::Read(home.Path("errors")).value_or("");
}

TEST(ShippedGame, AFaultInAFileThatTheFirstScreenDoesNotUseStopsTheStartWithOneLine) {
  const std::string errors = ErrorsOfAStartOn([](const std::string& content) {
    // An element added after the end of the root element makes the XML malformed. The message has
    // to give the file and the line.
    const std::string chip = content + "/templates/cards/skill_chip.xml";
    Files::Write(chip, *Files::Read(chip) + "<Node/>");
  });
  EXPECT_THAT(errors, testing::MatchesRegex("vornic: [^\n]*templates/cards/skill_chip\\.xml:[0-9]+: [^\n]*\n"));
}

// Content that would hang the game, or leave a black window, ends the start with one line instead.
TEST(ShippedGame, HostileContentStopsTheStartWithOneLine) {
  using Damage = std::function<void(const std::string& content)>;
  // The file is deleted first because a link, pipe or folder cannot be made under a name that is
  // taken. `make` is captured by value, since the returned function runs long after the argument
  // is gone.
  const auto replaceBoxes = [](const std::function<void(const std::string& path)>& make) {
    return [make](const std::string& content) {
      Files::Delete(content + "/data/loot_boxes.json");
      make(content + "/data/loot_boxes.json");
    };
  };
  // Three cases share this fault: a link to a device that never ends, a pipe whose reader would
  // wait for a writer, and a folder.
  const std::string notRegular = "data/loot_boxes\\.json: this is no regular file that can be read";
  const std::pair<Damage, std::string> cases[] = {
      {[](const std::string& content) {
         const std::string boxes = content + "/data/loot_boxes.json";
         std::string text = *Files::Read(boxes);
         // 16 is the length of the text searched for. If the content no longer holds that text,
         // find gives npos and replace throws, so the case cannot pass unnoticed.
         text.replace(text.find("\"openAmount\": 10"), 16, "\"openAmount\": 2147483647");
         Files::Write(boxes, text);
       },
       "data/loot_boxes\\.json: [^\n]*openAmount: expected at most 100 draws, found 2147483647"},
      {[](const std::string& content) {
         Files::MakeFolder(content + "/templates/doubled");
         // Each file includes the next one twice, so t0 fully expanded would hold 2^24 = 16777216
         // copies of t24. The node limit has to stop this during the expansion.
         for (int level = 0; level < 24; ++level) {
           Files::Write(content + fmt::format("/templates/doubled/t{}.xml", level),
                        fmt::format("<Template><Node><Include template='doubled/t{0}'/>"
                                    "<Include template='doubled/t{0}'/></Node></Template>",
                                    level + 1));
         }
         Files::Write(content + "/templates/doubled/t24.xml", "<Template><Node/></Template>");
       },
       "templates/doubled/t[0-9]+\\.xml:[0-9]+: [^\n]*more than 50000 nodes"},
      {replaceBoxes([](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }), notRegular},
      {replaceBoxes([](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }), notRegular},
      {replaceBoxes([](const std::string& path) { std::filesystem::create_directory(path); }), notRegular},
  };
  for (const auto& [damage, fault] : cases) {
    EXPECT_THAT(ErrorsOfAStartOn(damage), testing::MatchesRegex("vornic: [^\n]*" + fault + "\n"));
  }
}

}  // namespace
}  // namespace vornic
