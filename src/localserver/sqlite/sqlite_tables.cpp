/*
 * Describes the save's tables, indexes and later-added columns as data, and builds the SQL text
 * for them. SqliteStorage creates the tables, adds missing columns and then makes the indexes from
 * these lists. For its reads and writes it finds a table with Named and turns the rules' field
 * names into column names with ColumnOf. Both CREATE TABLE and ALTER TABLE take a column's text
 * from Definition, so new and upgraded files declare it alike.
 */
#include "localserver/sqlite/sqlite_tables.h"

#include "localserver/storage.h"

namespace vornic {
namespace {

// The default is SQL text that is pasted in as it stands, so a text default brings its own quotes,
// as in "'{}'". Null leaves the column without a default.
constexpr SqliteColumn Text(const char* name, const char* defaultValue = nullptr) {
  return {name, SqliteColumn::Text, defaultValue};
}

constexpr SqliteColumn Integer(const char* name, const char* defaultValue = nullptr) {
  return {name, SqliteColumn::Integer, defaultValue};
}

/// A table of what players have of game-data entries.
SqliteTable Entries(const char* name, std::initializer_list<SqliteColumn> values) {
  // The id has to stay the first column, because UpdateStatement skips whatever stands there.
  SqliteTable table{name, {Text("id"), Text("playerId"), Text("dataId")}};
  table.columns.insert(table.columns.end(), values);
  return table;
}

/// A table of unlocked decorations, which has its own name for the data id.
SqliteTable Unlocks(const char* name, const char* ownerColumn, const char* dataColumn) {
  // The rules ask for dataId in each of these tables, while the file calls it iconId, frameId or
  // titleId. The owner column is not renamed, so clan tables are searched by clanId.
  return {name, {Text("id"), Text(ownerColumn), {.name = dataColumn, .field = "dataId"}}};
}

void Append(std::string& list, std::string_view separator, std::string_view element) {
  if (!list.empty()) list += separator;
  list += element;
}

}  // namespace

std::string SqliteColumn::Definition() const {
  // Integer("arenaScore", "0") becomes "arenaScore INTEGER NOT NULL DEFAULT 0". NOT NULL is needed
  // even for the id, since SQLite otherwise allows nulls in a text primary key.
  std::string definition = std::string(name) + (type == Text ? " TEXT" : " INTEGER") + " NOT NULL";
  if (std::string_view(name) == "id") definition += " PRIMARY KEY";
  if (defaultValue) definition += std::string(" DEFAULT ") + defaultValue;
  return definition;
}

// The list is built once and lives until the program ends, so references from Named stay valid. A
// column added to an existing table also needs an entry in SqliteMigration::All, because CREATE
// TABLE IF NOT EXISTS leaves a table that is already there unchanged.
const std::vector<SqliteTable>& SqliteTable::All() {
  static const std::vector<SqliteTable> tables = {
      {"player",
       {Text("id"), Text("profileName"), Text("loginToken"), Integer("exp"), Text("selectedFormation", "''"),
        Text("selectedArenaFormation", "''"), Integer("arenaScore", "0"), Integer("highestArenaRank", "0"),
        Integer("highestArenaRankCurrentSeason", "0"), Text("clanId", "''"), Integer("clanRole", "0"),
        Text("iconId", "''"), Text("frameId", "''"), Text("titleId", "''")}},
      Entries("playerItem", {Integer("amount"),
                             Integer("exp"),
                             Text("equipItemId"),
                             Text("equipPosition"),
                             {.name = "randomedAttributes", .defaultValue = "'{}'", .fixed = true}}),
      Entries("playerAchievement", {Integer("progress"), Integer("earned")}),
      {"playerAuth", {Text("id"), Text("playerId"), Text("type"), Text("username"), Text("password")}},
      Entries("playerCurrency", {Integer("amount"), Integer("purchasedAmount")}),
      Entries("playerStamina", {Integer("amount", "0"), Integer("recoveredTime", "0"), Integer("refillCount", "0"),
                                Integer("lastRefillTime", "0")}),
      Entries("playerFormation", {Integer("position"), Text("itemId")}),
      Entries("playerUnlockItem", {Integer("amount")}),
      Unlocks("playerUnlockIcon", "playerId", "iconId"),
      Unlocks("playerUnlockFrame", "playerId", "frameId"),
      Unlocks("playerUnlockTitle", "playerId", "titleId"),
      Entries("playerClearStage", {Integer("bestRating")}),
      Entries("playerBattle",
              {Text("session"), Integer("battleResult"), Integer("rating"), Integer("battleType", "0")}),
      Unlocks("clanUnlockIcon", "clanId", "iconId"),
      Unlocks("clanUnlockFrame", "clanId", "frameId"),
      Unlocks("clanUnlockTitle", "clanId", "titleId"),
  };
  return tables;
}

// Find and Delete paste the table's name into their SQL, so an unknown name has to throw here.
const SqliteTable& SqliteTable::Named(std::string_view name) {
  for (const SqliteTable& table : All()) {
    if (table.name == name) return table;
  }
  throw StorageError("there is no table " + std::string(name));
}

// Searches by field and not by column name: in playerUnlockIcon, dataId finds the column iconId,
// while iconId itself throws.
const SqliteColumn& SqliteTable::ColumnOf(std::string_view field) const {
  for (const SqliteColumn& column : columns) {
    if (column.field == field) return column;
  }
  throw StorageError(name + " has no column for " + std::string(field));
}

std::string SqliteTable::CreateStatement() const {
  std::string definitions;
  for (const SqliteColumn& column : columns) Append(definitions, ",", "\r\n            " + column.Definition());
  return "CREATE TABLE IF NOT EXISTS " + name + " (" + definitions + ")";
}

// Each parameter bears its column's name, which is what ColumnValues supplies. Naming the columns
// keeps the statement right when an upgraded file has them in another order.
std::string SqliteTable::InsertStatement() const {
  std::string names;
  std::string values;
  for (const SqliteColumn& column : columns) {
    Append(names, ", ", column.name);
    Append(values, ", ", std::string("@") + column.name);
  }
  return "INSERT INTO " + name + " (" + names + ") VALUES (" + values + ")";
}

std::string SqliteTable::UpdateStatement() const {
  std::string assignments;
  // Skips the id, which only picks the row, and fixed columns, which keep what Insert wrote. For
  // playerUnlockItem the list is "playerId=@playerId, dataId=@dataId, amount=@amount".
  for (const SqliteColumn& column : std::span(columns).subspan(1)) {
    if (!column.fixed) Append(assignments, ", ", std::string(column.name) + "=@" + column.name);
  }
  return "UPDATE " + name + " SET " + assignments + " WHERE id=@id";
}

// Column order matters: a search can use an index through its equalities and then one range. That
// is why amount, which can be tested with Below, stands last after playerId and dataId.
const std::vector<SqliteIndex>& SqliteIndex::All() {
  // Each lookup of the rules has an index whose columns it names all, or begins with; the key finds the rest.
  static const std::vector<SqliteIndex> indexes = {
      {"player", {"profileName"}},
      // The open stacks of a kind are found without reading the full ones.
      {"playerItem", {"playerId", "dataId", "amount"}},
      {"playerItem", {"playerId", "equipItemId", "equipPosition"}},
      {"playerAchievement", {"playerId"}},
      {"playerAuth", {"type", "username"}},
      {"playerAuth", {"playerId"}},
      {"playerStamina", {"playerId"}},
      {"playerFormation", {"playerId", "dataId"}},
      {"playerUnlockItem", {"playerId"}},
      {"playerUnlockIcon", {"playerId", "iconId"}},
      {"playerUnlockFrame", {"playerId", "frameId"}},
      {"playerUnlockTitle", {"playerId", "titleId"}},
      {"playerClearStage", {"playerId"}},
      {"playerBattle", {"playerId", "battleResult", "battleType"}},
      {"clanUnlockIcon", {"clanId"}},
      {"clanUnlockFrame", {"clanId"}},
      {"clanUnlockTitle", {"clanId"}},
  };
  return indexes;
}

// The first playerItem index is named playerItem_playerId_dataId_amount. Changing the columns
// changes the name, so a file that has the old index keeps it and gains another.
std::string SqliteIndex::Name() const {
  std::string name = table;
  for (const char* column : columns) name.append("_").append(column);
  return name;
}

std::string SqliteIndex::Definition() const {
  std::string names;
  for (const char* column : columns) Append(names, ", ", column);
  return "CREATE INDEX " + Name() + " ON " + table + " (" + names + ")";
}

// Cuts the 13 characters of "CREATE INDEX " off the definition and puts the longer opening in
// their place.
std::string SqliteIndex::CreateStatement() const {
  return "CREATE INDEX IF NOT EXISTS " + Definition().substr(std::string_view("CREATE INDEX ").size());
}

// Each column listed here needs a default in its table, because SQLite refuses to add a NOT NULL
// column without one to a table that has rows.
std::span<const SqliteMigration> SqliteMigration::All() {
  static constexpr SqliteMigration kMigrations[] = {
      {"player", "arenaScore"},
      {"player", "highestArenaRank"},
      {"player", "highestArenaRankCurrentSeason"},
      {"player", "selectedArenaFormation"},
      {"player", "clanId"},
      {"player", "clanRole"},
      {"player", "iconId"},
      {"player", "frameId"},
      {"player", "titleId"},
      {"playerBattle", "battleType"},
      {"playerItem", "randomedAttributes"},
      {"playerStamina", "refillCount"},
      {"playerStamina", "lastRefillTime"},
  };
  return kMigrations;
}

std::string SqliteMigration::Statement() const {
  // The column name is looked up as a field, so both must be the same for a migrated column. The
  // first entry gives "ALTER TABLE player ADD arenaScore INTEGER NOT NULL DEFAULT 0;", and
  // existing rows then read 0.
  return std::string("ALTER TABLE ") + table + " ADD " + SqliteTable::Named(table).ColumnOf(column).Definition() + ";";
}

}  // namespace vornic
