#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/routine.h"

namespace vornic {

/// What to ask of an http or https address.
struct WebRequest {
  static constexpr float kTimeoutSeconds = 30;
  /// What new requests start with; a test that waits for a time-out shortens it.
  static inline float defaultTimeoutSeconds = kTimeoutSeconds;

  std::string url;
  /// Makes it a POST, and is sent as it is.
  std::optional<std::string> body;
  std::vector<std::pair<std::string, std::string>> headers;
  float timeoutSeconds = defaultTimeoutSeconds;
  std::size_t maxAnswerBytes = 16 << 20;

  static WebRequest Get(std::string url);

  /// A POST of `text`, percent-encoded.
  static WebRequest Post(std::string url, std::string_view text);
};

enum class WebOutcome {
  Success,
  /// No answer came: a bad address, no connection, an untrusted certificate or a time-out.
  ConnectionError,
  /// The status is 400 or above.
  ProtocolError,
  /// The answer is too large, breaks off or cannot be unpacked.
  DataProcessingError,
};

/// How an exchange ended.
struct WebResponse {
  WebOutcome outcome = WebOutcome::Success;
  int status = 0;
  std::string text;
  /// Why it failed. It never holds the address, which may carry a secret.
  std::string error;
};

/// A request on its way, for a routine to await: `const auto call = Web::Send(request); co_await call;`
struct WebCall : Completion {
  /// Filled in once it is done.
  WebResponse response;
};

namespace Web {

/// Starts the exchange, which never ends inside this call.
std::shared_ptr<WebCall> Send(WebRequest request);

/// Moves the exchanges on without waiting and resumes the routines of those that end; a step of every frame.
void Poll();

/// Blocks until every exchange has ended, for a caller whose frames take no real time. Their routines resume at the
/// next `Poll`.
void AwaitTransfers();

/// How many exchanges have not ended yet.
int PendingCount();

/// Lets `responder` answer in place of the network. Empty undoes it.
void SetResponder(std::function<WebResponse(const WebRequest&)> responder);

/// Keeps letters, digits and the given marks, and writes every other byte as %xx.
std::string PercentEncode(std::string_view text, std::string_view keptMarks = "()*-._~");

/// A "%" that two hexadecimal digits do not follow stays as it is, and so does "+".
std::string PercentDecode(std::string_view text);

}  // namespace Web
}  // namespace vornic
