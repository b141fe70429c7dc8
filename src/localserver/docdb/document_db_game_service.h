#pragma once

#include "localserver/local_game_service.h"

namespace vornic {

/// The local back end that saves in a file of documents.
class DocumentDbGameService : public LocalGameService {
 public:
  static constexpr char kDefaultPath[] = "./vornicDb.db";

  DocumentDbGameService() : LocalGameService(kDefaultPath, {.testsPlayerLevel = true, .logsMaterialShortfall = true}) {}
  static std::unique_ptr<Storage> OpenFile(const std::string& path);

 protected:
  std::unique_ptr<Storage> OpenStorage(const std::string& path) override { return OpenFile(path); }
};

}  // namespace vornic
