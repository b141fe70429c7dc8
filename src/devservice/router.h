#pragma once

#include <string>
#include <string_view>

#include "localserver/password_digest.h"
#include "service/web/routes.h"

namespace vornic {

class OnlineRules;

/// The path of the game's default `serviceUrl`.
inline constexpr std::string_view kServicePath = "/vornic-php-service";

/// What the service needs of an HTTP request, all of it still percent-encoded.
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  /// The path and the query.
  std::string target;
  std::string authorization;
  std::string body;
};

/// A status and its JSON text. A refusal by the rules has the status 200.
struct HttpAnswer {
  int status = 0;
  std::string json;
};

/// Answers a request by the rule of its route, in either address form and with the token in either place. It uses the
/// player-state stores, so only one call may run at a time.
HttpAnswer AnswerRequest(OnlineRules& rules, const HttpRequest& request);

/// The password digest that answering the request will need, which the caller makes with `Work` while other requests
/// are answered, and hands to the rules before the request. It reads the stored digests, so it runs one call at a time
/// with `AnswerRequest`.
PreparedDigest PrepareDigest(OnlineRules& rules, const HttpRequest& request);

}  // namespace vornic
