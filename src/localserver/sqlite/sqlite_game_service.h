#pragma once

#include "localserver/local_game_service.h"

namespace vornic {

/// The local back end that saves in a SQLite file.
class SQLiteGameService : public LocalGameService {
 public:
  static constexpr char kDefaultPath[] = "./vornicDb.sqlite3";

  SQLiteGameService() : LocalGameService(kDefaultPath, {}) {}
  static std::unique_ptr<Storage> OpenFile(const std::string& path);

 protected:
  std::unique_ptr<Storage> OpenStorage(const std::string& path) override { return OpenFile(path); }
};

}  // namespace vornic
