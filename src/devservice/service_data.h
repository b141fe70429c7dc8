#pragma once

#include <string>

namespace vornic {

/// Loads the game data of a content folder, without its scenes, and makes it the game database. Throws `ContentError`.
void LoadGameData(const std::string& contentFolder);

/// The SQLite file in which a service keeps everything.
inline std::string ServiceFileIn(const std::string& dataFolder) { return dataFolder + "/service.sqlite3"; }

}  // namespace vornic
