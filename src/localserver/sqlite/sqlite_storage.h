#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "localserver/sqlite/db_rows_reader.h"
#include "localserver/sqlite/sqlite_tables.h"
#include "localserver/storage.h"

struct sqlite3;

namespace vornic {

/// A save file in SQLite, where texts are equal only letter for letter. A server with tables of its own runs its
/// statements here too, and they take part in the open transaction.
class SqliteStorage : public Storage {
 public:
  /// Values for a statement's "@name" parameters; the "@" may be left out.
  using Parameters = std::vector<Field>;

  /// Makes the file or brings it up to date. One that is no saved game is refused and left as it is, and so is one that
  /// holds anything besides the game's tables and indexes and what a server keeps beside them.
  explicit SqliteStorage(const std::string& path, const SqliteServerSchema& server = {});
  ~SqliteStorage() override;

  // Each runs one statement. It is compiled once and kept, so values belong in the parameters and never in the text.
  void ExecuteNonQuery(const std::string& sql, const Parameters& parameters = {});
  /// The first column of the first row.
  std::optional<Cell> ExecuteScalar(const std::string& sql, const Parameters& parameters = {});
  DbRowsReader ExecuteReader(const std::string& sql, const Parameters& parameters = {});
  bool IsColumnExist(const std::string& table, const std::string& column);
  /// How many rows the kept statements have stepped through in reading whole tables. The indexes answer every search
  /// of the rules, so that none of them reads rows that it does not want.
  int64_t RowsScanned() const;
  /// The steps that the statements run here have taken since the file was opened: the work that they did, which a
  /// statement that reads a whole table does for each of its rows.
  int64_t StepsTaken() const;

  void Begin() override;
  void Commit() override;
  void Rollback() noexcept override;
  std::vector<Row> Find(std::string_view kind, Where where, size_t limit) override;
  void Insert(std::string_view kind, const Row& row) override;
  void Update(std::string_view kind, const Row& row) override;
  void Delete(std::string_view kind, Where where) override;

 private:
  struct Release {
    void operator()(sqlite3* handle) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  void CreateTables();
  sqlite3_stmt* Prepare(const std::string& sql);
  void Bind(sqlite3_stmt* statement, const Field& parameter);
  void Check(int status) const;

  std::unique_ptr<sqlite3, Release> connection;
  std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Release>> statements;
};

}  // namespace vornic
