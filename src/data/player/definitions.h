#pragma once

#include <string>

#include "data/game_database.h"
#include "data/player/record.h"

namespace vornic {

/// The entry of one of the game database's tables; null without a database, an id or an entry.
template <class Table>
auto FindDefinition(Table GameDatabase::*table, const std::string& dataId) {
  const GameDatabase* database = BasePlayerData::GameDatabase();
  return database && !dataId.empty() ? (database->*table).Get(dataId) : nullptr;
}

}  // namespace vornic
