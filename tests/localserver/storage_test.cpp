#include <gmock/gmock.h>
#include <lmdb.h>
#include <sqlite3.h>

#include <cstddef>
#include <functional>

#include "localserver/docdb/document_codec.h"
#include "localserver/docdb/document_storage.h"
#include "localserver/docdb/page_layout.h"
#include "localserver/save_file.h"
#include "localserver/sqlite/sqlite_storage.h"
#include "localserver/sqlite/sqlite_tables.h"
#include "platform/core/device.h"
#include "platform/core/files.h"
#include "support/mutations.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

class SaveFiles : public testing::Test {
 protected:
  void MakeSqliteFile(const char* sql) {
    sqlite3* connection = nullptr;
    sqlite3_open(path.c_str(), &connection);
    EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(connection);
  }

  template <class Kind>
  void ExpectRefused(const char* why) {
    const auto before = Files::Read(path);
    EXPECT_THAT([&] { Kind storage(path); }, testing::ThrowsMessage<StorageError>(testing::HasSubstr(why)));
    EXPECT_TRUE(Files::Read(path) == before);
  }

  TempFolder folder;
  std::string path = folder.Path("save");
};

TEST_F(SaveFiles, LieInTheDataFolderOnlyOnAPhone) {
  EXPECT_EQ(SaveFile::Locate("./vornicDb.db"), "./vornicDb.db");
  Device::SetPhone(true);
  Device::SetDataFolder("/data");
  for (const char* authored : {"./saves/game.db", "saves/game.db", "/saves/game.db"}) {
    EXPECT_EQ(SaveFile::Locate(authored), "/data/saves/game.db");
  }
  Device::SetPhone(false);
  Device::SetDataFolder("");
}

TEST_F(SaveFiles, ANewSqliteFileHasTheAgreedTables) {
  SqliteStorage storage(path);
  EXPECT_EQ(storage.ExecuteScalar("SELECT COUNT(*) FROM sqlite_master WHERE sql IS NOT NULL"), Cell(16));
  EXPECT_EQ(
      storage.ExecuteScalar("SELECT sql FROM sqlite_master WHERE name=@name", {{"@name", "clanUnlockIcon"}})->text,
      "CREATE TABLE clanUnlockIcon (\r\n            id TEXT NOT NULL PRIMARY KEY,"
      "\r\n            clanId TEXT NOT NULL,\r\n            iconId TEXT NOT NULL)");
  const auto& item = SqliteTable::Named("playerItem");
  const auto& achievement = SqliteTable::Named("playerAchievement");
  const std::pair<std::string, const char*> statements[] = {
      {item.InsertStatement(),
       "INSERT INTO playerItem (id, playerId, dataId, amount, exp, equipItemId, equipPosition, randomedAttributes) "
       "VALUES (@id, @playerId, @dataId, @amount, @exp, @equipItemId, @equipPosition, @randomedAttributes)"},
      {item.UpdateStatement(),
       "UPDATE playerItem SET playerId=@playerId, dataId=@dataId, amount=@amount, exp=@exp, "
       "equipItemId=@equipItemId, equipPosition=@equipPosition WHERE id=@id"},
      {achievement.InsertStatement(),
       "INSERT INTO playerAchievement (id, playerId, dataId, progress, earned) "
       "VALUES (@id, @playerId, @dataId, @progress, @earned)"},
      {achievement.UpdateStatement(),
       "UPDATE playerAchievement SET playerId=@playerId, dataId=@dataId, progress=@progress, earned=@earned "
       "WHERE id=@id"},
      {SqliteMigration::All()[0].Statement(), "ALTER TABLE player ADD arenaScore INTEGER NOT NULL DEFAULT 0;"},
      {SqliteMigration::All()[10].Statement(),
       "ALTER TABLE playerItem ADD randomedAttributes TEXT NOT NULL DEFAULT '{}';"},
  };
  for (const auto& [statement, agreed] : statements) EXPECT_EQ(statement, agreed);
  EXPECT_EQ(SqliteMigration::All().size(), 13);
}

TEST_F(SaveFiles, AnOldSqliteFileIsMigratedAndKeepsItsRows) {
  MakeSqliteFile(R"(
      CREATE TABLE player (id TEXT PRIMARY KEY, profileName TEXT, loginToken TEXT, exp INTEGER, selectedFormation TEXT);
      CREATE TABLE playerItem (id TEXT PRIMARY KEY, playerId TEXT, dataId TEXT, amount INTEGER, exp INTEGER,
                               equipItemId TEXT, equipPosition TEXT);
      CREATE TABLE playerStamina (id TEXT PRIMARY KEY, playerId TEXT, dataId TEXT, amount INTEGER, recoveredTime INTEGER);
      CREATE TABLE playerBattle (id TEXT PRIMARY KEY, playerId TEXT, dataId TEXT, session TEXT, battleResult INTEGER,
                                 rating INTEGER);
      INSERT INTO player VALUES ('p', 'Ann', 'token', 70, 'A');
      INSERT INTO playerItem VALUES ('i', 'p', 'sword', 1, 5, '', '');
      INSERT INTO playerStamina VALUES ('p_S', 'p', 'S', 4, 5000000000);
      INSERT INTO playerBattle VALUES ('b', 'p', 'meadow', 's', 2, 3);)");
  const std::pair<const char*, const char*> expected[] = {{"player", "p|Ann|token|70|A|0|0|0|||0||||"},
                                                          {"playerItem", "i|p|sword|1|5|||{}|"},
                                                          {"playerStamina", "p_S|p|S|4|5000000000|0|0|"},
                                                          {"playerBattle", "b|p|meadow|s|2|3|0|"}};
  for (int opening = 0; opening < 2; ++opening) {
    SqliteStorage storage(path);
    for (const auto& [table, values] : expected) {
      DbRowsReader reader = storage.ExecuteReader(std::string("SELECT * FROM ") + table);
      ASSERT_TRUE(reader.Read());
      std::string row;
      for (int column = 0; column < reader.FieldCount(); ++column) {
        const Cell& cell = reader.GetObject(column);
        row += (cell.type == Cell::Type::Text ? cell.text : std::to_string(cell.integer)) + "|";
      }
      EXPECT_EQ(row, values);
    }
    EXPECT_EQ(FieldOf(storage.Find("player", {{"id", "p"}}, 1).at(0), "arenaScore"), Cell(0));
  }
}

TEST_F(SaveFiles, AnotherProgramsDatabaseIsRefused) {
  MakeSqliteFile("CREATE TABLE recipes (name TEXT)");
  ExpectRefused<SqliteStorage>("not a saved game");
  ExpectRefused<DocumentStorage>("not a saved game");

  Files::Delete(path);
  {
    KeyValueFile file(path, 1);
    file.Begin();
    file.OpenMap("recipes");
    file.Commit();
  }
  ExpectRefused<DocumentStorage>("not a saved game");
  ExpectRefused<SqliteStorage>("not a database");
}

TEST_F(SaveFiles, ADocumentFileHasOneUserAndReopensAfterAnyCommit) {
  // Pages that one transaction takes and frees again are the ones that may never be written.
  for (int round = 1; round <= 12; ++round) {
    DocumentStorage storage(path);
    EXPECT_THROW(DocumentStorage second(path), StorageError);
    Transaction transaction(storage);
    for (int i = 0; i < round * 10; ++i) {
      storage.Insert("player", {{"id", std::to_string(i)}, {"profileName", std::string(round * 300, 'x')}});
    }
    storage.Delete("player", {});
    transaction.Commit();
  }
  EXPECT_LT(SaveFile::Size(path), 4 << 20);
}

TEST_F(SaveFiles, DocumentsWithoutSomeIndexedValuesReopen) {
  // An item is found by its id, by the item that it is equipped to, by its player and data id, and by its player.
  const Row bare{{"id", "bare"}};
  const Row unset{{"id", "unset"}, {"playerId", Cell()}, {"dataId", Cell()}, {"equipItemId", Cell()}};
  const Row half{{"id", "half"}, {"playerId", "Ann"}, {"dataId", "sword"}};
  const std::pair<const char*, std::function<void(DocumentStorage&)>> steps[] = {
      {"inserted",
       [&](DocumentStorage& storage) {
         for (const Row& row : {bare, unset, half}) storage.Insert("playerItem", row);
       }},
      {"values left out",
       [&](DocumentStorage& storage) {
         storage.Update("playerItem", {{"id", "half"}});
       }},
      {"values set again", [&](DocumentStorage& storage) { storage.Update("playerItem", half); }},
      {"values left out again",
       [&](DocumentStorage& storage) {
         storage.Update("playerItem", {{"id", "half"}});
       }},
      {"deleted", [&](DocumentStorage& storage) { storage.Delete("playerItem", {}); }},
  };
  for (const auto& [step, apply] : steps) {
    {
      DocumentStorage storage(path);
      Transaction transaction(storage);
      apply(storage);
      transaction.Commit();
    }
    EXPECT_NO_THROW(DocumentStorage storage(path)) << step;
  }
}

TEST_F(SaveFiles, ADocumentFileWithAWrongListOfFreePagesIsRefused) {
  {
    DocumentStorage storage(path);
    for (int round = 0; round < 3; ++round) {
      Transaction transaction(storage);
      for (int i = 0; i < 50; ++i) storage.Insert("player", {{"id", std::to_string(i)}, {"profileName", "Ann"}});
      storage.Delete("player", {});
      transaction.Commit();
    }
  }
  // The database's own record of the free pages: a count, and as many page numbers.
  std::string list;
  {
    MDB_env* environment = nullptr;
    MDB_txn* transaction = nullptr;
    MDB_cursor* cursor = nullptr;
    mdb_env_create(&environment);
    mdb_env_set_maxdbs(environment, 20);
    ASSERT_EQ(mdb_env_open(environment, path.c_str(), MDB_NOSUBDIR | MDB_NOLOCK | MDB_RDONLY, 0), MDB_SUCCESS);
    mdb_txn_begin(environment, nullptr, MDB_RDONLY, &transaction);
    mdb_cursor_open(transaction, 0, &cursor);
    MDB_val key{};
    MDB_val value{};
    ASSERT_EQ(mdb_cursor_get(cursor, &key, &value, MDB_FIRST), MDB_SUCCESS);
    list.assign(static_cast<const char*>(value.mv_data), value.mv_size);
    mdb_cursor_close(cursor);
    mdb_txn_abort(transaction);
    mdb_env_close(environment);
  }
  // Pages that are no longer used may hold older copies.
  std::string bytes = *Files::Read(path);
  ASSERT_NE(bytes.find(list), std::string::npos);
  for (size_t place = bytes.find(list); place != std::string::npos; place = bytes.find(list, place + 1)) {
    bytes[place + 3] = '\x7f';
  }
  Files::Write(path, bytes);
  ExpectRefused<DocumentStorage>("damaged");
}

TEST_F(SaveFiles, ADocumentFileWithoutAPageSizeIsRefused) {
  { DocumentStorage storage(path); }
  std::string bytes = *Files::Read(path);
  // Each of the two pages that describe the file keeps the size of a page.
  const size_t at = sizeof(PageLayout::Header) + offsetof(PageLayout::Meta, freePages.pad);
  for (const size_t page : {size_t{0}, size_t{4096}}) bytes.replace(page + at, 4, 4, '\0');
  Files::Write(path, bytes);
  ExpectRefused<DocumentStorage>("damaged");
}

TEST(DocumentCodec, ADamagedDocumentIsReadOrReported) {
  const Row row{{"id", std::string("a\0\xff", 3)}, {"amount", -5}};
  const std::string bytes = DocumentCodec::Encode(row);
  EXPECT_EQ(DocumentCodec::Decode(bytes), row);
  for (size_t place = 0; place < bytes.size(); ++place) {
    std::string changed = bytes;
    changed[place] = static_cast<char>(~changed[place]);
    for (const std::string& damaged : {changed, bytes.substr(0, place)}) {
      try {
        EXPECT_NE(DocumentCodec::Decode(damaged), row);
      } catch (const StorageError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("damaged"));
      }
    }
  }
  for (int seed = 0; seed < MutationCount(200); ++seed) {
    try {
      DocumentCodec::Decode(Mutator(seed).Bytes(bytes));
    } catch (const StorageError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr("damaged"));
    }
  }
}

TEST_F(SaveFiles, TheReaderAnswersZeroForAMissingNumberAndFailsForAMissingText) {
  SqliteStorage storage(path);
  DbRowsReader reader =
      storage.ExecuteReader("SELECT @big AS big, 'x' AS name, NULL AS unset", {{"big", (int64_t{1} << 32) + 1}});
  EXPECT_EQ(reader.GetInt64("big"), 0);
  EXPECT_TRUE(reader.Read());
  EXPECT_FALSE(reader.Read());
  EXPECT_EQ(reader.GetInt32("big"), 1);
  EXPECT_EQ(reader.GetInt64(0), (int64_t{1} << 32) + 1);
  EXPECT_EQ(reader.GetString("name"), "x");
  for (const char* column : {"name", "unset", "absent"}) EXPECT_EQ(reader.GetInt32(column), 0);
  for (const char* column : {"big", "unset", "absent"}) EXPECT_THROW(reader.GetString(column), StorageError);
  EXPECT_THROW(storage.ExecuteReader("SELECT 1 AS a, 2 AS a"), StorageError);
  EXPECT_THROW(storage.ExecuteNonQuery("SELECT 1; DROP TABLE player"), StorageError);
}

}  // namespace
}  // namespace vornic
