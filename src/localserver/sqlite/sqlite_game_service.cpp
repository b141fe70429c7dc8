/*
 * Opens a save by constructing a SqliteStorage, which checks and upgrades the file first.
 */
#include "localserver/sqlite/sqlite_game_service.h"

#include "localserver/sqlite/sqlite_storage.h"

namespace vornic {

std::unique_ptr<Storage> SQLiteGameService::OpenFile(const std::string& path) {
  return std::make_unique<SqliteStorage>(path);
}

}  // namespace vornic
