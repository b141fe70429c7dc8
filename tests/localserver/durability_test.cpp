#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "data/item.h"
#include "local_server.h"
#include "localserver/docdb/key_value_file.h"
#include "localserver/docdb/page_layout.h"
#include "localserver/save_file.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "support/kill_at_write.h"
#include "support/own_disk.h"
#include "support/read_only.h"

namespace vornic {
namespace {

using testing::HasSubstr;

TEST_P(LocalServer, AFailedWriteUndoesItsWholeOperation) {
  const std::string knight = Own("knight");
  const std::string potion = Own("potion");
  const std::string stone = Grant("stone", 20);
  const std::string sword = Own("sword");
  const std::string spare = Grant("sword");
  const std::string slime = Grant("slime");
  database.arenaWinScoreIncrease = 20;
  std::string session;

  const auto failEachWrite = [&](const char* operation, const std::function<GameServiceResult()>& ask) {
    const Texts before = Everything();
    for (int writes = 0;; ++writes) {
      writesUntilFailure = writes;
      const std::string error = ask().error;
      const bool failed = std::exchange(writesUntilFailure, -1) < 0;
      ASSERT_EQ(error, failed ? "ERROR_UNKNOW" : "") << operation << ", write " << writes;
      ASSERT_EQ(Everything() == before, failed) << operation << ", write " << writes;
      if (!failed) return;
      EXPECT_THAT(log.back(), HasSubstr("the disk is full"));
    }
  };
#define FAIL_EACH_WRITE(operation, ...) \
  failEachWrite(#operation, [&] { return ASK(operation __VA_OPT__(, ) __VA_ARGS__); })

  FAIL_EACH_WRITE(Register, "Bob", "secret");
  FAIL_EACH_WRITE(RegisterOrLogin, "Bob", "secret");
  FAIL_EACH_WRITE(Login, "Bob", "secret");
  FAIL_EACH_WRITE(GuestLogin, "device");
  FAIL_EACH_WRITE(SetProfileName, "Annie");
  FAIL_EACH_WRITE(SetPlayerIcon, "plain");
  FAIL_EACH_WRITE(SetPlayerFrame, "plain");
  FAIL_EACH_WRITE(SetPlayerTitle, "plain");
  FAIL_EACH_WRITE(SetFormation, knight, "STAGE_FORMATION_A", 1);
  FAIL_EACH_WRITE(SelectFormation, "ARENA_FORMATION_B", EFormationType::Arena);
  FAIL_EACH_WRITE(EquipItem, knight, spare, "WEAPON");
  FAIL_EACH_WRITE(EquipItem, knight, sword, "WEAPON");
  FAIL_EACH_WRITE(UnEquipItem, sword);
  FAIL_EACH_WRITE(LevelUpItem, knight, {{potion, 3}, {slime, 1}});
  FAIL_EACH_WRITE(EvolveItem, knight, {{stone, 2}});
  FAIL_EACH_WRITE(SellItems, {{spare, 1}, {stone, 1}});
  FAIL_EACH_WRITE(CraftItem, "forge_ring", {{stone, 1}, {potion, 2}});
  FAIL_EACH_WRITE(OpenLootBox, "chest", 1);
  FAIL_EACH_WRITE(SpinFortuneWheel, "wheel");
  FAIL_EACH_WRITE(OpenInGamePackage, "supplies");
  FAIL_EACH_WRITE(OpenIapPackage_iOS, "gems.small", "");
  FAIL_EACH_WRITE(OpenIapPackage_Android, "gems.small", "", "");
  FAIL_EACH_WRITE(ConvertHardCurrency, 1);
  FAIL_EACH_WRITE(StartStage, "meadow", "Fake_Rival");
  session = ASK(StartStage, "meadow", "").session;
  FAIL_EACH_WRITE(ReviveCharacters);
  FAIL_EACH_WRITE(FinishStage, session, EBattleResult::Win, 0, 0);
  FAIL_EACH_WRITE(EarnAchievementReward, "first_win");
  FAIL_EACH_WRITE(StartDuel, "Fake_Rival");
  session = ASK(StartDuel, "Fake_Rival").session;
  FAIL_EACH_WRITE(FinishDuel, session, EBattleResult::Win, 0, 0);
  FAIL_EACH_WRITE(RefillStamina, "STAGE_STAMINA");

  // An update of the game brings entries for which the player has no rows yet.
  database.customCurrencies[0].id = "SHELL";
  database.customStaminas[0].id = "MANA";
  database.stageStamina.id = "VIGOUR";
  database.Setup();
  FAIL_EACH_WRITE(GetCurrencyList);
  FAIL_EACH_WRITE(GetRefillStaminaInfo, "VIGOUR");
  FAIL_EACH_WRITE(GetStaminaList);
  FAIL_EACH_WRITE(ValidateLoginToken, true);
}

// A file-size limit makes a write past it fail, in both storages and without a disk of that size. The disk has room,
// so it is no full disk to the player. A failed write of any storage call is shown in
// AFailedWriteUndoesItsWholeOperation.
TEST_P(LocalServer, AFullDiskLosesNothingAndPlayGoesOn) {
  const Texts before = Everything();
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit full{10'000, usual.rlim_max};
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  const std::string error = ASK(OpenLootBox, "hero_chest", 0).error;
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);

  EXPECT_EQ(error, "ERROR_UNKNOW");
  EXPECT_EQ(Everything(), before);
  EXPECT_EQ(ASK(OpenLootBox, "hero_chest", 0).error, "");
}

// Root may write past permissions, but not to a disk mounted read-only.
TEST_P(LocalServer, ASaveThatCannotBeWrittenIsNamedAtStartAndKeptWhole) {
  const int gold = Balance("GOLD");
  Close();
  const auto saved = Files::Read(path);
  const auto refusedFor = [&](const std::string& reason) {
    return [&, reason] {
      Restart();
      EXPECT_THAT(service->OpenFailure(), HasSubstr("/save: " + reason));
      // No language is loaded here, and the player is still told which file and why.
      EXPECT_EQ(service->OpenFailureText(), service->OpenFailure());
      EXPECT_EQ(ASK(GuestLogin, "device").error, "ERROR_UNKNOW");
      Close();
    };
  };
  EXPECT_TRUE(InReadOnlyFolder(folder.Path(), refusedFor("the game cannot write to it: Permission denied")));
  const Apart onReadOnlyDisk =
      OnReadOnlyDisk(folder.Path(), refusedFor("the game cannot write to it: Read-only file system"));
  EXPECT_TRUE(Files::Read(path) == saved);

  // SQLite makes its journal beside the file; the document store writes in its file alone.
  const std::function<void()> playsOn = [&] {
    Restart();
    EXPECT_EQ(service->OpenFailure(), "");
    EXPECT_EQ(ASK(SetProfileName, "Annie").error, "");
    Close();
  };
  EXPECT_TRUE(InReadOnlyFolder(
      folder.Path(), OnDocuments() ? playsOn : refusedFor("the game cannot write in its folder: Permission denied"),
      ReadOnly::FolderAlone));
  Restart();
  EXPECT_EQ(Balance("GOLD"), gold);
  if (onReadOnlyDisk == Apart::NotAllowed) GTEST_SKIP() << "No disk can be mounted read-only here";
  EXPECT_EQ(onReadOnlyDisk, Apart::Passed);
}

// A disk of its own that fills up: a write is refused as such and undone, and once there is room again play goes on.
TEST_P(LocalServer, AFullDiskIsNamedAndLosesNothing) {
  Close();
  const Apart ran = OnSmallDisk(folder.Path(), 4 << 20, [&] {
    Restart();
    ASSERT_EQ(service->OpenFailure(), "");
    const int gold = Balance("GOLD");
    const std::string filler = folder.Path("filler");
    // With a little room left, the disk fills up in the middle of a write.
    for (const int room : {0, 8192}) {
      FillDisk(filler);
      std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - room);
      const Texts before = Everything();
      EXPECT_EQ(ASK(OpenInGamePackage, "supplies").error, "ERROR_DISK_FULL") << room;
      EXPECT_EQ(ASK(GuestLogin, "device").error, "ERROR_DISK_FULL") << room;
      EXPECT_EQ(Everything(), before) << room;
      std::filesystem::remove(filler);
    }
    EXPECT_EQ(ASK(OpenInGamePackage, "supplies").error, "");
    Restart();
    EXPECT_EQ(Balance("GOLD"), gold - 200);

    FillDisk(filler);
    path = folder.Path("new");
    Restart();
    EXPECT_THAT(service->OpenFailure(), HasSubstr("/new: the disk is full"));
  });
  if (ran == Apart::NotAllowed) GTEST_SKIP() << "No disk of its own can be mounted here";
  EXPECT_EQ(ran, Apart::Passed);
}

// A save removed or replaced while the game runs would take every sale and keep it nowhere past the game's end. Each
// write is refused as such and undone, also in what the running game reads.
TEST_P(LocalServer, ASaveRemovedWhilePlayingIsToldAndUndone) {
  const std::string copy = folder.Path("copy");
  struct Case {
    const char* name;
    std::function<void()> remove;
  };
  const Case cases[] = {
      {"the file replaced by a copy", [&] { std::filesystem::rename(copy, path); }},
      {"the file removed", [&] { std::filesystem::remove(path); }},
      {"the folder removed", [&] { std::filesystem::remove_all(folder.Path()); }},
  };
  const int gold = Balance("GOLD");
  Close();
  const std::string saved = *Files::Read(path);
  for (const auto& [name, remove] : cases) {
    SCOPED_TRACE(name);
    Files::MakeFolder(folder.Path());
    Files::Write(path, saved);
    Files::Write(copy, saved);
    Restart();
    ASSERT_EQ(service->OpenFailure(), "");
    const Texts before = Everything();
    remove();
    EXPECT_EQ(ASK(OpenInGamePackage, "supplies").error, "ERROR_SAVE_GONE");
    EXPECT_EQ(ASK(GuestLogin, "device").error, "ERROR_SAVE_GONE");
    EXPECT_THAT(log.back(), HasSubstr("the file was removed while the game ran"));
    EXPECT_EQ(Everything(), before);
    Close();
  }
  // What lies at the path is played on.
  Files::MakeFolder(folder.Path());
  Files::Write(path, saved);
  Restart();
  EXPECT_EQ(Balance("GOLD"), gold);
  EXPECT_EQ(ASK(OpenInGamePackage, "supplies").error, "");
}

// The key of a full disk is the device's own: a web service keeps to the keys that its players know.
TEST_P(LocalServer, OnlyTheDeviceNamesAFullDiskOrASaveThatIsGone) {
  for (const auto& [cause, key] : {std::pair(StorageError::Cause::DiskFull, "ERROR_DISK_FULL"),
                                   std::pair(StorageError::Cause::Gone, "ERROR_SAVE_GONE")}) {
    const auto fail = [cause]() -> GameServiceResult { throw StorageError(cause); };
    EXPECT_EQ(service->Rules()->Run(fail).error, key);
    EXPECT_EQ(LocalRules(service->Rules()->storage, {}).Run(fail).error, "ERROR_UNKNOW");
  }
}

TEST_P(LocalServer, ARefusalKeepsTheRowsThatLookingUpMade) {
  database.hardCurrency.id = "PEARL";
  const size_t rows = Everything().size();
  EXPECT_EQ(ASK(ReviveCharacters).error, "ERROR_NOT_ENOUGH_HARD_CURRENCY");
  EXPECT_EQ(Everything().size(), rows + 1);
}

TEST_P(LocalServer, TheCallbackRunsAfterTheCommit) {
  const auto buyAgainAndThrow = [&](const ItemResult&) {
    EXPECT_EQ(ASK(OpenInGamePackage, "supplies").error, "");
    throw StorageError("the screen's own trouble");
  };
  EXPECT_THROW(service->OpenInGamePackage("supplies", buyAgainAndThrow), StorageError);
  Restart();
  EXPECT_EQ(Balance("GOLD"), 600);
}

TEST_P(LocalServer, AKilledGameKeepsEveryAnsweredOperationAndNoHalfOfOne) {
  constexpr int kGold = 100'000'000;
  Asset<CharacterItem>("knight").useFixLevelUpPrice = true;
  Asset<CharacterItem>("knight").fixLevelUpPrice = 7;
  SetBalance("GOLD", kGold);
  const std::string knight = Own("knight");
  SeededRandom moments(Random::TickSeed());
  int saved = 0;

  for (int round = 0; round < 20; ++round) {
    Close();
    int answers[2];
    ASSERT_EQ(pipe(answers), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const auto report = [&](const ItemResult& answer) { return answer.Success() && write(answers[1], "x", 1) == 1; };
      RunGuarded([&] {
        Restart();
        while (report(ASK(OpenInGamePackage, "supplies")) && report(ASK(LevelUpItem, knight, {{Own("potion"), 1}}))) {
        }
      });
      _exit(1);
    }
    close(answers[1]);
    char mark = 0;
    int answered = static_cast<int>(read(answers[0], &mark, 1));
    usleep(moments.Next(0, 30'000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(answers[0], &mark, 1) == 1) ++answered;
    close(answers[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "The game stopped by itself";

    Restart();
    ASSERT_EQ(service->OpenFailure(), "");
    int potions = 0;
    int exp = 0;
    for (const auto& item : ASK(GetItemList).list) {
      if (item->dataId == "potion") potions += item->amount;
      exp += item->exp;
    }
    const int levelUps = Progress("trainer");
    const int purchases = (potions + levelUps - 5) / 3;
    ASSERT_EQ(potions, 5 + 3 * purchases - levelUps);
    ASSERT_EQ(exp, 100 * levelUps);
    ASSERT_EQ(Balance("GOLD"), kGold - 200 * purchases - 7 * levelUps);
    // One operation may have been saved without its answer getting out.
    ASSERT_THAT(purchases + levelUps - saved, testing::AnyOf(answered, answered + 1));
    saved = purchases + levelUps;
  }
}

TEST_P(LocalServer, AKillAtAnyWriteOfAnOperationLeavesASoundSaveNoLargerThanTheWholeOperation) {
  const int gold = Balance("GOLD");
  Close();
  const std::string before = *Files::Read(path);
  const auto buy = [&] { ASK(OpenInGamePackage, "supplies"); };
  Restart();
  buy();
  Close();
  const int64_t whole = SaveFile::Size(path);

  int writes = 0;
  try {
    writes = KillAtEachWrite([&] { Files::Write(path, before); }, [&] { Restart(); }, buy,
                             [&](int writes) {
                               EXPECT_LE(SaveFile::Size(path), whole) << "killed at write " << writes;
                               Restart();
                               ASSERT_EQ(service->OpenFailure(), "") << "killed at write " << writes;
                               EXPECT_THAT(Balance("GOLD"), testing::AnyOf(gold, gold - 200))
                                   << "killed at write " << writes;
                               Close();
                             });
  } catch (const CannotFollowWrites& cannot) {
    GTEST_SKIP() << cannot.what();
  }
  EXPECT_GT(writes, 2) << "The operation was never killed at a write";
}

/// A document save, opened where memory is short.
class DocumentSave : public LocalServer {
 protected:
  /// The game maps a gibibyte of address space for its file, and needs a little more besides.
  static constexpr int64_t kGameNeeds = (int64_t{5} << 30) / 4;

  /// Opens the save in a child process, once `prepare` has run there, and gives what `tell` says then, or that the
  /// process failed.
  std::string OpenedApart(const std::function<void()>& prepare, const std::function<std::string()>& tell) {
    Close();
    int answer[2];
    if (pipe(answer) != 0) throw std::runtime_error("Cannot make a pipe");
    const pid_t child = fork();
    if (child == 0) {
      close(answer[0]);
      prepare();
      Restart();
      const std::string told = tell();
      _exit(write(answer[1], told.data(), told.size()) == static_cast<ssize_t>(told.size()) ? 0 : 1);
    }
    close(answer[1]);
    std::string told;
    char bytesRead[256];
    for (ssize_t count; (count = read(answer[0], bytesRead, sizeof bytesRead)) > 0;) told.append(bytesRead, count);
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the opening process failed";
    return told;
  }

  /// Why the save failed to open where the process may take only `bytes` more address space.
  std::string OpenFailureWithin(int64_t bytes) {
    const auto limit = [&] {
      rlimit limit{};
      getrlimit(RLIMIT_AS, &limit);
      limit.rlim_cur = AddressSpace() + bytes;
      setrlimit(RLIMIT_AS, &limit);
    };
    return OpenedApart(limit, [&] { return service->OpenFailure(); });
  }

  /// The peak resident memory, in bytes, of the process that checked the save as it opened.
  int64_t CheckingPeak() {
    const std::string peak =
        OpenedApart([] {},
                    [&] {
                      rusage usage{};
                      getrusage(RUSAGE_CHILDREN, &usage);
                      return service->OpenFailure().empty() ? std::to_string(usage.ru_maxrss) : "not opened";
                    });
    return std::stoll(peak) << 10;
  }

  static int64_t AddressSpace() {
    const std::string pages = Files::Read("/proc/self/statm").value_or("0");
    return std::stoll(pages) * sysconf(_SC_PAGESIZE);
  }
};

TEST_P(DocumentSave, AFileThatAKilledCommitStretchedOpensWithLittleMemoryAndShrinks) {
  Close();
  const int64_t size = SaveFile::Size(path);
  const int64_t usual = CheckingPeak();
  // What a kill left in the commit of an older game, which stretched the file to the size of its map.
  ASSERT_EQ(truncate(path.c_str(), int64_t{1} << 30), 0);
  // The check copies only the pages in use: its memory is what it takes for the file as it was.
  EXPECT_LT(CheckingPeak(), usual + (int64_t{16} << 20));
  EXPECT_LE(SaveFile::Size(path), 2 * size);
  ASSERT_EQ(truncate(path.c_str(), int64_t{1} << 30), 0);
  EXPECT_EQ(OpenFailureWithin(kGameNeeds), "");
  EXPECT_LE(SaveFile::Size(path), 2 * size);
  Restart();
  EXPECT_EQ(ASK(GetCurrencyList).error, "");
}

TEST_P(DocumentSave, ASaveWhosePagesAtTheEndWereNeverWrittenOpensAndPlaysOn) {
  const int gold = Balance("GOLD");
  Close();
  // Both pages that say how far the file's pages reach claim four more than it holds, as a commit that took pages at
  // the end and let them go again leaves it.
  std::string bytes = *Files::Read(path);
  const uint32_t pageSize = PageLayout::Read<PageLayout::Meta>(&bytes[sizeof(PageLayout::Header)]).freePages.pad;
  uint64_t reach = 0;
  for (const size_t page : {size_t{0}, size_t{pageSize}}) {
    char* at = &bytes[page + sizeof(PageLayout::Header)];
    auto meta = PageLayout::Read<PageLayout::Meta>(at);
    reach = std::max(reach, (meta.lastPage + 1) * pageSize);
    meta.lastPage += 4;
    std::memcpy(at, &meta, sizeof meta);
  }
  ASSERT_EQ(reach, bytes.size());
  Files::Write(path, bytes);

  Restart();
  ASSERT_EQ(service->OpenFailure(), "");
  for (int purchase = 1; purchase <= 3; ++purchase) {
    EXPECT_EQ(ASK(OpenInGamePackage, "supplies").error, "");
    Restart();
    ASSERT_EQ(service->OpenFailure(), "") << purchase;
    EXPECT_EQ(Balance("GOLD"), gold - 200 * purchase);
  }
}

TEST_P(DocumentSave, AFileRefusedForItsMapsKeepsThePagesPastThoseInUse) {
  Close();
  std::string renamed = *Files::Read(path);
  // A map of no collection: one letter of a name, in each copy of the page of names, which keeps them in order.
  for (size_t at = renamed.find("playerUnlockFrame"); at != std::string::npos;
       at = renamed.find("playerUnlockFrame", at + 1)) {
    renamed[at + 14] ^= '\x02';
  }
  std::filesystem::remove(path);
  {
    KeyValueFile file(path, 1);
    file.Begin();
    file.Put(file.OpenMap("notes"), "key", "value");
    file.Commit();
  }
  const std::string foreign = *Files::Read(path);

  for (const auto& [bytes, failure] : {std::pair{renamed, "damaged"}, std::pair{foreign, "not a saved game"}}) {
    // Free pages at the end, as a commit that a kill ended leaves them.
    Files::Write(path, bytes + std::string(size_t{64} << 10, '\0'));
    Restart();
    EXPECT_THAT(service->OpenFailure(), HasSubstr(failure));
    Close();
    EXPECT_EQ(SaveFile::Size(path), bytes.size() + (size_t{64} << 10)) << failure;
  }
}

TEST_P(DocumentSave, MemoryTooShortToOpenIsNoDamageAndLeavesTheFileAlone) {
  Close();
  const std::string save = *Files::Read(path);
  // Too little for the check's copy of the file, and then for the map of the game.
  for (const int64_t bytes : {int64_t{5} << 20, int64_t{64} << 20}) {
    const std::string failure = OpenFailureWithin(bytes);
    EXPECT_THAT(failure, testing::ContainsRegex("memory")) << bytes;
    EXPECT_THAT(failure, testing::Not(HasSubstr("damaged"))) << bytes;
    EXPECT_TRUE(Files::Read(path) == save) << bytes;
  }
  EXPECT_EQ(OpenFailureWithin(kGameNeeds), "");
}

INSTANTIATE_TEST_SUITE_P(, DocumentSave, testing::Values(BackEnd::Documents), [](const auto&) { return "Documents"; });

TEST_P(LocalServer, AFileThatIsNoWholeSaveIsReportedAndLeftAlone) {
  Close();
  struct stat status {};
  stat(path.c_str(), &status);
  EXPECT_EQ(status.st_mode & 0777, 0600);

  const std::string save = *Files::Read(path);
  Texts broken{std::string(20'000, 'x'), std::string(20'000, '\0')};
  for (const size_t size : {size_t{1}, size_t{100}, size_t{4096}, size_t{4300}, size_t{8192}, save.size() / 2,
                            save.size() - 4096, save.size() - 1}) {
    broken.push_back(save.substr(0, size));
  }
  for (const std::string& bytes : broken) {
    Files::Write(path, bytes);
    Restart();
    EXPECT_THAT(service->OpenFailure(), testing::ContainsRegex("/save: .+")) << bytes.size();
    EXPECT_EQ(ASK(GuestLogin, "device").error, "ERROR_UNKNOW");
    EXPECT_EQ(ASK(GetServerSetting).error, "");
    Close();
    EXPECT_TRUE(Files::Read(path) == bytes) << bytes.size();
  }

  path = folder.Path("no/such/folder");
  Restart();
  EXPECT_THAT(service->OpenFailure(), HasSubstr("No such file"));
}

TEST_P(LocalServer, UndecodableAttributesReadAsZeros) {
  for (const char* text : {"{}", "", "{\"hp\":5,", "[1]", "{\"hp\":5,\"pAtk\":\"high\"}"}) {
    Arrange([&](LocalRules& rules) {
      Row row = rules.storage.Find("playerItem", {}, 1).at(0);
      row.front().value = std::string("broken") + text;
      row.back().value = text;
      rules.storage.Insert("playerItem", row);
    });
    const auto item = ASK(GetItemList).list.back();
    EXPECT_EQ(item->id, std::string("broken") + text);
    EXPECT_TRUE(item->randomedAttributes == CalculatedAttributes()) << text;
  }
}

TEST_P(LocalServer, UpdatesMakeNoRowAndInsertsReplaceNone) {
  const Texts before = Everything();
  Arrange([&](LocalRules& rules) {
    rules.colPlayerCurrency.Update(NewEntry<PlayerCurrency>(playerId, "PEARL"));
    EXPECT_THROW(rules.colPlayerCurrency.Insert(NewEntry<PlayerCurrency>(playerId, "GOLD")), StorageError);
  });
  EXPECT_EQ(Everything(), before);
}

}  // namespace
}  // namespace vornic
