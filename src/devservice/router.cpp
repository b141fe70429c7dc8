#include "devservice/router.h"

#include <algorithm>
#include <vector>

#include "devservice/online_rules.h"
#include "platform/content/schema.h"
#include "platform/core/log.h"
#include "platform/net/web_request.h"
#include "service/base_game_service.h"
#include "service/operations.h"

namespace vornic {
namespace {

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;

/// Takes what stands before the first `separator` off the text, and the separator too.
std::string_view TakeUntil(std::string_view& text, char separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

/// A request, taken apart. Reading what it lacks, or has in the wrong form, throws `ContentError`.
class Call {
 public:
  explicit Call(const HttpRequest& request) {
    std::string_view rest = request.target;
    std::string_view path = TakeUntil(rest, '?');
    while (!rest.empty()) {
      std::string_view parameter = TakeUntil(rest, '&');
      const std::string_view name = TakeUntil(parameter, '=');
      named.Add(Web::PercentDecode(name), Value(Value::Kind::Attribute, Web::PercentDecode(parameter)));
    }

    constexpr std::string_view kBearer = "Bearer ";
    const bool inHeader = request.authorization.starts_with(kBearer);
    loginToken = inHeader ? request.authorization.substr(kBearer.size()) : Parameter("logintoken");

    if (!TakeUntil(path, '/').empty() || TakeUntil(path, '/') != kServicePath.substr(1)) return;
    action = path.empty() ? Parameter("action") : std::string(TakeUntil(path, '/'));
    while (!path.empty()) inPath.emplace_back(Value::Kind::Attribute, Web::PercentDecode(TakeUntil(path, '/')));
  }

  /// From now on arguments come from the body alone.
  void UseBody(const std::string& body) {
    named = Value::ParseJson(Web::PercentDecode(body));
    if (named.GetKind() != Value::Kind::Object || !inPath.empty()) throw ContentError("expected a record");
  }

  /// The next argument, in the order of the operation's.
  template <class T>
  T Argument(std::string_view name) {
    const Value* value = used < inPath.size() ? &inPath[used++] : named.Find(name);
    if (!value) throw ContentError("an argument is missing");
    T argument{};
    ReadContext context{.lenient = true};
    ReadValue(argument, *value, context);
    return argument;
  }

  void RequireAllUsed() const {
    if (used < inPath.size()) throw ContentError("the path holds too many values");
  }

  std::string action;
  std::string loginToken;

 private:
  std::string Parameter(std::string_view name) const {
    const Value* value = named.Find(name);
    return value ? value->Text() : "";
  }

  Value named{Value::Kind::Object};
  std::vector<Value> inPath;
  size_t used = 0;
};

/// Runs a rule by its form: one that needs no stored data, one for anybody, or one for the holder of the token.
template <class Rule, class... Args>
Value Run(OnlineRules& rules, const Call& call, Rule rule, const Args&... args) {
  call.RequireAllUsed();
  const auto complete = [&](auto result) {
    if constexpr (std::derived_from<decltype(result), PlayerResult>) {
      if (result.player) rules.FillMainCharacter(*result.player);
    }
    return result;
  };
  if constexpr (std::is_pointer_v<Rule>) {
    return WriteValue(rule());
  } else if constexpr (requires { (rules.*rule)(args...); }) {
    return WriteValue(rules.Run([&] { return complete((rules.*rule)(args...)); }));
  } else {
    return WriteValue(
        rules.RunForToken(call.loginToken, [&](DbPlayer& player) { return complete((rules.*rule)(player, args...)); }));
  }
}

/// Null for an operation that has no route of its own.
template <class Way>
constexpr const Route* OwnRoute(const Way& way) {
  if constexpr (std::is_same_v<Way, Route>) return &way;
  return nullptr;
}

/// A route and what answers it.
struct Handler {
  const Route* route;
  Value (*answer)(OnlineRules& rules, Call& call, const Route& route);
};

// clang-format off
#define VORNIC_READ_ARGUMENT(Type, name) const auto name = call.Argument<Type>(route.WireName(#name));
#define VORNIC_PASS_ARGUMENT(Type, name) , name
#define VORNIC_HANDLER(name, Result, identity, start, ...) \
  {OwnRoute(Routes::name), [](OnlineRules& rules, Call& call, [[maybe_unused]] const Route& route) { \
     VORNIC_EACH(VORNIC_READ_ARGUMENT, __VA_ARGS__) \
     return Run(rules, call, &OnlineRules::name VORNIC_EACH(VORNIC_PASS_ARGUMENT, __VA_ARGS__)); \
   }},
const Handler kHandlers[] = {
  VORNIC_HANDLER(GetServiceTime, ServiceTimeResult, Nobody, Silent)
  VORNIC_SERVICE_OPERATIONS(VORNIC_HANDLER)
};
// clang-format on

/// The log gets only our own words: whatever came with the request may hold a secret.
HttpAnswer Reject(int status, std::string_view action) {
  Log::Warning("{}: status {}", action, status);
  return {status, WriteValue(GameServiceResult{GameServiceErrorCode::UNKNOW}).ToJson()};
}

}  // namespace

PreparedDigest PrepareDigest(OnlineRules& rules, const HttpRequest& request) {
  PreparedDigest prepared;
  try {
    Call call(request);
    const bool isAccount = call.action == Routes::Register.action || call.action == Routes::Login.action;
    if (request.method != HttpMethod::Post || (!isAccount && call.action != Routes::GuestLogin.action)) return prepared;
    call.UseBody(request.body);
    const auto password = call.Argument<std::string>(isAccount ? "password" : "deviceId");
    const auto username = isAccount ? call.Argument<std::string>("username") : password;
    const auto stored =
        rules.StoredDigest(isAccount ? BaseGameService::AUTH_NORMAL : BaseGameService::AUTH_GUEST, username);
    // A login of no account, and a new account under a taken name, need none.
    if (stored && call.action != Routes::Register.action) prepared.ForCheck(password, *stored);
    if (!stored && call.action != Routes::Login.action) prepared.ForNew(password, rules.DigestCost());
  } catch (const std::exception&) {
    // The request is refused when it is answered.
  }
  return prepared;
}

HttpAnswer AnswerRequest(OnlineRules& rules, const HttpRequest& request) {
  Call call(request);
  for (const auto& [route, answer] : kHandlers) {
    if (!route || route->action != call.action || route->method != request.method) continue;
    try {
      if (route->method == HttpMethod::Post) call.UseBody(request.body);
      const Value result = answer(rules, call, *route);
      if (const std::string& error = result.Find("error")->Text(); !error.empty())
        Log::Info("{}: {}", route->action, error);
      return {kOk, result.ToJson()};
    } catch (const ContentError&) {
      return Reject(kBadRequest, route->action);
    }
  }
  return Reject(kNotFound, "an unknown route");
}

}  // namespace vornic
