/*
 * Checks the two save formats, an SQLite file and an LMDB document file, from the file upwards:
 * what a new save holds, how an older one gains what it lacks, and which files are turned away.
 * The SaveFiles tests build a file at one path, often alter it with plain SQLite, LMDB or byte
 * edits, and then construct a storage on it, since the constructor is where migration and checking
 * take place. A document storage must be closed before the file is opened again, because it admits
 * one user at a time. Two further suites run the local server's operations and compare counters of
 * its storage before and after, to see that lookups go by indexes. The last tests cover the
 * document codec and the SQLite row reader.
 */
#include <gmock/gmock.h>
#include <lmdb.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <functional>
#include <optional>

#include "data/game_database.h"
#include "data/item.h"
#include "local_server.h"
#include "localserver/docdb/document_codec.h"
#include "localserver/docdb/document_storage.h"
#include "localserver/docdb/page_layout.h"
#include "localserver/save_file.h"
#include "localserver/sqlite/sqlite_storage.h"
#include "localserver/sqlite/sqlite_tables.h"
#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/guid.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "support/kill_at_write.h"
#include "support/mutations.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

/// A row of every column, whose texts name the owner and the column.
Row MadeUpRow(const SqliteTable& table, const std::string& owner) {
  Row row;
  for (const SqliteColumn& column : table.columns) {
    const bool isText = column.type == SqliteColumn::Text;
    // For the owner "Ann", a playerItem row has the id "Ann_id", the playerId "Ann_playerId" and
    // the amount 7. Rows of different owners therefore never share an id, and tests below look
    // rows up by these made-up texts.
    row.push_back({column.field, isText ? Cell(owner + "_" + column.name) : Cell(7)});
  }
  return row;
}

// Gives each test a fresh folder and a path in it where no file exists yet. It holds no storage
// open, so a test decides when the file is opened, closed or altered between openings.
class SaveFiles : public testing::Test {
 protected:
  // Runs the statements on whatever lies at the path: a missing file is created, an existing save
  // is altered. It goes through SQLite alone, so none of the storage's own checks stand in the way
  // of a deliberate change.
  void MakeSqliteFile(const char* sql) {
    sqlite3* connection = nullptr;
    sqlite3_open(path.c_str(), &connection);
    EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(connection);
  }

  /// A save that the game made, with rows of two players in every table.
  void MakeGameSave() {
    SqliteStorage storage(path);
    // Declared after the storage, so it is destroyed before it; the file is closed again when this
    // method returns, and callers can open it with another library.
    Transaction transaction(storage);
    for (const SqliteTable& table : SqliteTable::All()) {
      for (const char* owner : {"Ann", "Bob"}) storage.Insert(table.name, MadeUpRow(table, owner));
    }
    transaction.Commit();
  }

  /// Says what SQLite's own full check says of the file, after rolling back what a killed commit left in its journal.
  std::string FullCheck() {
    // Rolling back a journal writes to the file, hence the read-write opening. If the file can't
    // be read at all, the callback may not run and the verdict stays empty, which callers also see
    // as different from "ok".
    sqlite3* connection = nullptr;
    sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    std::string verdict;
    sqlite3_exec(
        connection, "PRAGMA integrity_check(1)",
        [](void* into, int, char** values, char**) {
          *static_cast<std::string*>(into) = values[0];
          // Any other value would make sqlite3_exec stop and report an abort.
          return 0;
        },
        &verdict, nullptr);
    sqlite3_close(connection);
    return verdict;
  }

  template <class Kind>
  void ExpectRefused(const char* why) {
    // The bytes are kept to show that a refusal neither repairs nor migrates the file. They are
    // compared inside EXPECT_TRUE rather than with EXPECT_EQ, so that a failure doesn't print two
    // whole binary files.
    const auto before = Files::Read(path);
    EXPECT_THAT([&] { Kind storage(path); }, testing::ThrowsMessage<StorageError>(testing::HasSubstr(why)));
    EXPECT_TRUE(Files::Read(path) == before);
  }

  // Must stay ahead of the path, whose initializer calls it; members are initialized in the order
  // of their declaration.
  TempFolder folder;
  std::string path = folder.Path("save");
};

TEST_F(SaveFiles, LieInTheDataFolderOnlyOnAPhone) {
  EXPECT_EQ(SaveFile::Locate("./vornicDb.db"), "./vornicDb.db");
  Device::SetPhone(true);
  Device::SetDataFolder("/data");
  // On a phone the authored path is taken as relative even when it starts with a slash:
  // "./saves/game.db", "saves/game.db" and "/saves/game.db" all end up at "/data/saves/game.db".
  for (const char* authored : {"./saves/game.db", "saves/game.db", "/saves/game.db"}) {
    EXPECT_EQ(SaveFile::Locate(authored), "/data/saves/game.db");
  }
  // These settings belong to the process and not to the fixture, so without this the tests that
  // run later would still be on a phone.
  Device::SetPhone(false);
  Device::SetDataFolder("");
}

TEST_F(SaveFiles, ANewSqliteFileHasTheAgreedTables) {
  SqliteStorage storage(path);
  EXPECT_EQ(storage.ExecuteScalar("SELECT COUNT(*) FROM sqlite_master WHERE type='table'"), Cell(16));
  // SQLite makes indexes of its own for text primary keys and stores no SQL for them. The
  // condition leaves those out, so the count covers just the ones created by a statement.
  EXPECT_EQ(storage.ExecuteScalar("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"),
            Cell(SqliteIndex::All().size()));
  // SQLite keeps the text of a CREATE TABLE statement, so the comparison covers its line breaks
  // and indentation as well as its columns.
  EXPECT_EQ(
      storage.ExecuteScalar("SELECT sql FROM sqlite_master WHERE name=@name", {{"@name", "clanUnlockIcon"}})->text,
      "CREATE TABLE clanUnlockIcon (\r\n            id TEXT NOT NULL PRIMARY KEY,"
      "\r\n            clanId TEXT NOT NULL,\r\n            iconId TEXT NOT NULL)");
  const auto& item = SqliteTable::Named("playerItem");
  const auto& achievement = SqliteTable::Named("playerAchievement");
  // An update names the row by its id and sets the other columns, except that the one for
  // playerItem leaves out randomedAttributes, which is written at insertion alone. The
  // playerAchievement pair shows the plain case, where both statements cover the same columns.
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
      {SqliteIndex::All().back().CreateStatement(),
       "CREATE INDEX IF NOT EXISTS clanUnlockTitle_clanId ON clanUnlockTitle (clanId)"},
      {SqliteMigration::All()[10].Statement(),
       "ALTER TABLE playerItem ADD randomedAttributes TEXT NOT NULL DEFAULT '{}';"},
  };
  for (const auto& [statement, agreed] : statements) EXPECT_EQ(statement, agreed);
  // The statements above pin the migrations at positions 0 and 10, so adding one in between, or
  // reordering them, shows up here.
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
  // Every value is followed by a bar, so an empty text appears as two bars in a row. The old
  // columns come first with their values, then the added ones with their defaults: 9 for player, 1
  // for playerItem, 2 for playerStamina and 1 for playerBattle, which makes 13, as many as there
  // are migrations. The recoveredTime of 5000000000 doesn't fit in 32 bits and must come through
  // whole.
  const std::pair<const char*, const char*> expected[] = {{"player", "p|Ann|token|70|A|0|0|0|||0||||"},
                                                          {"playerItem", "i|p|sword|1|5|||{}|"},
                                                          {"playerStamina", "p_S|p|S|4|5000000000|0|0|"},
                                                          {"playerBattle", "b|p|meadow|s|2|3|0|"}};
  // The first opening migrates the file. The second finds the columns already there and has to
  // leave the rows exactly as they were, where adding a column twice would be an error.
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
    // The old file was made without a single one of these indexes, so the opening has to create
    // them along with the columns.
    EXPECT_EQ(storage.ExecuteScalar("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"),
              Cell(SqliteIndex::All().size()));
  }
}

TEST_F(SaveFiles, AKillWhileAnOlderSaveGainsItsIndexesLeavesItWholeForTheNextOpening) {
  MakeGameSave();
  std::string drops;
  // Leaves a current save that lacks nothing but its indexes, so the opening under test has just
  // those to add.
  for (const SqliteIndex& index : SqliteIndex::All()) drops += "DROP INDEX " + index.Name() + ";";
  MakeSqliteFile(drops.c_str());
  const std::string older = *Files::Read(path);

  int writes = 0;
  try {
    // The first callback puts the older file back, so that each run starts from the same bytes;
    // the third is the opening that gets killed; the last inspects what is left, told at which
    // write the kill came.
    writes = KillAtEachWrite(
        [&] { Files::Write(path, older); }, [] {}, [&] { SqliteStorage storage(path); },
        [&](int writes) {
          // Comes before the storage opens the file, so that it judges what the kill left and not
          // what the next opening made of it. A failed ASSERT leaves this callback alone, not the
          // whole test.
          ASSERT_EQ(FullCheck(), "ok") << "killed at write " << writes;
          {
            SqliteStorage storage(path);
            EXPECT_EQ(storage.ExecuteScalar("SELECT COUNT(*) FROM sqlite_master WHERE "
                                            "type='index' AND sql IS NOT NULL"),
                      Cell(SqliteIndex::All().size()))
                << "killed at write " << writes;
            EXPECT_EQ(storage.Find("playerItem", {{"playerId", "Ann_playerId"}}, Storage::kNoLimit).size(), 1U);
          }
          EXPECT_EQ(FullCheck(), "ok") << "opened after a kill at write " << writes;
        });
  } catch (const CannotFollowWrites& cannot) {
    // Where the writes of a process can't be followed, there is nothing to kill at, so the test is
    // skipped instead of failing.
    GTEST_SKIP() << cannot.what();
  }
  // Without this, a run in which no write was intercepted would pass without having checked
  // anything.
  EXPECT_GT(writes, 2) << "The opening was never killed at a write";
}

TEST_F(SaveFiles, ASqliteSaveWithAnythingTheGameDoesNotMakeIsRefused) {
  // The additions cover objects of a kind or name that the game doesn't have, and also indexes
  // that bear a name of the game's but differ in uniqueness or collation, so comparing names alone
  // wouldn't be enough. ANALYZE is here because it adds a statistics table to the schema.
  const char* const additions[] = {
      "CREATE TRIGGER keep BEFORE UPDATE ON playerCurrency BEGIN SELECT RAISE(IGNORE); END",
      "CREATE VIEW rich AS SELECT * FROM playerCurrency",
      "CREATE INDEX playerCurrency_amount ON playerCurrency (amount)",
      "CREATE TABLE recipes (name TEXT)",
      "DROP INDEX playerItem_playerId_dataId_amount; CREATE UNIQUE INDEX playerItem_playerId_dataId_amount ON "
      "playerItem "
      "(playerId, dataId, amount)",
      "DROP INDEX player_profileName; CREATE INDEX player_profileName ON player (profileName COLLATE NOCASE)",
      "ANALYZE",
  };
  for (const char* addition : additions) {
    // The last round's file still holds its addition and would be refused by the storage that
    // MakeGameSave opens.
    Files::Delete(path);
    MakeGameSave();
    MakeSqliteFile(addition);
    SCOPED_TRACE(addition);
    ExpectRefused<SqliteStorage>("not a saved game");
  }
}

TEST_F(SaveFiles, ASqliteSaveWhoseIndexDoesNotMatchItsTableIsRefused) {
  struct Damage {
    const char* index;
    /// On a table that stands for the index, whose key columns are followed by the row's number, `r`.
    const char* sql;
    /// Battles besides those of the save, so many that their table is checked in several ranges of rows.
    int battles = 0;
  };
  constexpr int kMany = 30000;
  // MakeGameSave inserts Ann's row first and Bob's second, so r is 1 for Ann and 2 for Bob. The
  // entries of an index are in turn missing, changed in a key, added without a matching row, or
  // pointed at another row. Changing r leaves the number of entries as it was, so counting them
  // can't reveal it. With kMany, the extra battles take the rows 3 to 30002, and the damage lies
  // in the middle or at the very end.
  const Damage damages[] = {
      {"sqlite_autoindex_playerCurrency_1", "DELETE FROM imposter WHERE r = 1"},
      {"sqlite_autoindex_playerCurrency_1", "UPDATE imposter SET k0 = k0 || 'x' WHERE r = 1"},
      {"sqlite_autoindex_playerCurrency_1", "INSERT INTO imposter SELECT k0 || 'x', r FROM imposter WHERE r = 1"},
      {"sqlite_autoindex_playerCurrency_1", "UPDATE imposter SET r = 3 WHERE r = 2"},
      {"playerBattle_playerId_battleResult_battleType", "DELETE FROM imposter WHERE r = 2"},
      {"playerBattle_playerId_battleResult_battleType", "UPDATE imposter SET k1 = 0 WHERE r = 2"},
      {"playerItem_playerId_dataId_amount", "INSERT INTO imposter VALUES ('Ann_playerId', 'Ann_dataId', 7, 2)"},
      {"sqlite_autoindex_playerBattle_1", "DELETE FROM imposter WHERE r = 15000", kMany},
      {"sqlite_autoindex_playerBattle_1", "UPDATE imposter SET r = 1 WHERE r = 30002", kMany},
      {"playerBattle_playerId_battleResult_battleType", "UPDATE imposter SET k1 = 0 WHERE r = 20001", kMany},
  };
  for (const auto& [index, sql, battles] : damages) {
    Files::Delete(path);
    MakeGameSave();
    sqlite3* connection = nullptr;
    sqlite3_open(path.c_str(), &connection);
    if (battles > 0) {
      const std::string more = fmt::format(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {}) INSERT INTO playerBattle "
          "(id, playerId, dataId, session, battleResult, rating) SELECT 'b' || i, 'Ann', 'meadow', 's' || i, 2, 3 "
          "FROM n",
          battles);
      ASSERT_EQ(sqlite3_exec(connection, more.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      // Whole, it is sound, in all its ranges.
      EXPECT_NO_THROW(SqliteStorage{path});
    }
    int page = 0;
    std::string columns;
    // The first query yields one row, the root page. From then on the page is no longer 0, so the
    // rows of the second query go to the columns instead. For playerItem_playerId_dataId_amount
    // they become "k0, k1, k2, ", as the key restarts at 0 with each query.
    for (const char* sql :
         {"SELECT rootpage FROM sqlite_master WHERE name=?", "SELECT name FROM pragma_index_info(?)"}) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
      sqlite3_bind_text(statement, 1, index, -1, SQLITE_STATIC);
      for (int key = 0; sqlite3_step(statement) == SQLITE_ROW; ++key) {
        if (page == 0)
          page = sqlite3_column_int(statement, 0);
        else
          columns += fmt::format("k{}, ", key);
      }
      sqlite3_finalize(statement);
    }
    // SQLite's own way to write to an index as if it were a table.
    sqlite3_test_control(SQLITE_TESTCTRL_IMPOSTER, connection, "main", 1, page);
    // With three key columns this reads (k0, k1, k2, r, PRIMARY KEY (k0, k1, k2, r)) WITHOUT
    // ROWID. Such a table is stored as a tree of its primary key, the same shape as an index entry
    // with the row's number last, which is why it can stand for the index.
    const std::string imposter = fmt::format("CREATE TABLE imposter ({0}r, PRIMARY KEY ({0}r)) WITHOUT ROWID", columns);
    ASSERT_EQ(sqlite3_exec(connection, imposter.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Ends the special mode, so later statements are treated normally, while the imposter table
    // stays usable on this connection. It is not written to the file's schema, so the storage
    // won't meet it as an unknown table.
    sqlite3_test_control(SQLITE_TESTCTRL_IMPOSTER, connection, "main", 0, 0);
    ASSERT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(connection);
    // A statement that matched no entry would leave a sound save, and the test would then blame
    // the storage for accepting it.
    EXPECT_EQ(sqlite3_changes(connection), 1) << sql;
    sqlite3_close(connection);

    SCOPED_TRACE(fmt::format("{}: {}", index, sql));
    // SQLite's verdict confirms that the damage is real before the storage is asked to notice it.
    EXPECT_NE(FullCheck(), "ok");
    ExpectRefused<SqliteStorage>("damaged");
  }
}

TEST_F(SaveFiles, ASqliteSaveWhoseIndexIsOutOfOrderIsRefused) {
  MakeGameSave();
  int page = 0;
  {
    SqliteStorage storage(path);
    page = static_cast<int>(
        storage.ExecuteScalar("SELECT rootpage FROM sqlite_master WHERE name='sqlite_autoindex_playerCurrency_1'")
            ->integer);
  }
  // The page's first two cells change places in the list that orders them, so each entry is whole but out of order.
  std::string bytes = *Files::Read(path);
  const size_t pageSize = 4096;
  // Pages are numbered from 1, so page 5 would start at 4 * 4096 = 16384. A leaf's header takes 8
  // bytes, and after it comes the list of cells, with 2 bytes for the place of each one.
  const size_t cells = (page - 1) * pageSize + 8;
  ASSERT_EQ(bytes[(page - 1) * pageSize], '\x0a') << "a leaf of an index";
  // Exchanges bytes 0 and 1 of the list with bytes 2 and 3. The two cells are the entries of Ann
  // and Bob, so no entry is lost or altered and just their order is wrong.
  std::swap_ranges(bytes.begin() + cells, bytes.begin() + cells + 2, bytes.begin() + cells + 2);
  Files::Write(path, bytes);
  EXPECT_NE(FullCheck(), "ok");
  ExpectRefused<SqliteStorage>("damaged");
}

TEST_F(SaveFiles, AnotherProgramsDatabaseIsRefused) {
  MakeSqliteFile("CREATE TABLE recipes (name TEXT)");
  ExpectRefused<SqliteStorage>("not a saved game");
  ExpectRefused<DocumentStorage>("not a saved game");

  // The LMDB file below is made at the same path, where the SQLite file still lies.
  Files::Delete(path);
  {
    KeyValueFile file(path, 1);
    // A map is created inside a write transaction and reaches the file with its commit. The block
    // then closes the file before the storages try it.
    file.Begin();
    file.OpenMap("recipes");
    file.Commit();
  }
  ExpectRefused<DocumentStorage>("not a saved game");
  // The message differs from the one above because this file fails as an SQLite database at all,
  // while the recipes file was a valid one with the wrong tables.
  ExpectRefused<SqliteStorage>("not a database");
}

TEST_F(SaveFiles, ADocumentFileHasOneUserAndReopensAfterAnyCommit) {
  // Pages that one transaction takes and frees again are the ones that may never be written.
  for (int round = 1; round <= 12; ++round) {
    // Opened anew in every round, so each opening has to accept the file that the previous commit
    // left. The load grows from 10 names of 300 characters to 120 names of 3600, which makes the
    // transactions take ever more pages.
    DocumentStorage storage(path);
    EXPECT_THROW(DocumentStorage second(path), StorageError);
    Transaction transaction(storage);
    for (int i = 0; i < round * 10; ++i) {
      storage.Insert("player", {{"id", std::to_string(i)}, {"profileName", std::string(round * 300, 'x')}});
    }
    // Without conditions it removes every player, within the transaction that inserted them.
    storage.Delete("player", {});
    transaction.Commit();
  }
  // The bound is 4 MiB. As no player survives a round, the pages of earlier rounds should be used
  // again and not pile up.
  EXPECT_LT(SaveFile::Size(path), 4 << 20);
}

TEST_F(SaveFiles, DocumentsWithoutSomeIndexedValuesReopen) {
  // An item is found by its id, by the item that it is equipped to, by its player and data id, and by its player.
  const Row bare{{"id", "bare"}};
  // Null values are a case apart from the absent ones of the row above: the fields are there, but
  // hold nothing to index.
  const Row unset{{"id", "unset"}, {"playerId", Cell()}, {"dataId", Cell()}, {"equipItemId", Cell()}};
  const Row half{{"id", "half"}, {"playerId", "Ann"}, {"dataId", "sword"}};
  // Each step works on the file that the one before it left, so their order matters: the
  // half-filled row loses its indexed values, regains them and loses them again before everything
  // is deleted.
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
      // The block closes this storage before the check below opens the file again; while it was
      // open, a second one would be refused.
      DocumentStorage storage(path);
      Transaction transaction(storage);
      apply(storage);
      transaction.Commit();
    }
    EXPECT_NO_THROW(DocumentStorage storage(path)) << step;
  }
}

/// Removes a map and its records from a document file, with LMDB alone.
void DropMap(const std::string& path, const char* name) {
  MDB_env* environment = nullptr;
  MDB_txn* transaction = nullptr;
  MDB_dbi map = 0;
  mdb_env_create(&environment);
  // LMDB takes this limit only before the environment is opened, and without it named maps can't
  // be opened at all.
  mdb_env_set_maxdbs(environment, 20);
  ASSERT_EQ(mdb_env_open(environment, path.c_str(), MDB_NOSUBDIR | MDB_NOLOCK, 0600), MDB_SUCCESS);
  mdb_txn_begin(environment, nullptr, 0, &transaction);
  ASSERT_EQ(mdb_dbi_open(transaction, name, 0, &map), MDB_SUCCESS);
  // The last argument of 1 deletes the map itself; 0 would empty it and leave its name in the
  // file.
  mdb_drop(transaction, map, 1);
  ASSERT_EQ(mdb_txn_commit(transaction), MDB_SUCCESS);
  mdb_env_close(environment);
}

TEST_F(SaveFiles, OpenStacksAreFoundInTheOrderOfInsertionAlsoInASaveFromBefore) {
  {
    DocumentStorage storage(path);
    Transaction inserting(storage);
    const auto stack = [&](const char* id, const char* playerId, const char* dataId, std::optional<int> amount) {
      Row row{{"id", id}, {"playerId", playerId}, {"dataId", dataId}};
      if (amount) row.push_back({"amount", *amount});
      storage.Insert("playerItem", row);
    };
    // The search below is for Ann's stone under 9. It finds a, b and e, as case is ignored in both
    // the player and the item. It passes over c, whose 9 is not below 9, d with 12, f as another
    // item, g as Bob's, and h, which has no amount.
    stack("a", "Ann", "stone", 5);
    stack("b", "Ann", "stone", -2);
    stack("c", "Ann", "stone", 9);
    stack("d", "Ann", "stone", 12);
    stack("e", "Ann", "Stone", 3);
    stack("f", "Ann", "potion", 1);
    stack("g", "Bob", "stone", 1);
    stack("h", "Ann", "stone", std::nullopt);
    inserting.Commit();
  }
  // Saves of earlier versions have no index of the stacks by their amounts.
  DropMap(path, "orderedIndex");
  const auto openBelowNine = [&](const std::function<void(DocumentStorage&)>& change) {
    DocumentStorage storage(path);
    Transaction transaction(storage);
    std::string ids;
    for (const Row& row :
         storage.Find("playerItem", {{"playerId", "ANN"}, {"dataId", "stone"}, {"amount", 9, Condition::Below}},
                      Storage::kNoLimit)) {
      ids += FieldOf(row, "id").text;
    }
    // Runs after the search and in the same transaction, so the returned ids show the save as it
    // was before the change.
    change(storage);
    transaction.Commit();
    return ids;
  };
  // By amount the order would be b, e, a; the ids come in the order of insertion. This opening
  // also meets the file without the index, so the answer rests on one built anew.
  EXPECT_EQ(openBelowNine([](DocumentStorage& storage) {
              storage.Update("playerItem", {{"id", "d"}, {"playerId", "Ann"}, {"dataId", "stone"}, {"amount", 3}});
              storage.Delete("playerItem", {{"id", "a"}});
            }),
            "abe");
  // The stack a is gone and d, now at 3, has come below the bound. It stands between b and e, so
  // an update keeps a row's place in the order of insertion. This time the file was saved with the
  // index in it.
  EXPECT_EQ(openBelowNine([](DocumentStorage&) {}), "bde");
}

// A start killed at any moment of the first opening of a save from before the index of stacks by amount leaves the save
// as it was or with the whole index: either way it opens, and finds the stacks below a bound.
TEST_F(SaveFiles, AKillAtAnyMomentOfTheFirstOpeningOfASaveFromBeforeLeavesItToOpen) {
  constexpr int kStacks = 2000;
  {
    DocumentStorage storage(path);
    Transaction inserting(storage);
    for (int stack = 0; stack < kStacks; ++stack) {
      storage.Insert(
          "playerItem",
          {{"id", fmt::format("s{}", stack)}, {"playerId", "Ann"}, {"dataId", "stone"}, {"amount", stack % 10}});
    }
    inserting.Commit();
  }
  DropMap(path, "orderedIndex");
  const std::string before = *Files::Read(path);
  // The opening happens in a process of its own, because SIGKILL would otherwise end the test as
  // well. _exit leaves without running the exit handlers that the child inherited from the test
  // program.
  const auto openApart = [&] {
    const pid_t child = fork();
    if (child == 0) {
      RunGuarded([&] { DocumentStorage{path}; });
      _exit(0);
    }
    return child;
  };
  const auto start = std::chrono::steady_clock::now();
  // Measures one undisturbed opening, including the start of the process, to know over what span
  // the kills should be spread.
  waitpid(openApart(), nullptr, 0);
  const auto opening = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

  SeededRandom moments(Random::TickSeed());
  for (int round = 0; round < 20; ++round) {
    // The measured opening, or the last round, may have added the index already, and then there
    // would be nothing left to interrupt.
    Files::Write(path, before);
    const pid_t child = openApart();
    // Waits up to one and a half times the measured opening: if that took 4000 microseconds, the
    // kill comes within about 6000. Some kills can thus fall before the work starts and some after
    // it has ended.
    usleep(moments.Next(0, static_cast<int>(opening.count() * 3 / 2)));
    kill(child, SIGKILL);
    // kill returns before the process is gone. Waiting makes sure that it no longer holds the
    // file, which admits one user, and that it leaves no zombie.
    waitpid(child, nullptr, 0);
    DocumentStorage storage(path);
    Transaction reading(storage);
    EXPECT_EQ(storage
                  .Find("playerItem", {{"playerId", "Ann"}, {"dataId", "stone"}, {"amount", 3, Condition::Below}},
                        Storage::kNoLimit)
                  .size(),
              kStacks * 3 / 10)
        << "round " << round;
  }
}

TEST_F(SaveFiles, ADocumentFileWithAWrongListOfFreePagesIsRefused) {
  {
    DocumentStorage storage(path);
    // Deleting what was just inserted gives pages back, and the commits record them in the list
    // that this test damages.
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
    // Map 0 is the one in which LMDB itself keeps the free pages.
    mdb_cursor_open(transaction, 0, &cursor);
    MDB_val key{};
    MDB_val value{};
    ASSERT_EQ(mdb_cursor_get(cursor, &key, &value, MDB_FIRST), MDB_SUCCESS);
    // Copied before the transaction ends, because the value points into the mapped file and is
    // valid no longer than that.
    list.assign(static_cast<const char*>(value.mv_data), value.mv_size);
    mdb_cursor_close(cursor);
    mdb_txn_abort(transaction);
    mdb_env_close(environment);
  }
  // Pages that are no longer used may hold older copies.
  std::string bytes = *Files::Read(path);
  ASSERT_NE(bytes.find(list), std::string::npos);
  for (size_t place = bytes.find(list); place != std::string::npos; place = bytes.find(list, place + 1)) {
    // On a little-endian machine this is the fourth byte of the count, so the list now claims at
    // least 0x7f000000 pages, over two billion, far more than it has room for.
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
  // LMDB goes by whichever of the two pages holds the newer transaction, so both lose the size;
  // otherwise the one in use might be the one left intact.
  for (const size_t page : {size_t{0}, size_t{4096}}) bytes.replace(page + at, 4, 4, '\0');
  Files::Write(path, bytes);
  ExpectRefused<DocumentStorage>("damaged");
}

/// Asks for every operation that looks something up in the save.
class EveryLookup : public LocalServer {
 protected:
  // Checks no results. ASK requires exactly one answer to each operation, but an error counts as
  // an answer too, so a caller judges the run by the storage's counters.
  void AskForEveryOperation();
};

void EveryLookup::AskForEveryOperation() {
  Win("meadow");
  ASK(OpenLootBox, "chest", 1);
  // The five stones granted here serve this recipe and also LevelUpItem and EvolveItem below,
  // which look up their stone with Own and need one to be there.
  ASK(CraftItem, "forge_ring", {{Grant("stone", 5), 1}, {Own("potion"), 2}});
  const std::string knight = Own("knight");
  ASK(EquipItem, knight, Own("sword"), "WEAPON");
  ASK(UnEquipItem, Own("sword"));
  ASK(LevelUpItem, knight, {{Own("stone"), 1}});
  ASK(EvolveItem, knight, {{Own("stone"), 1}});
  ASK(SellItems, {{Own("potion"), 1}});
  ASK(SetFormation, knight, "STAGE_FORMATION_A", 0);
  ASK(SelectFormation, "STAGE_FORMATION_B", EFormationType::Stage);
  // FinishDuel has to name the session of a duel that was started, so it is kept from this answer.
  const std::string duel = ASK(StartDuel, "Fake_Rival").session;
  ASK(FinishDuel, duel, EBattleResult::Win, 0, 0);
  ASK(ReviveCharacters);
  ASK(EarnAchievementReward, "first_win");
  ASK(OpenInGamePackage, "supplies");
  ASK(OpenIapPackage_iOS, "gems.small", "");
  ASK(ConvertHardCurrency, 1);
  ASK(SpinFortuneWheel, "wheel");
  ASK(RefillStamina, "STAGE_STAMINA");
  ASK(GetRefillStaminaInfo, "STAGE_STAMINA");
  ASK(SetPlayerIcon, "royal");
  ASK(SetPlayerFrame, "royal");
  ASK(SetPlayerTitle, "royal");
  ASK(SetProfileName, "Annie");
  ASK(GetAvailableStageList);
  ASK(GetAuthList);
  ASK(GetAchievementList);
  ASK(GetItemList);
  ASK(GetCurrencyList);
  ASK(GetStaminaList);
  ASK(GetFormationList);
  ASK(GetUnlockItemList);
  ASK(GetClearStageList);
  ASK(GetUnlockIconList);
  ASK(GetUnlockFrameList);
  ASK(GetUnlockTitleList);
  ASK(GetClanUnlockIconList);
  ASK(GetClanUnlockFrameList);
  ASK(GetClanUnlockTitleList);
  ASK(ValidateLoginToken, true);
  ASK(Login, "Ann", "secret");
  ASK(RegisterOrLogin, "Eve", "secret");
  ASK(GuestLogin, "device");
}

// A suite of its own, so that it can be instantiated for the single back end whose storage its
// test casts to.
class SqliteServer : public EveryLookup {};

TEST_P(SqliteServer, EveryLookupOfTheRulesIsAnsweredByAnIndex) {
  // Rows of others in every table, which a search past the indexes would step through.
  Arrange([](LocalRules& rules) {
    for (const SqliteTable& table : SqliteTable::All()) {
      for (const char* owner : {"Bob", "Cy", "Di"}) rules.storage.Insert(table.name, MadeUpRow(table, owner));
    }
  });
  // The first name that is set lists every player's, once, which reads the whole table by its nature.
  ASK(SetProfileName, "Ann");
  const auto& storage = dynamic_cast<const SqliteStorage&>(OpenedStorage());
  // Taken after the arranging and the first naming, so the comparison at the end covers just the
  // operations in between. It asks for equality: not one row may be scanned.
  const int64_t scanned = storage.RowsScanned();
  AskForEveryOperation();
  EXPECT_EQ(storage.RowsScanned(), scanned);
}

INSTANTIATE_TEST_SUITE_P(, SqliteServer, testing::Values(BackEnd::Sqlite), [](const auto&) { return "Sqlite"; });

class DocumentServer : public EveryLookup {};

TEST_P(DocumentServer, NoLookupOfTheRulesReadsThroughThePlayersHistory) {
  // More of each than a search would read past the indexes: full stacks of every kind that stacks, and settled
  // battles of both kinds.
  constexpr int kHistory = 50;
  Arrange([&](LocalRules& rules) {
    for (const auto& [id, item] : LocalRules::Database().Items) {
      // The condition skips items that don't stack. The stacks inserted are full, so a search for
      // one with room left finds nothing to use in them and would have to step past all 50.
      for (int stack = 0; item->MaxStack() > 1 && stack < kHistory; ++stack) {
        DbPlayerItem full = NewEntry<PlayerItem>(playerId, id);
        // Every copy has the same player and item, so it gets an id of its own to be a separate
        // record.
        full.id = NewGuid();
        full.amount = item->MaxStack();
        rules.colPlayerItem.Insert(full);
      }
    }
    for (const EBattleType type : {EBattleType::Stage, EBattleType::Arena}) {
      for (int past = 0; past < kHistory; ++past) {
        DbPlayerBattle battle = NewEntry<PlayerBattle>(playerId, "meadow");
        battle.id = NewGuid();
        battle.session = NewGuid();
        battle.battleType = type;
        // A settled battle is no candidate when the rules look for one still being fought, so
        // these serve purely as history to be passed over.
        battle.battleResult = EBattleResult::Win;
        rules.colPlayerBattle.Insert(battle);
      }
    }
  });
  const auto& storage = dynamic_cast<const DocumentStorage&>(OpenedStorage());
  const int64_t passedOver = storage.DocumentsPassedOver();
  AskForEveryOperation();
  // The bound applies to all the operations together. A single lookup that read through one of
  // these histories would pass over about 50 documents and break it, while a few passed over here
  // and there are tolerated.
  EXPECT_LT(storage.DocumentsPassedOver() - passedOver, kHistory);
}

INSTANTIATE_TEST_SUITE_P(, DocumentServer, testing::Values(BackEnd::Documents),
                         [](const auto&) { return "Documents"; });

TEST(DocumentCodec, ADamagedDocumentIsReadOrReported) {
  // The text holds a zero byte and a byte that is not valid UTF-8. Its length of 3 is given
  // explicitly, as the string would otherwise end at the zero.
  const Row row{{"id", std::string("a\0\xff", 3)}, {"amount", -5}};
  const std::string bytes = DocumentCodec::Encode(row);
  EXPECT_EQ(DocumentCodec::Decode(bytes), row);
  for (size_t place = 0; place < bytes.size(); ++place) {
    std::string changed = bytes;
    changed[place] = static_cast<char>(~changed[place]);
    // For each place there are two kinds of damage: that byte with all its bits flipped, and the
    // document cut off just before it, which at place 0 leaves nothing. Decoding must either yield
    // a different row or report the damage; returning the original row would mean that it went
    // unnoticed.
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
      // The result is not compared, since nothing here says what a mutated document should hold.
      // What counts is that decoding ends, either normally or with the one expected kind of error.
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
  // No row has been read yet, and a number then answers 0 instead of failing.
  EXPECT_EQ(reader.GetInt64("big"), 0);
  EXPECT_TRUE(reader.Read());
  EXPECT_FALSE(reader.Read());
  // The value is 4294967297, and its low 32 bits are 1. The second Read has already returned
  // false, yet the values of the last row can still be asked for.
  EXPECT_EQ(reader.GetInt32("big"), 1);
  EXPECT_EQ(reader.GetInt64(0), (int64_t{1} << 32) + 1);
  EXPECT_EQ(reader.GetString("name"), "x");
  // A text that is no number, a null and a column that doesn't exist all answer 0. For texts the
  // rule is the opposite: the next line expects a number, a null and a missing column to throw.
  for (const char* column : {"name", "unset", "absent"}) EXPECT_EQ(reader.GetInt32(column), 0);
  for (const char* column : {"big", "unset", "absent"}) EXPECT_THROW(reader.GetString(column), StorageError);
  // Values are asked for by column name, so two columns of one name would be ambiguous, and the
  // query is refused as a whole.
  EXPECT_THROW(storage.ExecuteReader("SELECT 1 AS a, 2 AS a"), StorageError);
  // One call takes one statement; a second one after the semicolon makes it fail.
  EXPECT_THROW(storage.ExecuteNonQuery("SELECT 1; DROP TABLE player"), StorageError);
}

}  // namespace
}  // namespace vornic
