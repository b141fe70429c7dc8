/*
 * Puts a real local back end, wrapped in ScriptedService, in the place of the game's own. The
 * component is built on the node that the game hands to the factory.
 */
#include "support/game/test_back_end.h"

#include "app/game_instance.h"
#include "localserver/docdb/document_db_game_service.h"
#include "localserver/sqlite/sqlite_game_service.h"
#include "platform/core/node.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

template <class Real>
struct TestBackEnd : ScriptedService<Real> {
  TestBackEnd() {
    this->passwordMemoryKiB = 8;
    this->passwordPasses = 1;
  }
};

}  // namespace

void UseTestBackEnd(LocalBackEnd backEnd) {
  GameInstance::ReplaceBackEnd([backEnd](Node& node) -> BaseGameService& {
    if (backEnd == LocalBackEnd::SQLite) return node.AddComponent<TestBackEnd<SQLiteGameService>>();
    return node.AddComponent<TestBackEnd<DocumentDbGameService>>();
  });
}

// A cast to a reference throws std::bad_cast where a pointer would be null.
ServiceScript& ScriptOf(BaseGameService& service) { return dynamic_cast<ServiceScript&>(service); }

}  // namespace vornic
