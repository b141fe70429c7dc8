#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "local_server.h"
#include "localserver/docdb/document_codec.h"
#include "localserver/docdb/document_storage.h"
#include "localserver/docdb/key_value_file.h"
#include "localserver/docdb/page_layout.h"
#include "localserver/sqlite/sqlite_tables.h"
#include "platform/core/files.h"
#include "support/damaged_records.h"

namespace vornic {
namespace {

/// A save that holds some of everything, damaged in many seeded ways. Each damaged save must be refused when it is
/// opened, or answer every operation once; a crash, a sanitizer's report or a hang fails. More cases: set
/// VORNIC_MUTATIONS.
class DamagedSave : public LocalServer {
 protected:
  DamagedSave() {
    Win("meadow");
    ASK(OpenLootBox, "chest", 1);
    ASK(CraftItem, "forge_ring", {{Grant("stone", 5), 1}, {Own("potion"), 2}});
    Close();
    save = *Files::Read(path);
  }

  /// Plays on whatever the save now holds.
  void Play() {
    if (!service->OpenFailure().empty()) return;
    const PlayerResult login = ASK(Login, "Ann", "secret");
    if (login.player) Become(login);
    ASK(ValidateLoginToken, true);
    ASK(GetCurrencyList);
    ASK(GetStaminaList);
    ASK(GetFormationList);
    ASK(GetAchievementList);
    ASK(GetClearStageList);
    const auto items = ASK(GetItemList).list;
    ASK(OpenLootBox, "chest", 1);
    ASK(RefillStamina, "STAGE_STAMINA");
    const std::string session = ASK(StartStage, "meadow", "").session;
    ASK(FinishStage, session, EBattleResult::Win, 0, 0);
    if (items.size() >= 2) {
      ASK(LevelUpItem, items.front()->id, {{items.back()->id, 1}});
      ASK(EquipItem, items.front()->id, items.back()->id, "WEAPON");
      ASK(SellItems, {{items.back()->id, 1}});
    }
    ASK(GuestLogin, "device");
  }

  /// Opens the damaged save and plays on it within the time of one case. A refused save is left as it is, and one that
  /// is taken holds only documents that read.
  void OpenAndPlay(const std::string& name) {
    const CaseDeadline deadline(name);
    const std::string damaged = *Files::Read(path);
    Restart();
    const bool refused = !service->OpenFailure().empty();
    if (!refused && OnDocuments()) {
      Close();
      ExpectEveryDocumentReads(name);
      Restart();
    }
    Play();
    Close();
    if (refused) {
      EXPECT_TRUE(Files::Read(path) == damaged) << name;
    }
  }

  void ExpectEveryDocumentReads(const std::string& name) {
    KeyValueFile file(path, DocumentStorage::MapCount());
    file.Begin();
    for (const SqliteTable& table : SqliteTable::All()) {
      if (!file.HasMap(table.name.c_str())) continue;
      const KeyValueFile::Map map = file.OpenMap(table.name.c_str());
      for (const std::string& key : file.KeysAfter(map, "")) {
        EXPECT_NO_THROW(DocumentCodec::Decode(file.Get(map, key).value())) << name << ", " << table.name;
      }
    }
    file.Rollback();
  }

  std::string save;
};

TEST_P(DamagedSave, DamagedBytesAreRefusedOrPlayedOn) {
  for (int seed = 0; seed < MutationCount(20); ++seed) {
    Files::Write(path, Mutator(seed).Bytes(save));
    OpenAndPlay(fmt::format("damaged bytes, seed {}", seed));
  }
}

TEST_P(DamagedSave, FlippedBitsAreRefusedOrPlayedOn) {
  for (int seed = 0; seed < MutationCount(20); ++seed) {
    Mutator mutator(seed);
    std::string bytes = save;
    for (int flips = mutator.Next(1, 100); flips > 0; --flips) {
      bytes[mutator.Next(0, static_cast<int>(bytes.size()))] ^= static_cast<char>(1 << mutator.Next(0, 8));
    }
    Files::Write(path, bytes);
    OpenAndPlay(fmt::format("flipped bits, seed {}", seed));
  }
}

TEST_P(DamagedSave, DamagedRecordsArePlayedOn) {
  for (int seed = 0; seed < MutationCount(20); ++seed) {
    Files::Write(path, save);
    Restart();
    Mutator mutator(seed);
    Arrange([&](LocalRules& rules) { DamageARecord(rules.storage, mutator); });
    OpenAndPlay(fmt::format("damaged record, seed {}", seed));
  }
}

/// The document store's own records damaged in place: a document's bytes, or an entry of its indexes lost or added.
class DamagedDocuments : public DamagedSave {};

TEST_P(DamagedDocuments, AreRefusedOrPlayedOn) {
  for (int seed = 0; seed < MutationCount(20); ++seed) {
    Files::Write(path, save);
    Mutator mutator(seed);
    {
      KeyValueFile file(path, DocumentStorage::MapCount());
      file.Begin();
      const bool inIndex = mutator.Next(0, 3) == 0;
      const std::string name = !inIndex                  ? SqliteTable::All()[mutator.Next(0, 16)].name
                               : mutator.Next(0, 2) == 0 ? "index"
                                                         : "orderedIndex";
      const KeyValueFile::Map map = file.OpenMap(name.c_str());
      const std::vector<std::string> keys = file.KeysAfter(map, "");
      if (!keys.empty()) {
        const std::string& key = keys[mutator.Next(0, static_cast<int>(keys.size()))];
        const std::string value(file.Get(map, key).value_or(""));
        if (!inIndex) {
          file.Put(map, key, mutator.Bytes(value));
        } else if (mutator.Next(0, 2) == 0) {
          file.Erase(map, key);
        } else {
          // A key has at least one byte and at most 511.
          file.Put(map, (mutator.Bytes(key) + "!").substr(0, 500), value);
        }
      }
      file.Commit();
    }
    OpenAndPlay(fmt::format("damaged documents, seed {}", seed));
  }
}

/// Calls `change` with the place of every copy of `text` in the bytes.
void AtEachCopy(std::string& bytes, std::string_view text, const std::function<void(char*)>& change) {
  for (size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) change(&bytes[at]);
}

/// Calls `change` with each entry of a branch page but the first: a page number in six bytes, the key's size in two,
/// and the key, which leads a search to that page.
void AtEachBranchEntry(std::string& bytes, const std::function<void(char*)>& change) {
  const auto pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  for (size_t page = 0; page + pageSize <= bytes.size(); page += pageSize) {
    const auto number = [&](size_t at) {
      uint16_t value = 0;
      std::memcpy(&value, &bytes[page + at], sizeof value);
      return value;
    };
    const bool isBranch = number(10) & 1;
    for (size_t entry = 1; isBranch && 16 + 2 * entry < number(12); ++entry)
      change(&bytes[page + number(16 + 2 * entry)]);
  }
}

/// The serial numbers of a kind's documents, each with its id, as the bytes of a save hold them.
std::vector<std::pair<std::string, std::string>> SerialsAndIds(const std::string& scratch, const std::string& bytes,
                                                               const char* kind) {
  Files::Write(scratch, bytes);
  KeyValueFile file(scratch, DocumentStorage::MapCount());
  file.Begin();
  const KeyValueFile::Map map = file.OpenMap(kind);
  std::vector<std::pair<std::string, std::string>> documents;
  for (const std::string& serial : file.KeysAfter(map, "")) {
    documents.emplace_back(serial, FieldOf(DocumentCodec::Decode(*file.Get(map, serial)), "id").text);
  }
  file.Rollback();
  return documents;
}

/// How the index keys of a kind's document with that id begin, as a save of that document alone holds them.
std::string ByIdPrefix(const std::string& scratch, const char* kind, const std::string& id) {
  std::remove(scratch.c_str());
  {
    DocumentStorage storage(scratch);
    Transaction inserting(storage);
    storage.Insert(kind, {{"id", id}});
    inserting.Commit();
  }
  KeyValueFile file(scratch, DocumentStorage::MapCount());
  file.Begin();
  const std::vector<std::string> keys = file.KeysAfter(file.OpenMap("index"), "");
  file.Rollback();
  std::remove(scratch.c_str());
  if (keys.size() != 1) throw std::logic_error("a document with only an id has one index entry");
  return keys.front().substr(0, keys.front().size() - sizeof(uint64_t));
}

/// Changes an index of a save's bytes through the file's own maps.
void ChangeIndex(const std::string& scratch, std::string& bytes,
                 const std::function<void(KeyValueFile&, KeyValueFile::Map)>& change, const char* index = "index") {
  Files::Write(scratch, bytes);
  {
    KeyValueFile file(scratch, DocumentStorage::MapCount());
    file.Begin();
    change(file, file.OpenMap(index));
    file.Commit();
  }
  bytes = *Files::Read(scratch);
  std::remove(scratch.c_str());
}

/// A save's pages as LMDB lays them out, to damage those that the later meta page leads to.
class SavePages {
 public:
  using PageNumber = PageLayout::PageNumber;

  explicit SavePages(std::string& bytes)
      : bytes(bytes), pageSize(Read<PageLayout::Meta>(sizeof(PageLayout::Header)).freePages.pad) {}

  PageLayout::Meta Meta() const {
    const auto first = Read<PageLayout::Meta>(sizeof(PageLayout::Header));
    const auto second = Read<PageLayout::Meta>(pageSize + sizeof(PageLayout::Header));
    return first.transaction < second.transaction ? second : first;
  }
  /// The record of a map, from the map of maps, whose tree is a single leaf in a save this small.
  PageLayout::Tree Map(std::string_view name) const {
    const PageNumber maps = Meta().maps.root;
    for (size_t i = 0; i < Count(maps); ++i) {
      const auto node = NodeOf(maps, i);
      const size_t at = NodeAt(maps, i) + sizeof node;
      if (std::string_view(&bytes[at], node.keySize) == name) return Read<PageLayout::Tree>(at + node.keySize);
    }
    throw std::logic_error("no such map");
  }
  /// The first leaf of a tree.
  PageNumber FirstLeaf(const PageLayout::Tree& tree) const {
    PageNumber page = tree.root;
    for (unsigned level = 1; level < tree.depth; ++level) page = PageLayout::BranchPage(NodeOf(page, 0));
    return page;
  }

  size_t Count(PageNumber page) const {
    return (Read<PageLayout::Header>(page * pageSize).lower - sizeof(PageLayout::Header)) / 2;
  }
  /// Where the node of a page lies in the bytes.
  size_t NodeAt(PageNumber page, size_t i) const { return page * pageSize + Read<uint16_t>(OffsetAt(page, i)); }
  PageLayout::Node NodeOf(PageNumber page, size_t i) const { return Read<PageLayout::Node>(NodeAt(page, i)); }
  /// Where the two bytes that say where a node of a page lies are.
  size_t OffsetAt(PageNumber page, size_t i) const { return page * pageSize + sizeof(PageLayout::Header) + 2 * i; }

  template <class Part>
  Part Read(size_t at) const {
    return PageLayout::Read<Part>(&bytes[at]);
  }
  template <class Part>
  void Write(size_t at, const Part& part) {
    std::memcpy(&bytes[at], &part, sizeof part);
  }

  /// Changes the page numbers of the first list of free pages, which lies in its leaf, and keeps them falling.
  void ChangeFreePages(const std::function<void(std::vector<PageNumber>&)>& change) {
    const size_t list = NodeAt(Meta().freePages.root, 0) + sizeof(PageLayout::Node) + sizeof(uint64_t);
    std::vector<PageNumber> pages(Read<uint64_t>(list));
    for (size_t i = 0; i < pages.size(); ++i) pages[i] = Read<PageNumber>(list + (i + 1) * sizeof(PageNumber));
    change(pages);
    std::sort(pages.rbegin(), pages.rend());
    for (size_t i = 0; i < pages.size(); ++i) Write(list + (i + 1) * sizeof(PageNumber), pages[i]);
  }

  std::string& bytes;
  const size_t pageSize;
};

TEST_P(DamagedDocuments, DamageThatLmdbTakesForSoundIsRefused) {
  const auto pastTheLast = static_cast<uint16_t>(save.size() / sysconf(_SC_PAGESIZE) + 3);
  const std::string scratch = folder.Path("scratch");
  std::string annSerial;
  for (const auto& [serial, id] : SerialsAndIds(scratch, save, "player")) {
    if (id == playerId) annSerial = serial;
  }
  const auto items = SerialsAndIds(scratch, save, "playerItem");
  ASSERT_FALSE(annSerial.empty());
  ASSERT_GE(items.size(), 2u);
  const std::string annPrefix = ByIdPrefix(scratch, "player", playerId);
  const std::string itemPrefix = ByIdPrefix(scratch, "playerItem", items[0].second);
  const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
      {"the length of a field's name in the player's document",
       [](std::string& bytes) { AtEachCopy(bytes, "profileName", [](char* at) { at[-8] ^= '\x40'; }); }},
      {"the mark of a field's value in the player's document",
       [](std::string& bytes) { AtEachCopy(bytes, "profileName", [](char* at) { at[11] ^= '\x40'; }); }},
      {"the name of a map, in its order",
       [](std::string& bytes) { AtEachCopy(bytes, "playerUnlockFrame", [](char* at) { at[14] ^= '\x02'; }); }},
      // A search goes by these keys, and the walk from one key to the next never reads them.
      {"a larger key that leads a search",
       [](std::string& bytes) { AtEachBranchEntry(bytes, [](char* entry) { entry[8 + entry[6] - 1] ^= '\x40'; }); }},
      // An entry of a leaf page begins with the size of its value in four bytes, two bytes of marks and the size of
      // its key in two; those of the indexes have a key of 24 bytes and no value. Values that reach past their page
      // would be moved with it when the page changes.
      {"the size of an index entry's value, past its page",
       [](std::string& bytes) {
         AtEachCopy(bytes, std::string_view("\0\0\0\0\0\0\x18\0", 8), [](char* at) { at[1] = '\x08'; });
       }},
      // A record of the map of maps: its name, then sizes and counts of its pages, and at last the number of its root.
      {"the first page of a map, past the last page",
       [&](std::string& bytes) {
         AtEachCopy(bytes, "playerItem", [&](char* at) { std::memcpy(at + 50, &pastTheLast, sizeof pastTheLast); });
       }},
      // The index finds a document by the digest of its values and then its serial number, and an entry that is
      // lost, or that leads elsewhere, loses a player or an item.
      {"the player's index entry by id, erased",
       [&](std::string& bytes) {
         ChangeIndex(scratch, bytes, [&](KeyValueFile& file, KeyValueFile::Map index) {
           ASSERT_TRUE(file.Get(index, annPrefix + annSerial));
           file.Erase(index, annPrefix + annSerial);
         });
       }},
      {"an item's index entry by id, leading to another item",
       [&](std::string& bytes) {
         ChangeIndex(scratch, bytes, [&](KeyValueFile& file, KeyValueFile::Map index) {
           ASSERT_TRUE(file.Get(index, itemPrefix + items[0].first));
           file.Erase(index, itemPrefix + items[0].first);
           file.Put(index, itemPrefix + items[1].first, "");
         });
       }},
      {"an extra index entry: the player's by id with a bit of its digest flipped",
       [&](std::string& bytes) {
         ChangeIndex(scratch, bytes, [&](KeyValueFile& file, KeyValueFile::Map index) {
           std::string orphan = annPrefix + annSerial;
           orphan[0] ^= '\x01';
           file.Put(index, orphan, "");
         });
       }},
      {"an extra index entry for a serial number of no document",
       [&](std::string& bytes) {
         ChangeIndex(scratch, bytes, [&](KeyValueFile& file, KeyValueFile::Map index) {
           file.Put(index, annPrefix + DocumentCodec::EncodeNumber(999'999), "");
         });
       }},
      // Grants look for the stacks that are not full by their amounts: an entry that is lost, or that holds another
      // amount, fills a full stack or none.
      {"an item's entry by amount, erased",
       [&](std::string& bytes) {
         ChangeIndex(
             scratch, bytes,
             [&](KeyValueFile& file, KeyValueFile::Map index) { file.Erase(index, file.KeysAfter(index, "").at(0)); },
             "orderedIndex");
       }},
      {"an item's entry by amount, under another amount",
       [&](std::string& bytes) {
         ChangeIndex(
             scratch, bytes,
             [&](KeyValueFile& file, KeyValueFile::Map index) {
               std::string entry = file.KeysAfter(index, "").at(0);
               file.Erase(index, entry);
               // The amount's last byte, before the serial number.
               entry[entry.size() - sizeof(uint64_t) - 1] ^= '\x01';
               file.Put(index, entry, "");
             },
             "orderedIndex");
       }},
      // LMDB copies a page that it writes to, and a node that lies past its page then lies past the copy.
      {"a node of an index page that lies in a later page",
       [](std::string& bytes) {
         SavePages pages(bytes);
         const size_t at = pages.OffsetAt(pages.FirstLeaf(pages.Map("index")), 0);
         pages.Write(at, static_cast<uint16_t>(pages.Read<uint16_t>(at) | 0x8000));
       }},
      // LMDB writes over a free page when it next needs one, whatever a tree still keeps there.
      {"a free page that the map of maps uses",
       [](std::string& bytes) {
         SavePages pages(bytes);
         const auto maps = pages.Meta().maps.root;
         pages.ChangeFreePages([&](std::vector<SavePages::PageNumber>& free) { free.back() = maps; });
       }},
      {"a free page past the last page",
       [](std::string& bytes) {
         SavePages pages(bytes);
         const auto last = pages.Meta().lastPage;
         pages.ChangeFreePages([&](std::vector<SavePages::PageNumber>& free) { free.front() = last + 1; });
       }},
      {"the size of a list of free pages, past its page",
       [](std::string& bytes) {
         SavePages pages(bytes);
         const size_t at = pages.NodeAt(pages.Meta().freePages.root, 0);
         auto node = pages.NodeOf(pages.Meta().freePages.root, 0);
         node.high = 0x500;
         pages.Write(at, node);
       }},
      // A page that two branches lead to is freed twice when it is written, and then given out twice.
      {"a branch that leads to one page twice",
       [](std::string& bytes) {
         SavePages pages(bytes);
         const auto items = pages.Map("playerItem");
         ASSERT_GE(items.depth, 2u);
         auto second = pages.NodeOf(items.root, 1);
         const auto first = pages.NodeOf(items.root, 0);
         second.low = first.low, second.high = first.high, second.flags = first.flags;
         pages.Write(pages.NodeAt(items.root, 1), second);
       }},
  };
  for (const auto& [damage, apply] : damages) {
    std::string bytes = save;
    apply(bytes);
    ASSERT_NE(bytes, save);
    Files::Write(path, bytes);
    Restart();
    EXPECT_THAT(service->OpenFailure(), testing::HasSubstr("damaged")) << damage;
    OpenAndPlay(damage);
  }
}

INSTANTIATE_TEST_SUITE_P(, DamagedDocuments, testing::Values(BackEnd::Documents),
                         [](const auto&) { return "Documents"; });

INSTANTIATE_TEST_SUITE_P(, DamagedSave, testing::Values(BackEnd::Sqlite, BackEnd::Documents),
                         [](const auto& run) { return run.param == BackEnd::Sqlite ? "Sqlite" : "Documents"; });

/// SQL that another program, or a hand, may have run on the save.
class DamagedTables : public DamagedSave {};

TEST_P(DamagedTables, ChangedTablesAreRefusedOrPlayedOn) {
  const char* const wrongValues[] = {
      "NULL", "'text'", "X'00ff'", "1e300", "-1", "9223372036854775807", "zeroblob(100000)", "''"};
  for (int seed = 0; seed < MutationCount(20); ++seed) {
    Files::Write(path, save);
    Mutator mutator(seed);
    const SqliteTable& table = SqliteTable::All()[mutator.Next(0, static_cast<int>(SqliteTable::All().size()))];
    const SqliteColumn& column = table.columns[mutator.Next(0, static_cast<int>(table.columns.size()))];
    std::string sql;
    switch (mutator.Next(0, 5)) {
      case 0:
        sql = fmt::format("DROP TABLE {}", table.name);
        break;
      case 1:
        sql = fmt::format("ALTER TABLE {} DROP COLUMN {}", table.name, column.name);
        break;
      case 2:
        sql = fmt::format("UPDATE {} SET {}={}", table.name, column.name,
                          wrongValues[mutator.Next(0, std::size(wrongValues))]);
        break;
      case 3:
        // Every row twice, in a table without a key or types.
        sql = fmt::format(
            "CREATE TABLE copy AS SELECT * FROM {0}; DROP TABLE {0}; "
            "CREATE TABLE {0} AS SELECT * FROM copy UNION ALL SELECT * FROM copy; DROP TABLE copy",
            table.name);
        break;
      default:
        sql = fmt::format("DELETE FROM {}", table.name);
    }
    sqlite3* connection = nullptr;
    sqlite3_open(path.c_str(), &connection);
    // A column that is a key cannot be dropped; the save stays as it was.
    sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(connection);
    OpenAndPlay(fmt::format("{}, seed {}", sql, seed));
  }
}

INSTANTIATE_TEST_SUITE_P(, DamagedTables, testing::Values(BackEnd::Sqlite), [](const auto&) { return "Sqlite"; });

}  // namespace
}  // namespace vornic
