#pragma once

#include <string>
#include <vector>

namespace vornic {

/// Refuses a SQLite file that the game must not write to: one whose pages are not sound, whose indexes do not hold
/// exactly the entries of their tables in order, or that holds anything the game does not make besides these tables of
/// a server. It reads on connections of its own, so that nothing it read stays in memory once it is done. Throws the
/// `StorageError` that says why.
void RequireSoundSqliteSave(const std::string& path, const std::vector<std::string>& serverTables);

}  // namespace vornic
