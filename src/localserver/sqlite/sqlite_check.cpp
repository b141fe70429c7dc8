#include "localserver/sqlite/sqlite_check.h"

#include <sodium.h>
#include <sqlite3.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "localserver/save_file.h"
#include "localserver/sqlite/db_rows_reader.h"
#include "localserver/sqlite/sqlite_tables.h"
#include "platform/core/side_by_side.h"

namespace vornic {
namespace {

constexpr int kBusyMilliseconds = 1000;
constexpr size_t kMostThreads = 4;
constexpr int kCacheKiB = 256;
/// Rows that a range of the check sums, and the most ranges of one table.
constexpr int64_t kRowsARange = 10000;
constexpr int64_t kMostRanges = 64;

struct Close {
  void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};

using Connection = std::unique_ptr<sqlite3, Close>;

/// A failure of SQLite while checking; a page that it finds damaged on the way refuses the file as damaged.
[[noreturn]] void Fail(sqlite3* connection) {
  if ((sqlite3_errcode(connection) & 0xff) == SQLITE_CORRUPT) {
    throw StorageError(StorageError::Cause::Damaged, sqlite3_errmsg(connection));
  }
  throw SqliteFailure(connection);
}

/// One value as an index keeps it, in the order that SQLite gives values without a collation of their own.
struct Value {
  int type = SQLITE_NULL;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;

  int Rank() const {
    if (type == SQLITE_NULL) return 0;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return 1;
    return type == SQLITE_TEXT ? 2 : 3;
  }

  long double Number() const { return type == SQLITE_INTEGER ? static_cast<long double>(integer) : real; }

  friend int Compare(const Value& a, const Value& b) {
    if (a.Rank() != b.Rank()) return a.Rank() < b.Rank() ? -1 : 1;
    if (a.Rank() == 0) return 0;
    if (a.Rank() == 1) return (a.Number() > b.Number()) - (a.Number() < b.Number());
    const int bytes = std::memcmp(a.bytes.data(), b.bytes.data(), std::min(a.bytes.size(), b.bytes.size()));
    if (bytes != 0) return bytes;
    return (a.bytes.size() > b.bytes.size()) - (a.bytes.size() < b.bytes.size());
  }

  /// Appends itself to the text that a digest is made of, so that no two values read alike.
  void AppendTo(std::string& entry) const {
    entry.push_back(static_cast<char>(type));
    const auto appendWord = [&](const void* word) { entry.append(static_cast<const char*>(word), 8); };
    if (type == SQLITE_INTEGER) appendWord(&integer);
    if (type == SQLITE_FLOAT) appendWord(&real);
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
      const uint64_t size = bytes.size();
      appendWord(&size);
      entry.append(bytes);
    }
  }
};

/// One statement on the checking connection.
class Query {
 public:
  Query(sqlite3* on, const std::string& sql) : connection(on) {
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) Fail(connection);
  }
  Query(const Query&) = delete;
  ~Query() { sqlite3_finalize(statement); }

  Query& Bind(const std::string& text) {
    const int place = ++bound;
    if (sqlite3_bind_text(statement, place, text.c_str(), -1, SQLITE_TRANSIENT) != SQLITE_OK) Fail(connection);
    return *this;
  }

  Query& Bind(int64_t number) {
    if (sqlite3_bind_int64(statement, ++bound, number) != SQLITE_OK) Fail(connection);
    return *this;
  }

  bool Step() {
    const int status = sqlite3_step(statement);
    if (status == SQLITE_ROW) return true;
    if (status != SQLITE_DONE) Fail(connection);
    return false;
  }

  int64_t Integer(int column) const { return sqlite3_column_int64(statement, column); }

  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
  }

  /// Reads into `value`, whose room is used again.
  void Read(int column, Value& value) const {
    value.type = sqlite3_column_type(statement, column);
    if (value.type == SQLITE_INTEGER) value.integer = sqlite3_column_int64(statement, column);
    if (value.type == SQLITE_FLOAT) value.real = sqlite3_column_double(statement, column);
    if (value.type == SQLITE_TEXT || value.type == SQLITE_BLOB) {
      const void* bytes =
          value.type == SQLITE_TEXT ? sqlite3_column_text(statement, column) : sqlite3_column_blob(statement, column);
      value.bytes.assign(static_cast<const char*>(bytes), sqlite3_column_bytes(statement, column));
    }
  }

 private:
  sqlite3* connection;
  sqlite3_stmt* statement = nullptr;
  int bound = 0;
};

std::string Quoted(const std::string& name) {
  std::string quoted = "\"";
  for (const char letter : name) quoted.append(letter == '"' ? 2 : 1, letter);
  return quoted + "\"";
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined.append(joined.empty() ? "" : ", ").append(Quoted(name));
  return joined;
}

bool IsGameTable(const std::string& name) {
  const auto& tables = SqliteTable::All();
  return std::any_of(tables.begin(), tables.end(), [&](const SqliteTable& table) { return table.name == name; });
}

/// Sums keyed digests of index entries, so that two sets of entries sum alike only if they are the same, in any order,
/// and a file cannot be made to pass with a set that merely sums alike.
class EntrySum {
 public:
  explicit EntrySum(const unsigned char* digestKey) : key(digestKey) {}

  /// The entry of the values at these places, followed by the last value, the row's number.
  void Add(const std::vector<Value>& values, const std::vector<int>& places) {
    entry.clear();
    for (const int place : places) values[place].AppendTo(entry);
    values.back().AppendTo(entry);
    uint64_t digest = 0;
    crypto_shorthash(reinterpret_cast<unsigned char*>(&digest), reinterpret_cast<const unsigned char*>(entry.data()),
                     entry.size(), key);
    sum += digest;
    ++count;
  }

  EntrySum& operator+=(const EntrySum& other) {
    sum += other.sum;
    count += other.count;
    return *this;
  }
  bool operator==(const EntrySum& other) const { return sum == other.sum && count == other.count; }

 private:
  const unsigned char* key;
  std::string entry;
  uint64_t sum = 0;
  int64_t count = 0;
};

/// An index of a game table, with the entries that it holds.
struct CheckedIndex {
  std::string name;
  bool unique = false;
  std::vector<std::string> columns;
  /// Its key columns, by their places among those that the passes over the table read.
  std::vector<int> places;
  EntrySum held;
};

/// A game table with indexes, and the columns that they need.
struct CheckedTable {
  std::string name;
  std::vector<std::string> read;
  std::vector<CheckedIndex> indexes;
  /// The number of its last row, which tells about how many rows it holds.
  int64_t lastRow = 0;
};

/// Rows of a table from one number to another, and the entries that its indexes must hold for them, in the order of
/// the table's indexes.
struct RowRange {
  int64_t first = 0;
  int64_t last = 0;
  std::vector<EntrySum> expected;
};

/// Whether an entry may follow the one before it: after it in order, and for a unique index not under the same key.
bool Follows(const std::vector<Value>& before, const std::vector<Value>& entry, bool unique) {
  const size_t keys = entry.size() - 1;
  bool hasNull = false;
  for (size_t column = 0; column < keys; ++column) {
    if (const int order = Compare(before[column], entry[column]); order != 0) return order < 0;
    hasNull = hasNull || entry[column].type == SQLITE_NULL;
  }
  if (unique && !hasNull) return false;
  return Compare(before[keys], entry[keys]) < 0;
}

/// Parts of the check, on a connection of its own.
class Check {
 public:
  Check(const std::string& filePath, const unsigned char* key) : path(filePath), digestKey(key) {
    sqlite3* opened = nullptr;
    // Each connection is used by one thread alone.
    const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    connection.reset(opened);
    if (status != SQLITE_OK) Fail(opened);
    sqlite3_busy_timeout(opened, kBusyMilliseconds);
    // Each page is read about once, so the pages that it keeps at hand need not be many.
    Query(Handle(), "PRAGMA cache_size=" + std::to_string(-kCacheKiB)).Step();
    Query(Handle(), "BEGIN").Step();
  }

  void RequireSoundPages() {
    Query pages(Handle(), "PRAGMA quick_check(1)");
    if (!pages.Step() || pages.Text(0) != "ok") SaveFile::FailAsDamaged();
    // SQLite itself reads a part of a page as if zeros followed, and takes a file of one byte for an empty one.
    Query pageSize(Handle(), "PRAGMA page_size");
    if (!pageSize.Step() || pageSize.Integer(0) <= 0 || SaveFile::Size(path) % pageSize.Integer(0) != 0) {
      SaveFile::FailAsDamaged();
    }
  }

  /// The game's tables, their keys and the game's indexes, each as the game makes it, and the server's tables with
  /// their keys and its indexes, and nothing else.
  void RequireOnlyTheGamesObjects(const SqliteServerSchema& server) {
    const auto& serverTables = server.tables;
    const auto isOurs = [&](const std::string& table) {
      return IsGameTable(table) || std::find(serverTables.begin(), serverTables.end(), table) != serverTables.end();
    };
    const auto isServerIndex = [&](const std::string& sql) {
      return std::find(server.indexes.begin(), server.indexes.end(), sql) != server.indexes.end();
    };
    Query objects(Handle(), "SELECT type, name, tbl_name, sql IS NULL, sql FROM sqlite_master");
    bool any = false;
    while (objects.Step()) {
      any = true;
      const std::string type = objects.Text(0);
      const std::string name = objects.Text(1);
      const std::string table = objects.Text(2);
      // SQLite keeps the last number of a server's table whose numbers only rise.
      if (type == "table" && (isOurs(name) || (name == "sqlite_sequence" && !serverTables.empty()))) continue;
      if (type != "index" || !isOurs(table)) SaveFile::FailAsForeign();
      const bool isKey = objects.Integer(3) != 0;
      if (isKey ? name == "sqlite_autoindex_" + table + "_1"
                : IsGameIndex(name, objects.Text(4)) || isServerIndex(objects.Text(4))) {
        continue;
      }
      SaveFile::FailAsForeign();
    }
    if (any && !Query(Handle(), "SELECT 1 FROM pragma_table_info('player') WHERE name='loginToken'").Step()) {
      SaveFile::FailAsForeign();
    }
  }

  /// The game's tables in the file that have indexes, each of which orders plain columns as SQLite does by default.
  std::vector<CheckedTable> IndexedTables() {
    std::vector<CheckedTable> tables;
    for (const SqliteTable& table : SqliteTable::All()) {
      Query shape(Handle(), "SELECT wr FROM pragma_table_list WHERE schema='main' AND name=?");
      if (!shape.Bind(table.name).Step()) continue;
      if (shape.Integer(0) != 0) SaveFile::FailAsForeign();
      CheckedTable checked{table.name, {}, IndexesOf(table), LastRow(table.name)};
      for (CheckedIndex& index : checked.indexes) {
        for (const std::string& column : index.columns) {
          const auto place = std::find(checked.read.begin(), checked.read.end(), column);
          index.places.push_back(static_cast<int>(place - checked.read.begin()));
          if (place == checked.read.end()) checked.read.push_back(column);
        }
      }
      if (!checked.indexes.empty()) tables.push_back(std::move(checked));
    }
    return tables;
  }

  /// Sums the entries that each index of the table must hold for the rows of the range, one for each row.
  void SumRows(const CheckedTable& table, RowRange& range) {
    Query rows(Handle(), "SELECT " + Joined(table.read) + ", rowid FROM " + Quoted(table.name) +
                             " NOT INDEXED WHERE rowid BETWEEN ? AND ?");
    rows.Bind(range.first).Bind(range.last);
    std::vector<Value> values(table.read.size() + 1);
    while (rows.Step()) {
      for (size_t column = 0; column < values.size(); ++column) rows.Read(static_cast<int>(column), values[column]);
      for (size_t index = 0; index < table.indexes.size(); ++index) {
        range.expected[index].Add(values, table.indexes[index].places);
      }
    }
  }

  /// Sums the entries that the index holds, and requires each to follow the one before it.
  void SumEntries(const CheckedTable& table, CheckedIndex& index) {
    Query entries(Handle(), "SELECT " + Joined(index.columns) + ", rowid FROM " + Quoted(table.name) + " INDEXED BY " +
                                Quoted(index.name));
    std::vector<int> places(index.columns.size());
    for (size_t key = 0; key < places.size(); ++key) places[key] = static_cast<int>(key);
    std::vector<Value> before(places.size() + 1);
    std::vector<Value> entry(before.size());
    for (bool first = true; entries.Step(); first = false) {
      for (size_t column = 0; column < entry.size(); ++column) entries.Read(static_cast<int>(column), entry[column]);
      if (!first && !Follows(before, entry, index.unique)) SaveFile::FailAsDamaged();
      index.held.Add(entry, places);
      std::swap(before, entry);
    }
  }

 private:
  sqlite3* Handle() const { return connection.get(); }

  static bool IsGameIndex(const std::string& name, const std::string& sql) {
    const auto& indexes = SqliteIndex::All();
    return std::any_of(indexes.begin(), indexes.end(),
                       [&](const SqliteIndex& index) { return index.Name() == name && index.Definition() == sql; });
  }

  int64_t LastRow(const std::string& table) {
    Query last(Handle(), "SELECT max(rowid) FROM " + Quoted(table));
    return last.Step() ? last.Integer(0) : 0;
  }

  std::vector<CheckedIndex> IndexesOf(const SqliteTable& table) {
    std::vector<CheckedIndex> indexes;
    Query list(Handle(), "SELECT name, \"unique\", partial FROM pragma_index_list(?)");
    list.Bind(table.name);
    while (list.Step()) {
      CheckedIndex& index =
          indexes.emplace_back(CheckedIndex{list.Text(0), list.Integer(1) != 0, {}, {}, EntrySum(digestKey)});
      if (list.Integer(2) != 0) SaveFile::FailAsForeign();
      Query keys(Handle(), "SELECT cid, name, desc, coll FROM pragma_index_xinfo(?) WHERE key ORDER BY seqno");
      keys.Bind(index.name);
      while (keys.Step()) {
        const std::string column = keys.Text(1);
        const bool isTableColumn = std::any_of(table.columns.begin(), table.columns.end(),
                                               [&](const SqliteColumn& known) { return column == known.name; });
        if (keys.Integer(0) < 0 || keys.Integer(2) != 0 || keys.Text(3) != "BINARY" || !isTableColumn) {
          SaveFile::FailAsForeign();
        }
        index.columns.push_back(column);
      }
      if (index.columns.empty()) SaveFile::FailAsForeign();
    }
    return indexes;
  }

  std::string path;
  const unsigned char* digestKey;
  Connection connection;
};

/// The table's rows in ranges of numbers, each about as long to sum as a part of the check that cannot be split. The
/// first and the last reach to the least and greatest number that a row can have.
std::vector<RowRange> SplitRows(const CheckedTable& table, const unsigned char* digestKey) {
  const int64_t ranges = std::clamp<int64_t>(table.lastRow / kRowsARange, 1, kMostRanges);
  const int64_t length = std::max<int64_t>(table.lastRow / ranges, 1);
  std::vector<RowRange> split(static_cast<size_t>(ranges));
  for (int64_t range = 0; range < ranges; ++range) {
    RowRange& rows = split[static_cast<size_t>(range)];
    rows.first = range == 0 ? std::numeric_limits<int64_t>::min() : range * length + 1;
    rows.last = range == ranges - 1 ? std::numeric_limits<int64_t>::max() : (range + 1) * length;
    rows.expected.assign(table.indexes.size(), EntrySum(digestKey));
  }
  return split;
}

/// Runs the parts side by side, each thread on a connection of its own, and rethrows the failure of the first part
/// that failed.
void RunSideBySide(const std::string& path, const unsigned char* digestKey,
                   const std::vector<std::function<void(Check&)>>& parts) {
  std::vector<std::exception_ptr> failures(parts.size());
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    try {
      Check check(path, digestKey);
      for (size_t part = next++; part < parts.size(); part = next++) {
        try {
          parts[part](check);
        } catch (...) {
          failures[part] = std::current_exception();
        }
      }
    } catch (...) {
      // A connection that cannot be opened fails every part that is left.
      for (size_t part = next++; part < parts.size(); part = next++) failures[part] = std::current_exception();
    }
  };
  // A SQLite built for one thread alone reads on this one.
  const size_t cores = sqlite3_threadsafe() == 0 ? 1 : std::thread::hardware_concurrency();
  WorkSideBySide(std::clamp<size_t>(cores, 1, kMostThreads), work);
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace

void RequireSoundSqliteSave(const std::string& path, const SqliteServerSchema& server) {
  if (sodium_init() < 0) throw std::runtime_error("The system offers no secure random numbers");
  unsigned char digestKey[crypto_shorthash_KEYBYTES];
  randombytes_buf(digestKey, sizeof digestKey);
  std::vector<CheckedTable> tables;
  {
    Check check(path, digestKey);
    check.RequireOnlyTheGamesObjects(server);
    tables = check.IndexedTables();
  }
  // A long game's check takes about as long as its longest part, so those that cannot be split go first: the pages,
  // then each index, the largest tables' first, while the rows, in ranges, fill in the time that is left.
  std::ranges::stable_sort(tables, std::greater(), &CheckedTable::lastRow);
  std::vector<std::function<void(Check&)>> parts = {[](Check& check) { check.RequireSoundPages(); }};
  for (CheckedTable& table : tables) {
    for (CheckedIndex& index : table.indexes) {
      parts.emplace_back([&table, &index](Check& check) { check.SumEntries(table, index); });
    }
  }
  std::vector<std::vector<RowRange>> ranges(tables.size());
  for (size_t table = 0; table < tables.size(); ++table) {
    ranges[table] = SplitRows(tables[table], digestKey);
    for (RowRange& range : ranges[table]) {
      parts.emplace_back([&table = tables[table], &range](Check& check) { check.SumRows(table, range); });
    }
  }
  RunSideBySide(path, digestKey, parts);
  for (size_t table = 0; table < tables.size(); ++table) {
    for (size_t index = 0; index < tables[table].indexes.size(); ++index) {
      EntrySum expected(digestKey);
      for (const RowRange& range : ranges[table]) expected += range.expected[index];
      if (!(tables[table].indexes[index].held == expected)) SaveFile::FailAsDamaged();
    }
  }
  // A big save's pages were read into memory that is free again, but would stay the process's.
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace vornic
