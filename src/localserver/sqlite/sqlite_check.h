#pragma once

#include <string>

#include "localserver/sqlite/sqlite_tables.h"

namespace vornic {

/// Refuses a SQLite file that the game must not write to: one whose pages are not sound, whose indexes do not hold
/// exactly the entries of their tables in order, or that holds anything the game does not make besides what a server
/// keeps there. It reads on connections of its own, so that nothing it read stays in memory once it is done. Throws the
/// `StorageError` that says why.
void RequireSoundSqliteSave(const std::string& path, const SqliteServerSchema& server);

}  // namespace vornic
