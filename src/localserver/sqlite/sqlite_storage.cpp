/*
 * Stores the game's rows through one SQLite connection. The constructor has the file checked
 * before opening it, then creates whatever tables, columns and indexes it lacks. Find, Insert,
 * Update and Delete build their SQL from the table's description and run it through ExecuteReader,
 * which binds values by name and returns the rows. Compiled statements are kept by their text and
 * reset after each run, so their number grows with the number of different texts.
 */
#include "localserver/sqlite/sqlite_storage.h"

#include <sqlite3.h>

#include "localserver/save_file.h"
#include "localserver/sqlite/sqlite_check.h"
#include "localserver/sqlite/sqlite_tables.h"

namespace vornic {
namespace {

constexpr int kBusyMilliseconds = 1000;

/// The WHERE clause of some conditions, and the values that it needs.
struct Filter {
  std::string clause;
  SqliteStorage::Parameters parameters;

  // Parameters are named after their columns, so a field can stand in one condition only. Equality
  // on playerId and Below on amount give " WHERE playerId=@playerId AND amount<@amount". With no
  // conditions the clause stays empty and every row matches.
  Filter(const SqliteTable& table, Where where) {
    for (const Condition& condition : where) {
      const char* column = table.ColumnOf(condition.field).name;
      clause.append(clause.empty() ? " WHERE " : " AND ").append(column);
      clause.append(condition.test == Condition::Below ? "<@" : "=@").append(column);
      parameters.push_back({column, condition.value});
    }
  }
};

SqliteStorage::Parameters ColumnValues(const SqliteTable& table, const Row& row) {
  SqliteStorage::Parameters values;
  for (const SqliteColumn& column : table.columns) values.push_back({column.name, FieldOf(row, column.field)});
  return values;
}

// Columns are fetched by name and not by place, since an upgraded file has its added columns at
// the end.
Row ReadRow(const SqliteTable& table, const DbRowsReader& reader) {
  Row row;
  row.reserve(table.columns.size());
  for (const SqliteColumn& column : table.columns) {
    const bool isText = column.type == SqliteColumn::Text;
    row.push_back({column.field, isText ? Cell(reader.GetString(column.name)) : Cell(reader.GetInt64(column.name))});
  }
  return row;
}

/// Readies a kept statement for its next run, however this one ends.
struct Rewind {
  sqlite3_stmt* statement;

  ~Rewind() {
    sqlite3_reset(statement);
    // A reset keeps the bound values, which would otherwise carry over to a run that leaves a
    // parameter out.
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path, const SqliteServerSchema& server) {
  SaveFile::CreateIfMissing(path);
  // SQLite would quietly open for reading alone, and each commit makes its journal beside the file.
  SaveFile::RequireWritable(path);
  RequireSoundSqliteSave(path, server);
  sqlite3* opened = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite can hand out a handle even when opening fails, so it is owned before the status is
  // checked.
  connection.reset(opened);
  Check(status);
  if (sqlite3_db_readonly(opened, "main") != 0) {
    throw StorageError(StorageError::Cause::Unwritable, "it opens for reading only");
  }
  sqlite3_busy_timeout(opened, kBusyMilliseconds);
  // A commit ends by deleting the journal, and only this level waits until the deletion is on the disk.
  ExecuteNonQuery("PRAGMA synchronous=EXTRA");
  CreateTables();
  SaveFile::MakeOwnerOnly(path);
}

SqliteStorage::~SqliteStorage() = default;

// Indexes come last because they may name a column that a migration has just added, such as
// battleType in playerBattle. In a new file the tables already have every column, so no migration
// runs.
void SqliteStorage::CreateTables() {
  Transaction transaction(*this);
  for (const SqliteTable& table : SqliteTable::All()) ExecuteNonQuery(table.CreateStatement());
  for (const SqliteMigration& migration : SqliteMigration::All()) {
    if (!IsColumnExist(migration.table, migration.column)) ExecuteNonQuery(migration.Statement());
  }
  for (const SqliteIndex& index : SqliteIndex::All()) ExecuteNonQuery(index.CreateStatement());
  transaction.Commit();
}

void SqliteStorage::ExecuteNonQuery(const std::string& sql, const Parameters& parameters) {
  ExecuteReader(sql, parameters);
}

std::optional<Cell> SqliteStorage::ExecuteScalar(const std::string& sql, const Parameters& parameters) {
  DbRowsReader reader = ExecuteReader(sql, parameters);
  if (!reader.Read()) return std::nullopt;
  return reader.GetObject(0);
}

// Init has to run the statement to its end and take the rows in, because the Rewind resets it on
// return. The Rewind is made before the binding so that a failed Bind is cleaned up too.
DbRowsReader SqliteStorage::ExecuteReader(const std::string& sql, const Parameters& parameters) {
  sqlite3_stmt* statement = Prepare(sql);
  const Rewind rewind{statement};
  for (const Field& parameter : parameters) Bind(statement, parameter);
  DbRowsReader reader;
  reader.Init(statement);
  return reader;
}

bool SqliteStorage::IsColumnExist(const std::string& table, const std::string& column) {
  return ExecuteScalar("SELECT 1 FROM pragma_table_info(@table) WHERE name=@column",
                       {{"table", table}, {"column", column}})
      .has_value();
}

int64_t SqliteStorage::RowsScanned() const {
  int64_t rows = 0;
  for (const auto& [sql, statement] : statements) {
    rows += sqlite3_stmt_status(statement.get(), SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
  }
  return rows;
}

int64_t SqliteStorage::StepsTaken() const {
  int64_t steps = 0;
  for (const auto& [text, statement] : statements) {
    steps += sqlite3_stmt_status(statement.get(), SQLITE_STMTSTATUS_VM_STEP, 0);
  }
  return steps;
}

// Takes the write lock at once, so that a clash with another writer shows here and not in the
// middle of the changes.
void SqliteStorage::Begin() { ExecuteNonQuery("BEGIN IMMEDIATE"); }

void SqliteStorage::Commit() { ExecuteNonQuery("COMMIT"); }

// Calls SQLite directly and drops the result, since an exception from Check would end the program
// here.
void SqliteStorage::Rollback() noexcept {
  // After some failures SQLite has rolled back already, and then refuses this harmlessly.
  sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

std::vector<Row> SqliteStorage::Find(std::string_view kind, Where where, size_t limit) {
  const SqliteTable& table = SqliteTable::Named(kind);
  const Filter filter(table, where);
  const std::string ending = limit == kNoLimit ? "" : " LIMIT " + std::to_string(limit);
  // A new row normally gets a rowid above the largest present, so rows come back in the order of
  // insertion.
  DbRowsReader reader =
      ExecuteReader("SELECT * FROM " + table.name + filter.clause + " ORDER BY rowid" + ending, filter.parameters);
  std::vector<Row> rows;
  while (reader.Read()) rows.push_back(ReadRow(table, reader));
  return rows;
}

void SqliteStorage::Insert(std::string_view kind, const Row& row) {
  const SqliteTable& table = SqliteTable::Named(kind);
  ExecuteNonQuery(table.InsertStatement(), ColumnValues(table, row));
}

void SqliteStorage::Update(std::string_view kind, const Row& row) {
  const SqliteTable& table = SqliteTable::Named(kind);
  ExecuteNonQuery(table.UpdateStatement(), ColumnValues(table, row));
}

// Without conditions this empties the table.
void SqliteStorage::Delete(std::string_view kind, Where where) {
  const SqliteTable& table = SqliteTable::Named(kind);
  const Filter filter(table, where);
  ExecuteNonQuery("DELETE FROM " + table.name + filter.clause, filter.parameters);
}

sqlite3_stmt* SqliteStorage::Prepare(const std::string& sql) {
  auto& kept = statements[sql];
  if (kept) return kept.get();

  sqlite3_stmt* compiled = nullptr;
  const char* rest = nullptr;
  Check(sqlite3_prepare_v2(connection.get(), sql.c_str(), -1, &compiled, &rest));
  std::unique_ptr<sqlite3_stmt, Release> statement(compiled);
  // Empty text compiles to a null statement, and SQLite compiles only the first of several. Spaces
  // and line breaks may follow the closing semicolon, but a second statement is refused instead of
  // being silently dropped.
  if (!statement || std::string_view(rest).find_first_not_of(" \r\n") != std::string_view::npos) {
    throw StorageError("exactly one statement is expected in: " + sql);
  }
  kept = std::move(statement);
  return compiled;
}

void SqliteStorage::Bind(sqlite3_stmt* statement, const Field& parameter) {
  const auto& [name, value] = parameter;
  const int place = sqlite3_bind_parameter_index(statement, (name.starts_with('@') ? name : "@" + name).c_str());
  // A value that the statement does not name is skipped: Update passes randomedAttributes, which
  // its SQL leaves out.
  if (place == 0) return;
  switch (value.type) {
    case Cell::Type::Null:
      return Check(sqlite3_bind_null(statement, place));
    case Cell::Type::Integer:
      return Check(sqlite3_bind_int64(statement, place, value.integer));
    case Cell::Type::Real:
      return Check(sqlite3_bind_double(statement, place, value.real));
    case Cell::Type::Text:
      // SQLite keeps only the pointer, so the text must outlive the run; the Rewind in
      // ExecuteReader clears it before the caller's parameters go.
      return Check(
          sqlite3_bind_text64(statement, place, value.text.data(), value.text.size(), SQLITE_STATIC, SQLITE_UTF8));
  }
}

void SqliteStorage::Check(int status) const {
  if (status != SQLITE_OK) throw SqliteFailure(connection.get());
}

// Closing fails while statements are still open. They are finalized first because the statements
// member is declared after connection, and members are destroyed in reverse order.
void SqliteStorage::Release::operator()(sqlite3* handle) const { sqlite3_close(handle); }

void SqliteStorage::Release::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

}  // namespace vornic
