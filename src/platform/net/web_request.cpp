/*
 * Carries web requests from a queue to their answers without blocking the frame. Send only appends
 * an Exchange to the list; each Poll then starts the new ones, through the responder if one is set
 * and otherwise through curl, lets curl move bytes, and collects results. Receive gathers the body
 * during a transfer, and Finish turns curl's result into a WebResponse. Poll drops the ended
 * exchanges before it completes their calls. The list, the set of transfers and the responder are
 * shared by all of these functions, which take no lock.
 */
#include "platform/net/web_request.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <list>

#include "platform/core/numbers.h"
#include "platform/core/reset.h"
#include "platform/net/curl_library.h"

namespace vornic {
namespace {

constexpr long kMaxRedirects = 5;
constexpr long kMaxConnectionsToAHost = 6;
constexpr int kWaitMilliseconds = 10;

/// Loaded when the first transfers start.
const CurlLibrary* curl = nullptr;

/// The library's set of running transfers, which share connections.
class Transfers {
 public:
  // `multi` has its initializer below, so it is already set when this body runs.
  Transfers() { curl->multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsToAHost); }
  Transfers(const Transfers&) = delete;
  ~Transfers() { curl->multi_cleanup(multi); }

  CURLM* const multi = curl->multi_init();
};

/// One request on its way.
class Exchange {
 public:
  explicit Exchange(WebRequest request) : request(std::move(request)) {}
  Exchange(const Exchange&) = delete;

  // Without the library nothing was allocated, as when a responder gave the answer. Otherwise the
  // handle must leave the set before it is freed, and the headers go last because the handle
  // refers to them. Both cleanup calls accept null, which covers a start that failed early.
  ~Exchange() {
    if (!curl) return;
    if (multi) curl->multi_remove_handle(multi, easy);
    curl->easy_cleanup(easy);
    curl->slist_free_all(headers);
  }

  bool IsStarted() const { return multi != nullptr; }
  bool HasEnded() const { return ended; }
  bool Owns(const CURL* handle) const { return handle == easy; }

  // A failure here ends the exchange but leaves `multi` null, so the destructor does not remove a
  // handle that was never added.
  void Start(CURLM* transfers) {
    for (const auto& [name, value] : request.headers) {
      const std::string line = name + ": " + value;
      if (line.find_first_of("\r\n") != line.npos)
        return Fail(WebOutcome::ConnectionError, "A header holds a line break");
      headers = curl->slist_append(headers, line.c_str());
    }
    // Otherwise a long body first waits for the server's leave.
    headers = curl->slist_append(headers, "Expect:");

    easy = curl->easy_init();
    curl->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Otherwise a value of ".." in the path would take the request to another route.
    curl->easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that began on https may not be redirected to plain http.
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // To curl a time-out of 0 means none at all. 0.0001 seconds is 0.1 ms and rounds to 0, so it
    // is raised to 1 ms.
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max<long>(RoundToInt(request.timeoutSeconds * 1000), 1));
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
    // Curl keeps this address for the whole transfer, so an exchange must never move; it cannot be
    // copied, and a std::list leaves its elements in place.
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (request.body) {
      // The explicit size lets the body hold zero bytes. Curl does not copy the data, which stays
      // valid because `request` is const and lives as long as the handle.
      curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
      curl->easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
    }
    if (curl->multi_add_handle(transfers, easy) != CURLM_OK) {
      return Fail(WebOutcome::ConnectionError, "The request cannot be started");
    }
    multi = transfers;
  }

  void Finish(CURLcode code) {
    long status = 0;
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // This code results when Receive turns bytes away.
    if (code == CURLE_WRITE_ERROR) return Fail(WebOutcome::DataProcessingError, "The answer is too large");
    if (code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_PARTIAL_FILE) {
      return Fail(WebOutcome::DataProcessingError, curl->easy_strerror(code));
    }
    if (code != CURLE_OK) return Fail(WebOutcome::ConnectionError, curl->easy_strerror(code));

    // Curl reports CURLE_OK for an HTTP error as well, so the status decides. A 404 becomes a
    // ProtocolError with the error "HTTP 404" and still keeps the body it came with.
    const bool refused = status >= 400;
    End({.outcome = refused ? WebOutcome::ProtocolError : WebOutcome::Success,
         .status = static_cast<int>(status),
         .text = std::move(received),
         .error = refused ? fmt::format("HTTP {}", status) : ""});
  }

  void End(WebResponse response) {
    call->response = std::move(response);
    ended = true;
  }

  const WebRequest request;
  const std::shared_ptr<WebCall> call = std::make_shared<WebCall>();

 private:
  static std::size_t Receive(char* bytes, std::size_t, std::size_t size, void* self) {
    auto& exchange = *static_cast<Exchange*>(self);
    // Taking fewer bytes than offered makes curl abort the transfer. An answer of exactly
    // maxAnswerBytes still fits. Curl unpacks before it calls this, so the limit counts unpacked
    // bytes.
    if (exchange.received.size() + size > exchange.request.maxAnswerBytes) return 0;
    exchange.received.append(bytes, size);
    return size;
  }

  void Fail(WebOutcome outcome, std::string error) { End({.outcome = outcome, .error = std::move(error)}); }

  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  bool ended = false;
};

// An exchange leaves its set of transfers as it dies, so the set is declared first and dies last.
std::optional<Transfers> transfers;
std::list<Exchange> exchanges;
std::function<WebResponse(const WebRequest&)> responder;

const OnReset reset([] {
  // Goes before the set, since each started exchange removes itself from it.
  exchanges.clear();
  transfers.reset();
  responder = nullptr;
  WebRequest::defaultTimeoutSeconds = WebRequest::kTimeoutSeconds;
});

void RunTransfers() {
  int count = 0;
  curl->multi_perform(transfers->multi, &count);
  // `data.result` has a meaning only in a CURLMSG_DONE message. Finish leaves the handle in the
  // set, so the message stays valid while the loop reads it.
  while (const CURLMsg* message = curl->multi_info_read(transfers->multi, &count)) {
    for (Exchange& exchange : exchanges) {
      if (message->msg == CURLMSG_DONE && exchange.Owns(message->easy_handle)) exchange.Finish(message->data.result);
    }
  }
}

/// False, with the reason, where the web library cannot be loaded.
bool HaveTransfers(std::string& error) {
  if (transfers) return true;
  curl = LoadCurl(error);
  if (!curl) return false;
  transfers.emplace();
  return true;
}

void MoveExchangesOn() {
  // A responder may call Send: the new exchange lands at the end of the list, and this loop still
  // reaches it.
  for (Exchange& exchange : exchanges) {
    if (exchange.IsStarted() || exchange.HasEnded()) continue;
    std::string error;
    if (responder) {
      exchange.End(responder(exchange.request));
    } else if (HaveTransfers(error)) {
      exchange.Start(transfers->multi);
    } else {
      exchange.End({.outcome = WebOutcome::ConnectionError, .error = "The web library cannot be loaded: " + error});
    }
  }
  if (transfers) RunTransfers();
}

}  // namespace

WebRequest WebRequest::Get(std::string url) { return {.url = std::move(url)}; }

WebRequest WebRequest::Post(std::string url, std::string_view text) {
  // The whole text is encoded, separators included: "a=1" goes out as "a%3d1".
  return {.url = std::move(url), .body = Web::PercentEncode(text)};
}

namespace Web {

// The caller and the exchange share the call, so the response outlives the exchange.
std::shared_ptr<WebCall> Send(WebRequest request) { return exchanges.emplace_back(std::move(request)).call; }

void Poll() {
  if (exchanges.empty()) return;
  MoveExchangesOn();

  // A resumed routine may send again, so the list is settled first.
  std::vector<std::shared_ptr<WebCall>> ended;
  for (const Exchange& exchange : exchanges) {
    if (exchange.HasEnded()) ended.push_back(exchange.call);
  }
  exchanges.remove_if(std::mem_fn(&Exchange::HasEnded));
  // `ended` holds a share of each call, so one whose sender has let go of it still lives here.
  for (const auto& call : ended) call->Finish();
}

void AwaitTransfers() {
  for (MoveExchangesOn(); !std::ranges::all_of(exchanges, &Exchange::HasEnded); MoveExchangesOn()) {
    // Whatever has not ended by now was started by curl, so `transfers` is set. The wait ends
    // early when a connection has something to do.
    curl->multi_poll(transfers->multi, nullptr, 0, kWaitMilliseconds, nullptr);
  }
}

int PendingCount() { return static_cast<int>(exchanges.size()); }

void SetResponder(std::function<WebResponse(const WebRequest&)> newResponder) { responder = std::move(newResponder); }

std::string PercentEncode(std::string_view text, std::string_view keptMarks) {
  const std::string kept = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" + std::string(keptMarks);
  std::string encoded;
  for (const char byte : text) {
    // The cast keeps bytes above 127 from turning negative: byte 0xE9 gives "%e9".
    encoded +=
        kept.find(byte) != kept.npos ? std::string(1, byte) : fmt::format("%{:02x}", static_cast<unsigned char>(byte));
  }
  return encoded;
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  while (!text.empty()) {
    unsigned char byte = 0;
    // Both digits must be consumed: "%41" gives "A", but in "%4G" parsing stops after the 4, so
    // the "%" is copied alone. Decoded text is not read again, so "%2541" gives "%41".
    const bool escaped = text.size() >= 3 && text[0] == '%' &&
                         std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
    decoded += escaped ? static_cast<char>(byte) : text[0];
    text.remove_prefix(escaped ? 3 : 1);
  }
  return decoded;
}

}  // namespace Web
}  // namespace vornic
