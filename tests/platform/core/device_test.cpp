/*
 * Most of these tests check what the game keeps on disk between runs, the preferences and the
 * device identifier, and how it copes with damage, a lack of room, odd kinds of file and sudden
 * death. The fixture gives each test a folder of its own and gathers the log lines, so that
 * warnings can be counted. `Restart` plays the next run: what was in memory is dropped, and later
 * reads have to come from the files. The last tests need no files and check the clock, random
 * numbers and UTF-8 text.
 */
#include "platform/core/device.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/content/value.h"
#include "platform/core/files.h"
#include "platform/core/json_nesting.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/reset.h"
#include "platform/core/utf8.h"
#include "platform/core/wall_clock.h"
#include "support/kill_at_write.h"
#include "support/mutations.h"
#include "support/own_disk.h"
#include "support/read_only.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A file-size limit makes every write past it fail as a full disk does, without a disk of that size.
void OnAFullDisk(const std::function<void()>& body) {
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // The soft limit drops to 10 bytes. The hard limit stays as it was, because a process without
  // privileges could not raise it again afterwards.
  const rlimit full{10, usual.rlim_max};
  // By default this signal ends the process; ignored, it lets the write fail with an error that
  // the code under test can handle.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  body();
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);
}

class DeviceState : public testing::Test {
 protected:
  DeviceState() {
    Restart();
    before = Log::Redirect([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
  }

  // The listener holds `this` and appends to `logged`, so the earlier one is put back before the
  // members are gone.
  ~DeviceState() override {
    Log::Redirect(before);
    ResetGlobalState();
  }

  // Files are left alone, and so is the log listener: warnings given after a restart still arrive
  // in `logged`.
  void Restart() {
    ResetGlobalState();
    Device::SetDataFolder(folder.Path());
  }

  // `file` is built from `folder`, so `folder` has to be declared first.
  TempFolder folder;
  const std::string file = folder.Path("preferences.json");
  Log::Listener before;
  std::vector<std::string> logged;
};

TEST_F(DeviceState, PreferencesAndTheIdentifierSurviveARestartInOwnerOnlyFiles) {
  const std::string identifier = Device::Identifier();
  // The values are chosen to be hard to keep: the smallest `int`, a float without a fraction, one
  // that binary cannot hold exactly, and text with a line break and a quote that JSON has to
  // escape.
  Preferences::SetInt("count", INT_MIN);
  Preferences::SetFloat("whole", 1);
  Preferences::SetFloat("tenth", 0.1F);
  Preferences::SetString("name", "勇者\n\"");
  Preferences::SetInt("gone", 1);
  Preferences::DeleteKey("gone");
  Preferences::Save();
  Restart();

  EXPECT_THAT(identifier, testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
  EXPECT_EQ(Device::Identifier(), identifier);
  EXPECT_EQ(Preferences::GetInt("count"), INT_MIN);
  EXPECT_EQ(Preferences::GetFloat("whole"), 1.0F);
  EXPECT_EQ(Preferences::GetFloat("tenth"), 0.1F);
  EXPECT_EQ(Preferences::GetString("name"), "勇者\n\"");
  // The key holds text, so asking for a number gives the fallback.
  EXPECT_EQ(Preferences::GetInt("name", 7), 7);
  EXPECT_FALSE(Preferences::HasKey("gone"));
  for (const std::string& path : {file, folder.Path("device-id")}) {
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask drops the bits for the kind of file; 0600 lets the owner read and write and gives
    // others nothing.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
  }
}

TEST_F(DeviceState, SavingUnchangedPreferencesWritesNothing) {
  Preferences::SetFloat("zoom", 0.3F);
  Preferences::Save();
  // The deleted file serves as a detector: a save that wrote anything would bring it back.
  Files::Delete(file);
  Preferences::SetFloat("zoom", 0.3F);
  Preferences::Save();
  EXPECT_FALSE(Files::Exists(file));
}

TEST_F(DeviceState, DamagedPreferencesAreSetAsideWithAWarning) {
  // Preferences nest no deeper than any other JSON the game reads: at the limit they are kept, past it set aside.
  const auto nested = [](size_t depth) {
    // The object itself is one level, so the brackets add `depth - 1`: a depth of 3 gives `"deep":
    // [[]]`. The depth has to be at least 2, or `deep` would have no value.
    return "{\"count\": 3, \"deep\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  EXPECT_NO_THROW(Value::ParseJson(nested(kDeepestJsonNesting)));
  EXPECT_THROW(Value::ParseJson(nested(kDeepestJsonNesting + 1)), ContentError);
  Files::Write(file, nested(kDeepestJsonNesting));
  EXPECT_EQ(Preferences::GetInt("count", 1), 3);

  for (const std::string& damaged : {std::string("{\"count\": 3"), nested(kDeepestJsonNesting + 1), nested(100'000)}) {
    logged.clear();
    Files::Write(file, damaged);
    Restart();
    EXPECT_EQ(Preferences::GetInt("count", 1), 1);
    // Compared with `==` inside `EXPECT_TRUE`, so that a failure does not print some 200,000
    // brackets.
    EXPECT_TRUE(Files::Read(file + ".damaged") == damaged);
    EXPECT_THAT(logged, ElementsAre(HasSubstr("set aside")));
    // What is left is written as ever.
    Preferences::SetInt("count", 4);
    Preferences::Save();
    Restart();
    EXPECT_EQ(Preferences::GetInt("count"), 4);
    // With the name free again, the next damaged text is set aside under it too, rather than under
    // a numbered one.
    Files::Delete(file + ".damaged");
  }
}

TEST_F(DeviceState, AFailedSaveWarnsOnceAndTheNextSaveWritesIt) {
  Device::SetDataFolder(folder.Path("missing"));
  Preferences::SetInt("count", 3);
  Preferences::Save();
  // Nothing has changed since the failed save, so this one adds no second warning.
  Preferences::Save();
  EXPECT_EQ(Preferences::GetInt("count"), 3);
  EXPECT_THAT(logged, ElementsAre(HasSubstr("Cannot write")));

  Files::MakeFolder(folder.Path("missing"));
  // No value is set in between: the failed save must have left the change pending, or this call
  // would find nothing to write.
  Preferences::Save();
  EXPECT_EQ(logged.size(), 1);
  Restart();
  // `Restart` has gone back to the outer folder, while the file was written to this one.
  Device::SetDataFolder(folder.Path("missing"));
  EXPECT_EQ(Preferences::GetInt("count"), 3);
}

TEST_F(DeviceState, ALoginSavedOnAFullDiskIsWrittenOnceThereIsRoom) {
  Preferences::SetString("LOGIN_TOKEN", "old");
  Preferences::Save();
  // A hundred characters cannot fit under the limit of 10 bytes, so the save is certain to fail.
  const std::string token(100, 'x');
  OnAFullDisk([&] {
    Preferences::SetString("LOGIN_TOKEN", token);
    Preferences::Save();
  });
  EXPECT_THAT(logged, ElementsAre(HasSubstr("Cannot write")));
  Preferences::Save();
  Restart();
  EXPECT_EQ(Preferences::GetString("LOGIN_TOKEN"), token);
}

TEST_F(DeviceState, DraftsOfKilledWritesAreRemovedAtTheNextStart) {
  // A draft bears the file's name, "draft" and six letters or digits; nothing else beside it is touched.
  const std::vector<std::string> kept = {"preferences.json.damaged",       "preferences.json.backup",
                                         "preferences.json.draft-a1B2c3d", "preferences.jsondraft-A1b2C3",
                                         "device-id.draft-a1B2c3",         "draft-a1B2c3"};
  for (const std::string& name : kept) folder.Write(name, "{}");
  folder.Write("preferences.json.draft-Qx81zP", "{\"cou");
  // The folder's name fits the pattern of a draft exactly, yet it has to stay, with what is
  // inside.
  Files::MakeFolder(folder.Path("preferences.json.draft-Folder/inside"));
  Restart();
  // There is no file of preferences yet, and the half-written draft must not be taken for one.
  EXPECT_EQ(Preferences::GetInt("count", 1), 1);
  EXPECT_FALSE(Files::Exists(folder.Path("preferences.json.draft-Qx81zP")));
  for (const std::string& name : kept) EXPECT_TRUE(Files::Exists(folder.Path(name))) << name;
  EXPECT_TRUE(Files::Exists(folder.Path("preferences.json.draft-Folder/inside")));

  // The real thing: a game killed at any moment while it saves, even before its first write is done.
  Preferences::SetString("LOGIN_TOKEN", std::string(100'000, 'z'));
  // A complete file has to exist before the first kill. From then on each kill should leave either
  // the old text or the new one, both 100,000 characters long.
  Preferences::Save();
  SeededRandom moments(Random::TickSeed());
  for (int round = 0; round < 10; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int count = 0;; ++count) {
        // The letter changes with each round, since a save of unchanged preferences would write
        // nothing and leave no moment to be killed in.
        Preferences::SetString("LOGIN_TOKEN", std::string(100'000, static_cast<char>('a' + count % 26)));
        Preferences::Save();
      }
    }
    usleep(moments.Next(1'000, 30'000));
    // This signal cannot be caught, so the child has no chance to tidy up. It must be waited for
    // before the restart, so that it no longer touches the folder.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    Restart();
    // A shorter text would mean that a half-written file had taken the place of the good one.
    EXPECT_EQ(Preferences::GetString("LOGIN_TOKEN").size(), 100'000);
    // Beside what was kept, the preferences file and the folder, no draft is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), std::ssize(kept) + 2);
  }
}

TEST_F(DeviceState, DamagedPreferencesAreReadOrSetAside) {
  Preferences::SetInt("count", 3);
  Preferences::SetFloat("zoom", 0.25F);
  Preferences::SetString("name", "勇者");
  Preferences::SetString("login", "{\"id\":\"a\"}");
  Preferences::Save();
  const std::string saved = *Files::Read(file);
  for (int seed = 0; seed < MutationCount(200); ++seed) {
    const CaseDeadline deadline(fmt::format("damaged preferences, seed {}", seed));
    const std::string damaged = Mutator(seed).Any(saved, file);
    Files::Write(file, damaged);
    Restart();
    // Each key is read as all three types, whatever it holds. The answers do not matter, only that
    // no read throws, crashes or hangs.
    for (const char* key : {"count", "zoom", "name", "login", ""}) {
      Preferences::GetInt(key);
      Preferences::GetFloat(key);
      Preferences::GetString(key);
    }
    // However the file was damaged, the game must be able to save again and read it back.
    Preferences::SetInt("count", 4);
    Preferences::Save();
    Restart();
    EXPECT_EQ(Preferences::GetInt("count"), 4) << damaged;
    Files::Delete(file + ".damaged");
  }
}

TEST_F(DeviceState, AFullDiskOrAReadOnlyFolderKeepsTheSavedPreferences) {
  Preferences::SetString("name", "Ann");
  Preferences::Save();
  const auto saved = Files::Read(file);

  OnAFullDisk([] {
    Preferences::SetString("name", std::string(100, 'x'));
    Preferences::Save();
  });
  EXPECT_EQ(Files::Read(file), saved);
  EXPECT_THAT(logged, ElementsAre(HasSubstr("Cannot write")));

  EXPECT_TRUE(InReadOnlyFolder(folder.Path(), [&] {
    // The long name from the full disk is still pending in memory; the restart drops it, so that
    // `Ann` can only come from the file.
    Restart();
    EXPECT_EQ(Preferences::GetString("name"), "Ann");
    Preferences::SetString("name", "Bob");
    Preferences::Save();
    // The new name holds for this run even though it could not be written.
    EXPECT_EQ(Preferences::GetString("name"), "Bob");
    // A device seen for the first time in such a folder has no identifier, for none can be kept.
    EXPECT_THROW(Device::Identifier(), std::system_error);
  }));
  EXPECT_EQ(Files::Read(file), saved);
  // No draft was left behind either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// A pipe would wait for a writer and a device give bytes without end; neither is ever read, nor a file larger than
// the game writes. Each is set aside, and the game goes on with a plain file of its own.
TEST_F(DeviceState, PlayerFilesThatAreNoPlainFileOrTooLargeAreSetAsideUnread) {
  // The text around the name takes 13 bytes: 10 before it and 3 after it, the line break included.
  // The file is thus exactly as large as allowed and is still read; the last case below adds one
  // byte.
  const std::string largest = "{\"name\": \"" + std::string(Files::kLargestPlayerFile - 13, 'x') + "\"}\n";
  ASSERT_EQ(largest.size(), Files::kLargestPlayerFile);
  folder.Write("preferences.json", largest);
  EXPECT_EQ(Preferences::GetString("name").size(), Files::kLargestPlayerFile - 13);

  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    // Whether the thing set aside must still be a link, which shows that the link was moved and
    // not what it points to.
    bool isLink;
  };
  const Case cases[] = {
      {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, false},
      {"a link to an endless device", [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); },
       true},
      {"a folder", [](const std::string& path) { Files::MakeFolder(path + "/inside"); }, false},
      {"100 MB",
       [](const std::string& path) {
         Files::Write(path, "{}");
         // The file is stretched without writing its contents, so the case costs neither time nor
         // room.
         std::filesystem::resize_file(path, 100 << 20);
       },
       false},
      {"one byte more than the largest", [&](const std::string& path) { Files::Write(path, largest + " "); }, false},
  };
  for (const Case& made : cases) {
    for (const std::string name : {"preferences.json", "device-id"}) {
      SCOPED_TRACE(std::string(made.name) + " as " + name);
      const CaseDeadline deadline(std::string(made.name) + " as " + name, 10);
      const std::string path = folder.Path(name);
      // Both files go, so that the one made next is the only odd one, and one warning is expected
      // whichever name it bears.
      Files::Delete(file);
      Files::Delete(folder.Path("device-id"));
      made.make(path);
      Restart();
      logged.clear();
      EXPECT_EQ(Preferences::GetString("name", "none"), "none");
      const std::string identifier = Device::Identifier();
      EXPECT_THAT(logged, ElementsAre(HasSubstr("set aside as " + path + ".damaged")));
      struct stat aside {};
      // `lstat` looks at the link itself, where `stat` would report the device behind it.
      ASSERT_EQ(lstat((path + ".damaged").c_str(), &aside), 0);
      EXPECT_EQ(S_ISLNK(aside.st_mode), made.isLink);

      Preferences::SetString("name", "Ann");
      Preferences::Save();
      Restart();
      EXPECT_EQ(Preferences::GetString("name"), "Ann");
      EXPECT_EQ(Device::Identifier(), identifier);
      // What was set aside may be a folder with contents. Removing it also frees the plain
      // `.damaged` name that the next case expects.
      std::filesystem::remove_all(path + ".damaged");
    }
  }
}

// A copy set aside may hold the login that the player needs back, so none is overwritten by a later one.
TEST_F(DeviceState, EarlierCopiesOfDamagedPreferencesAreKept) {
  for (int time = 1; time <= Files::kKeptAside + 2; ++time) {
    // The doubled brace is how `fmt` writes a single one. The closing brace is missing, which
    // makes the file damaged, and the number tells the copies apart.
    Files::Write(file, fmt::format("{{\"LOGIN_TOKEN\": \"{}\"", time));
    Restart();
    logged.clear();
    EXPECT_EQ(Preferences::GetString("LOGIN_TOKEN"), "");
    // The first `kKeptAside` files are set aside; the two after them find no free name and are
    // removed.
    EXPECT_THAT(logged, ElementsAre(HasSubstr(time > Files::kKeptAside ? "removed" : "set aside"))) << time;
    EXPECT_FALSE(Files::Exists(file));
  }
  for (int time = 1; time <= Files::kKeptAside; ++time) {
    // The first copy has no number and the second ends in `-2`, so the numbers match the rounds.
    const std::string aside = file + ".damaged" + (time == 1 ? "" : fmt::format("-{}", time));
    EXPECT_EQ(Files::Read(aside), fmt::format("{{\"LOGIN_TOKEN\": \"{}\"", time));
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), Files::kKeptAside);
}

// The identifier signs a guest in: it is given only once it is on the disk, and a full disk is tried again.
TEST_F(DeviceState, TheIdentifierIsGivenOnlyOnceItIsOnTheDisk) {
  const Apart ran = OnSmallDisk(folder.Path(), 64 << 10, [&] {
    Restart();
    const std::string filler = folder.Path("filler");
    FillDisk(filler);
    // The second attempt shows that the identifier which failed to reach the disk is not
    // remembered and handed out after all.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        Device::Identifier();
        ADD_FAILURE() << "An identifier was given that the disk does not hold";
      } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ENOSPC);
      }
    }
    // Not even an empty or partial file may remain, for the next start could read it.
    EXPECT_FALSE(Files::Exists(folder.Path("device-id")));
    Files::Delete(filler);
    const std::string identifier = Device::Identifier();
    EXPECT_EQ(Files::Read(folder.Path("device-id")), identifier + "\n");
    Restart();
    EXPECT_EQ(Device::Identifier(), identifier);
  });
  if (ran == Apart::NotAllowed) GTEST_SKIP() << "No disk of its own can be mounted here";
  EXPECT_EQ(ran, Apart::Passed);
}

// Killed before the last call that makes a write durable, the file already holds the new bytes under its name: the
// folder is synced after the rename, so that a power cut cannot take back the name of a file that was reported kept.
TEST_F(DeviceState, AWriteSyncsTheNewNameOfTheFile) {
  const std::string path = folder.Path("device-id");
  Files::Write(path, "old\n");
  const auto write = [&] { Files::Write(path, "new\n"); };
  int calls = 0;
  try {
    // The loop counts the calls at which the write can be killed. If there are 5, the child is
    // killed at 1 to 5 and gets through at 6, which leaves `calls` at 5, the last one.
    while (KilledAtWrite(
        calls + 1, [] {}, write))
      ++calls;
  } catch (const CannotFollowWrites& reason) {
    GTEST_SKIP() << reason.what();
  }
  ASSERT_GT(calls, 0);
  // The counting has already put the new text in place, so the old one is restored to make the
  // final check mean something.
  Files::Write(path, "old\n");
  ASSERT_TRUE(KilledAtWrite(
      calls, [] {}, write));
  EXPECT_EQ(Files::Read(path), "new\n");
}

TEST_F(DeviceState, LocalTimeFollowsTheZoneAcrossALeapDay) {
  WallClock::Set(CivilTime{2024, 2, 28, 23, 30}.ToUnixSeconds());
  WallClock::SetUtcOffset(8 * 3600);
  WallClock::Advance(1.5);
  // The advance of 1.5 seconds is kept to the millisecond here, while the local time below shows
  // whole seconds: 23:30:00 plus 8 hours and 1 second is 7:30:01 on the 29th.
  EXPECT_EQ(WallClock::UnixMilliseconds(), 1'709'163'001'500);
  EXPECT_EQ(WallClock::LocalNow(), (CivilTime{2024, 2, 29, 7, 30, 1}));
  EXPECT_EQ(WallClock::LocalNow().Weekday(), 4);
  EXPECT_EQ(DaysInMonth(2023, 2), 28);
  EXPECT_FALSE((CivilTime{2023, 2, 29}).IsValid());
  // A time far beyond the calendar is held at the year 9999 instead of overflowing.
  EXPECT_EQ(WallClock::ToLocal(INT64_MAX).year, 9999);
}

TEST_F(DeviceState, RandomRangesKeepTheirEnds) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  // A range whose end lies before its start gives the start, as an empty one does.
  EXPECT_EQ(Random::Range(0, -1), 0);
  Random::SetSource([] { return 1.0; });
  // For whole numbers the upper end is left out, even when the source gives a full 1.0; for
  // floats, below, it can be reached. The width of this range, 2^32 - 1, does not fit an `int`.
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1);
  EXPECT_EQ(Random::Range(1.0F, 3.0F), 3.0F);
  Random::SetSource([] { return 0.0; });
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MIN);
}

TEST(SeededRandom, FirstDrawsOfNearbySeedsAreIndependent) {
  int both = 0;
  for (int seed = 0; seed < 20000; ++seed) {
    // Independent draws are both below 0.3 in 0.3 * 0.3 = 0.09 of the cases. If nearby seeds gave
    // similar first draws, the share would move towards 0.3.
    both += SeededRandom(seed).NextDouble() < 0.3 && SeededRandom(OffsetSeed(seed, 16)).NextDouble() < 0.3;
  }
  EXPECT_NEAR(both / 20000.0, 0.09, 0.01);
}

TEST(Utf8, CountsCharactersAndSurvivesBrokenBytes) {
  EXPECT_EQ(Utf8::Length("a万😀"), 3);
  // The two bytes begin a three-byte character that never ends, and each becomes a replacement
  // character of its own.
  EXPECT_EQ(Utf8::Decode("a\xe4\xb8"), U"a\uFFFD\uFFFD");
  // Case is ignored beyond ASCII, and the final form of sigma equals the capital one. Accents
  // still count, as the next line shows.
  EXPECT_TRUE(Utf8::EqualsIgnoreCase("ÉloΣ", "éLOς"));
  EXPECT_FALSE(Utf8::EqualsIgnoreCase("é", "e"));
  // The wide space U+3000 is trimmed like any other, while the space between the letters stays.
  EXPECT_EQ(Utf8::Trim("\u3000 a b\n"), "a b");
}

}  // namespace
}  // namespace vornic
