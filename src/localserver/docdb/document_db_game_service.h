#pragma once

#include "localserver/local_game_service.h"

namespace vornic {

/// The local back end that saves in a file of documents.
class DocumentDbGameService : public LocalGameService {
 public:
  DocumentDbGameService()
      : LocalGameService("./vornicDb.db", {.testsPlayerLevel = true, .logsMaterialShortfall = true}) {}

 protected:
  std::unique_ptr<Storage> OpenStorage(const std::string& path) override;
};

}  // namespace vornic
