/*
 * Maps a back end's name to the component that replaces the scene's choice, and a local one's name
 * also to the early opening of its save. The names are compared exactly, and one that matches
 * nothing has no effect.
 */
#include "main/back_end.h"

#include "app/game_instance.h"
#include "localserver/docdb/document_db_game_service.h"
#include "localserver/sqlite/sqlite_game_service.h"
#include "platform/core/node.h"
#include "service/web/web_service_client.h"

namespace vornic {

void ChooseBackEnd(const std::string& name, const std::string& serviceUrl) {
  if (name == "sqlite") GameInstance::ReplaceBackEnd(&Node::AddComponent<SQLiteGameService>);
  if (name == "docdb") GameInstance::ReplaceBackEnd(&Node::AddComponent<DocumentDbGameService>);
  if (name != "web") return;
  // Copies the address, so that creating the client does not depend on the caller's string.
  GameInstance::ReplaceBackEnd([serviceUrl](Node& node) -> BaseGameService& {
    auto& client = node.AddComponent<WebServiceClient>();
    if (!serviceUrl.empty()) client.serviceUrl = serviceUrl;
    return client;
  });
}

void OpenSaveAhead(const std::string& name) {
  if (name == "sqlite") LocalGameService::OpenAhead<SQLiteGameService>();
  if (name == "docdb") LocalGameService::OpenAhead<DocumentDbGameService>();
}

}  // namespace vornic
