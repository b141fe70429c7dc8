#include "main/back_end.h"

#include "app/game_instance.h"
#include "localserver/docdb/document_db_game_service.h"
#include "localserver/sqlite/sqlite_game_service.h"
#include "platform/core/node.h"
#include "service/web/web_service_client.h"

namespace vornic {

namespace {

template <class Service>
void PlayLocally() {
  GameInstance::ReplaceBackEnd(&Node::AddComponent<Service>);
  LocalGameService::OpenAhead<Service>();
}

}  // namespace

void ChooseBackEnd(const std::string& name, const std::string& serviceUrl) {
  if (name == "sqlite") PlayLocally<SQLiteGameService>();
  if (name == "docdb") PlayLocally<DocumentDbGameService>();
  if (name != "web") return;
  GameInstance::ReplaceBackEnd([serviceUrl](Node& node) -> BaseGameService& {
    auto& client = node.AddComponent<WebServiceClient>();
    if (!serviceUrl.empty()) client.serviceUrl = serviceUrl;
    return client;
  });
}

}  // namespace vornic
