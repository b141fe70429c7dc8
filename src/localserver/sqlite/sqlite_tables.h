#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vornic {

/// One column of the SQLite save file. None may hold NULL.
struct SqliteColumn {
  enum Type { Text, Integer };

  const char* name;
  Type type = Text;
  /// As SQL; null without a default.
  const char* defaultValue = nullptr;
  /// The field of a row that it stores.
  const char* field = name;
  /// Whether an update leaves it as it was inserted.
  bool fixed = false;

  std::string Definition() const;
};

/// One table of the SQLite save file, and the statements that write it. Values are bound under their columns' names.
struct SqliteTable {
  std::string name;
  /// The first is the key.
  std::vector<SqliteColumn> columns;

  /// In the order in which they are created.
  static const std::vector<SqliteTable>& All();
  // These two throw `StorageError` for an unknown name, so no other text reaches a statement.
  static const SqliteTable& Named(std::string_view name);
  const SqliteColumn& ColumnOf(std::string_view field) const;

  std::string CreateStatement() const;
  std::string InsertStatement() const;
  std::string UpdateStatement() const;
};

/// An index that answers the lookups of the rules without reading a whole table. Older files lack them, and gain
/// them when they are opened.
struct SqliteIndex {
  const char* table;
  std::vector<const char*> columns;

  static const std::vector<SqliteIndex>& All();
  std::string Name() const;
  /// As the file keeps it once it is made.
  std::string Definition() const;
  std::string CreateStatement() const;
};

/// What a server keeps in the file beside the game's tables and indexes: its own tables, by name, and its indexes as
/// the file keeps them ("CREATE INDEX name ON table (columns)"), on its tables or the game's.
struct SqliteServerSchema {
  std::vector<std::string> tables;
  std::vector<std::string> indexes;
};

/// A column that older files lack.
struct SqliteMigration {
  const char* table;
  const char* column;

  static std::span<const SqliteMigration> All();
  std::string Statement() const;
};

}  // namespace vornic
