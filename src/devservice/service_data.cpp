/*
 * Loads a content folder and puts its one game database, with the default gameplay rule, into
 * `GameGlobals`.
 */
#include "devservice/service_data.h"

#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/types.h"
#include "platform/content/content.h"
#include "platform/content/value.h"
#include "platform/engine.h"

namespace vornic {

void LoadGameData(const std::string& contentFolder) {
  RegisterPlatformTypes();
  RegisterDataTypes();
  Content::Load(contentFolder, Content::Scope::DataOnly);
  const auto databases = Content::AllAssets<GameDatabase>();
  if (databases.size() != 1) throw ContentError("expected exactly one game database").In(contentFolder);
  // The database is set up before it is published, so `GameGlobals` does not hand out an
  // unprepared one.
  databases.front()->Setup();
  GameGlobals::SetGameDatabase(databases.front());
  GameGlobals::SetGameplayRule(GameGlobals::DefaultGameplayRule());
}

}  // namespace vornic
