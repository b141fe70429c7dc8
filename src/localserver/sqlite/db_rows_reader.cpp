/*
 * Copies the whole result of a statement into memory and then serves it cell by cell, and turns
 * SQLite's failures into `StorageError`s. `Init` fills the names and rows, `Read` moves the
 * current row, which starts before the first, and the value getters all go through `Find`. Where
 * `Find` has no cell, `GetObject` and the getters built on `Require` throw, while `GetInt64`,
 * `GetDouble` and their narrower forms answer 0.
 */
#include "localserver/sqlite/db_rows_reader.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

#include "localserver/save_file.h"

namespace vornic {
namespace {

Cell ReadCell(sqlite3_stmt* statement, int column) {
  Cell cell;
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return cell;
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT:
      cell.type = Cell::Type::Real;
      cell.real = sqlite3_column_double(statement, column);
      return cell;
    default:
      // Blobs come here too and are kept as text. The text is fetched before its length, because
      // fetching may convert the value and the length must be that of the converted bytes. Passing
      // the length keeps zero bytes inside the value.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return text ? std::string(text, sqlite3_column_bytes(statement, column)) : "";
  }
}

std::string Describe(DbRowsReader::Column column) {
  return std::string("the column ") + (column.name ? column.name : std::to_string(column.position));
}

}  // namespace

StorageError SqliteFailure(sqlite3* connection) {
  const char* words = sqlite3_errmsg(connection);
  // SQLite refuses to write a file that was removed or replaced, and says so in words of its own.
  int moved = 0;
  if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
    return StorageError(StorageError::Cause::Gone, words);
  }
  switch (sqlite3_errcode(connection)) {
    case SQLITE_FULL:
      return StorageError(StorageError::Cause::DiskFull, words);
    case SQLITE_READONLY:
      return StorageError(StorageError::Cause::Unwritable, words);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      // Without a system error number, the failure falls through to a general one with SQLite's
      // own words.
      if (const int number = sqlite3_system_errno(connection)) return SaveFile::SystemError(number);
      [[fallthrough]];
    default:
      return StorageError(words);
  }
}

// A reader that is used again needs `ResetReader` as well, or `Read` goes on from the old position
// in the new rows.
void DbRowsReader::Init(sqlite3_stmt* statement) {
  names.clear();
  rows.clear();
  // The first step may compile the statement anew, so its columns are known only afterwards.
  int status = sqlite3_step(statement);
  fieldCount = visibleFieldCount = sqlite3_column_count(statement);
  for (; status == SQLITE_ROW; status = sqlite3_step(statement)) {
    std::vector<Cell>& row = rows.emplace_back();
    row.reserve(fieldCount);
    for (int column = 0; column < fieldCount; ++column) row.push_back(ReadCell(statement, column));
  }
  if (status != SQLITE_DONE) throw SqliteFailure(sqlite3_db_handle(statement));

  for (int column = 0; column < fieldCount; ++column) {
    const char* name = sqlite3_column_name(statement, column);
    // A lookup by name would only ever find the first of two equal names, so a repeated name is
    // refused, even when the result has no rows.
    if (std::find(names.begin(), names.end(), name) != names.end()) throw StorageError(Describe(name) + " repeats");
    names.emplace_back(name);
  }
}

bool DbRowsReader::Read() {
  if (currentRow + 1 >= RowCount()) return false;
  ++currentRow;
  return true;
}

const Cell& DbRowsReader::GetObject(Column column) const {
  const Cell* cell = Find(column);
  if (!cell) throw StorageError(Describe(column) + " is missing");
  return *cell;
}

// Takes the integer field without checking the cell's type, unlike the getters that go through
// `Require`.
int64_t DbRowsReader::GetInt64(Column column) const {
  const Cell* cell = Find(column);
  return cell ? cell->integer : 0;
}

double DbRowsReader::GetDouble(Column column) const {
  const Cell* cell = Find(column);
  return cell ? cell->real : 0;
}

const Cell* DbRowsReader::Find(Column column) const {
  if (currentRow < 0 || currentRow >= RowCount()) return nullptr;
  // An unknown name gives the position just past the end, for example 3 with three columns, which
  // the range test below turns into null just like a bad number. `names` and each row are as long
  // as the statement's column count, so one test serves both.
  const auto position = column.name
                            ? std::find(names.begin(), names.end(), std::string_view(column.name)) - names.begin()
                            : column.position;
  return position >= 0 && position < std::ssize(names) ? &rows[currentRow][position] : nullptr;
}

// Nothing is converted: a number asked for as text throws.
const Cell& DbRowsReader::Require(Column column, Cell::Type type) const {
  const Cell& cell = GetObject(column);
  if (cell.type != type) throw StorageError(Describe(column) + " holds a value of another type");
  return cell;
}

}  // namespace vornic
