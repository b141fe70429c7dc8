/*
 * Opens the save at the given path as a `DocumentStorage`, handed over as a plain `Storage`.
 */
#include "localserver/docdb/document_db_game_service.h"

#include "localserver/docdb/document_storage.h"

namespace vornic {

std::unique_ptr<Storage> DocumentDbGameService::OpenFile(const std::string& path) {
  return std::make_unique<DocumentStorage>(path);
}

}  // namespace vornic
