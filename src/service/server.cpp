/*
 * Remembers which stored server record is current by its id alone, so CurrentServer returns
 * whatever is stored under that id when it is called.
 */
#include "service/server.h"

#include "platform/content/schema.h"
#include "platform/core/reset.h"

namespace vornic {
namespace {

std::string currentServerId;
// A reset empties the id, so no earlier choice outlives it.
const OnReset forgetServer([] { currentServerId.clear(); });

}  // namespace

void IServer::Describe(Schema<IServer>& schema) {
  schema.Field("id", &IServer::id);
  schema.Field("servercode", &IServer::servercode);
  schema.Field("test", &IServer::test);
}

const std::string& Server::CurrentServerId() { return currentServerId; }

Server::Ptr Server::CurrentServer() { return DataMap().Get(currentServerId); }

void Server::SetCurrentServer(const Ptr& value) {
  SetData(value);
  currentServerId = value ? value->id : "";
}

}  // namespace vornic
