#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "localserver/storage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vornic {

/// The last failure of SQLite on the connection, told by the failed system call behind it where there is one.
StorageError SqliteFailure(sqlite3* connection);

/// The whole result of one query, held in memory so that further statements can run while it is walked.
class DbRowsReader {
 public:
  /// A column, by its position or by its name.
  struct Column {
    Column(int columnPosition) : position(columnPosition) {}
    Column(const char* columnName) : name(columnName) {}

    int position = -1;
    const char* name = nullptr;
  };

  /// Runs the statement to its end and keeps its rows. The current row stays where it was.
  void Init(sqlite3_stmt* statement);

  /// Moves to the next row; at the end it answers false and stays on the last.
  bool Read();
  void ResetReader() { currentRow = -1; }
  int RowCount() const { return static_cast<int>(rows.size()); }
  bool HasRows() const { return !rows.empty(); }
  int FieldCount() const { return fieldCount; }
  void SetFieldCount(int value) { fieldCount = value; }
  int VisibleFieldCount() const { return visibleFieldCount; }
  void SetVisibleFieldCount(int value) { visibleFieldCount = value; }

  // These throw `StorageError` without such a row or column, or for a value of another type.
  const Cell& GetObject(Column column) const;
  const std::string& GetString(Column column) const { return Require(column, Cell::Type::Text).text; }
  bool GetBoolean(Column column) const { return Require(column, Cell::Type::Integer).integer != 0; }
  uint8_t GetByte(Column column) const { return static_cast<uint8_t>(Require(column, Cell::Type::Integer).integer); }
  int8_t GetSByte(Column column) const { return static_cast<int8_t>(GetByte(column)); }

  // These answer 0 instead. The narrow ones keep the low bits.
  int64_t GetInt64(Column column) const;
  uint64_t GetUInt64(Column column) const { return static_cast<uint64_t>(GetInt64(column)); }
  int32_t GetInt32(Column column) const { return static_cast<int32_t>(GetInt64(column)); }
  uint32_t GetUInt32(Column column) const { return static_cast<uint32_t>(GetInt64(column)); }
  int16_t GetInt16(Column column) const { return static_cast<int16_t>(GetInt64(column)); }
  uint16_t GetUInt16(Column column) const { return static_cast<uint16_t>(GetInt64(column)); }
  double GetDouble(Column column) const;
  float GetFloat(Column column) const { return static_cast<float>(GetDouble(column)); }
  long double GetDecimal(Column column) const { return GetDouble(column); }

 private:
  const Cell* Find(Column column) const;
  const Cell& Require(Column column, Cell::Type type) const;

  std::vector<std::string> names;
  std::vector<std::vector<Cell>> rows;
  int currentRow = -1;
  int fieldCount = 0;
  int visibleFieldCount = 0;
};

}  // namespace vornic
