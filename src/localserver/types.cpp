/*
 * Registers the two local back ends under the exact names by which scene files refer to them.
 */
#include "localserver/types.h"

#include "localserver/docdb/document_db_game_service.h"
#include "localserver/sqlite/sqlite_game_service.h"
#include "platform/content/schema.h"

namespace vornic {

void RegisterLocalServerTypes() {
  RegisterType<SQLiteGameService>("SQLiteGameService");
  RegisterType<DocumentDbGameService>("DocumentDbGameService");
}

}  // namespace vornic
