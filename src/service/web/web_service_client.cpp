/*
 * Sends requests to the web service and turns answers into records or error keys. Get and Post
 * start the coroutine Exchange, which checks the token, builds and sends the request, waits, logs
 * through a SecretFilter and then calls onDone. For the decoded calls, onDone is the function made
 * by Decoder, which runs Decode. The client's own schema fields steer this: the base address, the
 * logging, and where token and action travel.
 */
#include "service/web/web_service_client.h"

#include <algorithm>

#include "platform/core/log.h"
#include "service/web/address.h"
#include "service/web/secret_filter.h"

namespace vornic {

void WebServiceClient::Describe(Schema<WebServiceClient>& schema) {
  schema.Base<BaseGameService>();
  schema.Field("serviceUrl", &WebServiceClient::serviceUrl);
  schema.Field("debug", &WebServiceClient::debug);
  schema.Field("sendLoginTokenViaRequestQuery", &WebServiceClient::sendLoginTokenViaRequestQuery);
  schema.Field("sendActionTargetViaRequestQuery", &WebServiceClient::sendActionTargetViaRequestQuery);
}

void WebServiceClient::Get(std::string action, OnResponse onDone, std::string loginToken) {
  StartRoutine(GetRoutine(std::move(action), std::move(onDone), std::move(loginToken)));
}

void WebServiceClient::Post(std::string action, OnResponse onDone, Value data, std::string loginToken) {
  StartRoutine(PostRoutine(std::move(action), std::move(onDone), std::move(data), std::move(loginToken)));
}

Routine WebServiceClient::GetRoutine(std::string action, OnResponse onDone, std::string loginToken) {
  return Exchange(std::move(action), std::move(onDone), std::nullopt, std::move(loginToken));
}

Routine WebServiceClient::PostRoutine(std::string action, OnResponse onDone, Value data, std::string loginToken) {
  return Exchange(std::move(action), std::move(onDone), std::move(data), std::move(loginToken));
}

const char* WebServiceClient::Decode(const WebResponse& response, const TypeInfo& type, void* record) {
  // Only a connection error counts as NETWORK; other failed outcomes give UNKNOW without a look at
  // the text, even if it is valid JSON.
  if (response.outcome == WebOutcome::ConnectionError) return GameServiceErrorCode::NETWORK;
  if (response.outcome != WebOutcome::Success) return GameServiceErrorCode::UNKNOW;
  try {
    const Value answer = Value::ParseJson(response.text);
    // Valid JSON such as [] or 12 is no record, so it is refused before anything is written.
    if (answer.GetKind() != Value::Kind::Object) return GameServiceErrorCode::UNKNOW;
    ReadContext context{.lenient = true};
    type.Read(record, answer, context);
    return nullptr;
  } catch (const std::exception&) {
    // Besides broken JSON, a record's setter may refuse an id in its own way.
    return GameServiceErrorCode::UNKNOW;
  }
}

bool WebServiceClient::CanSend(const std::string& loginToken) const {
  // In a header, a control character could end the line and start another.
  const auto isControl = [](unsigned char byte) { return byte < 0x20 || byte == 0x7f; };
  // In the query the token is percent-encoded, so there the check is skipped. An empty token
  // passes.
  return sendLoginTokenViaRequestQuery || std::ranges::none_of(loginToken, isControl);
}

std::string WebServiceClient::PathOf(const std::string& action) const {
  return sendActionTargetViaRequestQuery && !action.empty() ? "?action=" + action : action;
}

WebRequest WebServiceClient::MakeRequest(std::string path, const std::optional<Value>& data,
                                         const std::string& loginToken) const {
  if (!loginToken.empty() && sendLoginTokenViaRequestQuery) {
    // With token "abc", the path "items" becomes "items?logintoken=abc"; if the action travels in
    // the query too, "?action=items" becomes "?action=items&logintoken=abc".
    path += path.find('?') == path.npos ? "?" : "&";
    path += "logintoken=" + EscapeForAddress(loginToken);
  }
  const std::string url = serviceUrl + "/" + path;
  // The service expects a percent-encoded body, whatever the content type says.
  WebRequest request = data ? WebRequest::Post(url, data->ToJson()) : WebRequest::Get(url);
  if (!loginToken.empty() && !sendLoginTokenViaRequestQuery) {
    request.headers.emplace_back("Authorization", "Bearer " + loginToken);
  }
  request.headers.emplace_back("Accept", "application/json");
  request.headers.emplace_back("Content-Type", "application/json");
  return request;
}

// Takes its arguments by value because the coroutine runs on after the caller has returned, when
// references could dangle.
Routine WebServiceClient::Exchange(std::string action, OnResponse onDone, std::optional<Value> data,
                                   std::string loginToken) {
  const std::string_view method = data ? "POST" : "GET";
  const std::string path = PathOf(action);
  const SecretFilter filter(loginToken, data.value_or(Value()));

  WebResponse response;
  if (CanSend(loginToken)) {
    if (debug && data) Log::Info("[POST->Data] {} {}", path, filter.Body(data->ToJson()));
    const auto call = Web::Send(MakeRequest(path, data, loginToken));
    co_await call;
    response = call->response;
  } else {
    // Waiting a frame keeps onDone from running inside the caller's own call, as with a real
    // exchange. A decoded call reports INVALID_LOGIN_TOKEN instead of this outcome, since its
    // Decoder tests the token itself.
    co_await NextFrame();
    response.outcome = WebOutcome::ConnectionError;
    response.error = "The login token holds a control character";
  }

  if (response.outcome != WebOutcome::Success) {
    Log::Error("[{}->Error] {} {} {}", method, path, filter.Text(response.error), filter.Body(response.text));
  }
  if (debug) Log::Info("[{}->Result] {} {}", method, path, filter.Body(response.text));
  // Runs for failures too, so the receiver must look at the outcome.
  if (onDone) onDone(response);
}

}  // namespace vornic
