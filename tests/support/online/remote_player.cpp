/*
 * Turns each operation of the game service into an HTTP exchange that blocks until the answer is
 * there. A macro at the end defines one member per operation, which names its arguments, passes
 * them to the `Send` that fits the type of its route and decodes the answer. The constructor has
 * to log in before anything else, since later requests carry the token it receives.
 */
#include "support/online/remote_player.h"

#include <stdexcept>

#include "data/player/player_currency.h"
#include "data/player/player_item.h"
#include "platform/content/schema.h"
#include "service/web/address.h"
#include "service/web/routes.h"
#include "support/online/service_process.h"

namespace vornic {
namespace {

using Arguments = std::vector<Value::Member>;

Value Send(RemotePlayer& player, const Route& route, const Arguments& arguments) {
  const std::string url = player.service.Url() + "/" + std::string(route.action);
  WebRequest request = WebRequest::Get(url);
  Value body(Value::Kind::Object);
  // Prepares both forms at once: a GET carries the values in its path, in the order of the
  // arguments, and a POST carries them by name in its body.
  for (const auto& [name, value] : arguments) {
    request.url += "/" + EscapeForAddress(value.Text());
    body.Add(std::string(route.WireName(name)), value);
  }
  // Starts from the bare `url`, which leaves out the values that the loop appended to the address.
  if (route.method == HttpMethod::Post) request = WebRequest::Post(url, body.ToJson());
  // The token is still empty during the guest login.
  request.headers = {{"Authorization", "Bearer " + player.loginToken}, {"Content-Type", "application/json"}};

  const WebResponse response = player.service.Exchange(request);
  // Only a failed exchange throws; an error that the service reports inside its answer reaches the
  // caller in the result.
  if (response.outcome != WebOutcome::Success)
    throw std::runtime_error(std::string(route.action) + ": " + response.error);
  player.lastAnswer = response.text;
  return Value::ParseJson(response.text);
}

Value Send(RemotePlayer& player, const RoutePair& routes, const Arguments& arguments) {
  const Value first = Send(player, routes.first, arguments);
  // The second route gets the same arguments, but only if the first answered without an error;
  // otherwise that error is the result.
  return first.Find("error")->Text().empty() ? Send(player, routes.second, arguments) : first;
}

// An operation without a route sends nothing and leaves `lastAnswer` as it was.
Value Send(RemotePlayer&, NoRoute, const Arguments&) { return Value(Value::Kind::Object); }

template <class Result>
Result Decode(const Value& answer) {
  Result result;
  ReadContext context{.lenient = true};
  ReadValue(result, answer, context);
  return result;
}

template <class List>
int SumOf(const List& records, const std::string& dataId) {
  int sum = 0;
  // Stacks of 3 and 2 with the same id give 5; an id that is not there gives 0.
  for (const auto& record : records) sum += record->dataId == dataId ? record->amount : 0;
  return sum;
}

}  // namespace

RemotePlayer::RemotePlayer(ServiceProcess& serviceProcess, const std::string& name) : service(serviceProcess) {
  // The device follows from the name, so the same name presents the same device again.
  const PlayerResult login = GuestLogin("device of " + name);
  if (!login.Success()) throw std::runtime_error(name + " cannot log in: " + login.error);
  id = login.player->id;
  loginToken = login.player->loginToken;
  if (!SetProfileName(name).Success()) throw std::runtime_error("The name is not free: " + name);
}

// Asks the service each time, which also replaces `lastAnswer`.
int RemotePlayer::Balance(const std::string& currencyId) { return SumOf(GetCurrencyList().list, currencyId); }

int RemotePlayer::ItemCount(const std::string& dataId) { return SumOf(GetItemList().list, dataId); }

// An argument may be called `id`, like the member.
#pragma GCC diagnostic ignored "-Wshadow"
#define VORNIC_NAMED_ARGUMENT(Type, name) {#name, WriteValue(name)},
// Each argument brings its own comma, so the unnamed last parameter closes the list, even when
// there are no arguments.
#define VORNIC_DEFINE_REMOTE(name, Result, identity, start, ...)                                         \
  Result RemotePlayer::name(VORNIC_EACH(VORNIC_BACK_END_PARAMETER, __VA_ARGS__) std::nullptr_t) {        \
    return Decode<Result>(Send(*this, Routes::name, {VORNIC_EACH(VORNIC_NAMED_ARGUMENT, __VA_ARGS__)})); \
  }
VORNIC_SERVICE_OPERATIONS(VORNIC_DEFINE_REMOTE)

}  // namespace vornic
