#pragma once

#include "localserver/local_game_service.h"

namespace vornic {

/// The local back end that saves in a SQLite file.
class SQLiteGameService : public LocalGameService {
 public:
  SQLiteGameService() : LocalGameService("./vornicDb.sqlite3", {}) {}

 protected:
  std::unique_ptr<Storage> OpenStorage(const std::string& path) override;
};

}  // namespace vornic
