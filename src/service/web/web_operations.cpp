/*
 * Turns operation calls into web requests. The macro at the end writes one method per listed
 * operation, which gathers the token and arguments in a Call and passes it with the operation's
 * route to Serve; the route's type picks the overload. For a single route, Serve sends through the
 * client's decoding calls and checks the decoded result before the caller's onFinish gets it.
 */
#include <type_traits>

#include "data/player/player.h"
#include "service/web/address.h"
#include "service/web/routes.h"
#include "service/web/web_service_client.h"

namespace vornic {
namespace {

/// What an operation has to tell the web service. The caller's id is no part of it: the token says who calls.
struct Call {
  template <class T>
  Call& With(const char* name, const T& value) {
    arguments.push_back({name, WriteValue(value)});
    return *this;
  }

  std::string loginToken;
  std::vector<Value::Member> arguments;
};

std::string ActionWithValues(const Route& route, const Call& call, bool queryForm) {
  std::string action(route.action);
  for (const auto& [name, value] : call.arguments) {
    // For action "a" and an argument n of 12 this gives "a/12" or "a&n=12"; PathOf later puts
    // "?action=" before the second, which is why the arguments start with "&" and not "?".
    action += queryForm ? "&" + std::string(route.WireName(name)) + "=" : "/";
    action += EscapeForAddress(value.Text());
  }
  return action;
}

// Without arguments this is an empty object rather than no body, so a POST still carries a JSON
// object.
Value Body(const Route& route, const Call& call) {
  Value body(Value::Kind::Object);
  for (const auto& [name, value] : call.arguments) body.Add(std::string(route.WireName(name)), value);
  return body;
}

template <class Result>
bool IsWhole(const Result& result, Route::Answer expected) {
  if constexpr (std::is_same_v<Result, PlayerResult>) {
    if (expected == Route::Answer::NamesPlayer && result.Success())
      return result.player && !result.player->Id().empty();
  }
  return true;
}

template <class Result>
void Serve(WebServiceClient& client, const Route& route, const Call& call, const OnFinish<Result>& onFinish) {
  // Runs after this function has returned, when call and route may be gone, so it captures copies.
  const WebServiceClient::OnDecoded<Result> onDone = [onFinish, expected = route.answer](const WebResponse&,
                                                                                         const Result& result) {
    if (!IsWhole(result, expected)) return onFinish(Refuse<Result>(GameServiceErrorCode::UNKNOW));
    onFinish(result);
  };
  if (route.method == HttpMethod::Post) {
    client.PostAsDecodedJSON(std::string(route.action), onDone, Body(route, call), call.loginToken);
  } else {
    client.GetAsDecodedJSON(ActionWithValues(route, call, client.sendActionTargetViaRequestQuery), onDone,
                            call.loginToken);
  }
}

template <class Result>
void Serve(WebServiceClient& client, const RoutePair& routes, const Call& call, const OnFinish<Result>& onFinish) {
  // The Call is a temporary of the operation's method and is gone when the first answer arrives,
  // so the second request needs its own copy.
  const auto afterFirst = [second = routes.second, call, onFinish](WebServiceClient& self, const Result& result) {
    if (!result.Success()) return onFinish(result);
    Serve(self, second, call, onFinish);
  };
  Serve<Result>(client, routes.first, call, WeakCall(&client, afterFirst));
}

template <class Result>
void Serve(WebServiceClient&, NoRoute, const Call&, const OnFinish<Result>& onFinish) {
  onFinish(Result());
}

}  // namespace

#define VORNIC_CALL_AS_Nobody Call()
// The caller's id is a parameter that goes unsent; the cast to void keeps it from counting as
// unused.
#define VORNIC_CALL_AS_Player (static_cast<void>(callerId), Call{loginToken})
#define VORNIC_CALL_AS_PlayerLast VORNIC_CALL_AS_Player
#define VORNIC_CALL_AS_Remembered VORNIC_CALL_AS_Player
#define VORNIC_WITH_ARGUMENT(Type, name) .With(#name, name)
#define VORNIC_SERVE(name, Result, identity, start, ...)                                                            \
  void WebServiceClient::Do##name(VORNIC_BACK_END_PARAMETERS(Result, identity, __VA_ARGS__)) {                      \
    Serve(*this, Routes::name, VORNIC_CALL_AS_##identity VORNIC_EACH(VORNIC_WITH_ARGUMENT, __VA_ARGS__), onFinish); \
  }
VORNIC_SERVICE_OPERATIONS(VORNIC_SERVE)

void WebServiceClient::DoGetServiceTime(OnFinish<ServiceTimeResult> onFinish) {
  Serve(*this, Routes::GetServiceTime, Call(), onFinish);
}

}  // namespace vornic
