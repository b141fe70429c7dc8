/*
 * Sends real requests to a server on the loopback address and checks the outcome, text and error
 * that come back. A server thread answers while the test thread calls Web::Poll until the call is
 * done, since finished calls are delivered from there. The tests cover encoding, the kinds of
 * failure, certificate checks and routines that wait for an answer.
 */
#include "platform/net/web_request.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <thread>

#include "platform/core/build_info.h"
#include "platform/core/reset.h"

namespace vornic {
namespace {

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

class WebRequests : public testing::Test {
 protected:
  WebRequests() {
    server.Post("/echo", [](const auto& request, auto& answer) {
      answer.body = request.get_header_value("Authorization") + " " + request.body;
    });
    server.Get("/refused", [](const auto&, auto& answer) {
      answer.status = 503;
      answer.body = "later";
    });
    server.Get("/large", [](const auto&, auto& answer) { answer.body = std::string(2000, 'x'); });
    // Redirects to a local file, which must not be fetched even when a server points there.
    server.Get("/away", [this](const auto&, auto& answer) { answer.set_redirect(localFile); });
    // Holds its answer back until the fixture is torn down, so that only the client's timeout can
    // end the call.
    server.Get("/stuck", [this](const auto&, auto&) {
      while (!over) Pause();
    });
    // Binding before the thread starts lets the system choose a free port and makes it known here.
    address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) Pause();
  }

  ~WebRequests() override {
    // Releases the handler of /stuck first; joining the listener could otherwise wait forever. The
    // reset then drops client calls before the server stops.
    over = true;
    ResetGlobalState();
    server.stop();
    listener.join();
  }

  static WebResponse Exchange(WebRequest request) {
    const auto call = Web::Send(std::move(request));
    // Even a request that fails at once, such as one with an empty address, is not done before the
    // first poll.
    EXPECT_FALSE(call->IsDone());
    for (; !call->IsDone(); Pause()) Web::Poll();
    return call->response;
  }

  const std::string localFile = "file://" + BuildInfo::SourceDir() + "/packages.txt";
  httplib::Server server;
  std::string address;
  std::thread listener;
  std::atomic<bool> over = false;
};

TEST_F(WebRequests, APostCarriesItsHeadersAndAPercentEncodedBody) {
  // Post encodes the body: reserved characters and each UTF-8 byte become lowercase hex pairs, a
  // space becomes %20, and the brackets and tilde stay.
  auto request = WebRequest::Post(address + "/echo", "{\"a b\":\"万+(~)\"}");
  request.headers = {{"Authorization", "Bearer x"}, {"Content-Type", "application/json"}};
  const WebResponse response = Exchange(request);
  EXPECT_EQ(response.outcome, WebOutcome::Success);
  EXPECT_EQ(response.text, "Bearer x %7b%22a%20b%22%3a%22%e4%b8%87%2b(~)%22%7d");
  // Decoding restores the original. A plus sign stays a plus, and the broken sequences %zz and %4
  // are kept as they are.
  EXPECT_EQ(Web::PercentDecode(*request.body + "+%zz%4"), "{\"a b\":\"万+(~)\"}+%zz%4");
}

TEST_F(WebRequests, EachFailureHasItsOutcomeAndNamesNoAddress) {
  // An error status keeps its body, while an answer above the size limit is dropped entirely. A
  // line break in a header value would start another header, so that request fails. The file
  // address fails both when asked for directly and when reached by redirect.
  const std::tuple<WebRequest, WebOutcome, std::string> cases[] = {
      {{.url = address + "/refused"}, WebOutcome::ProtocolError, "later"},
      {{.url = address + "/large", .maxAnswerBytes = 1000}, WebOutcome::DataProcessingError, ""},
      {{.url = address + "/stuck", .timeoutSeconds = 0.05F}, WebOutcome::ConnectionError, ""},
      {{.url = address + "/large", .headers = {{"Authorization", "x\r\nHost: y"}}}, WebOutcome::ConnectionError, ""},
      {{.url = "http://127.0.0.1:1/"}, WebOutcome::ConnectionError, ""},
      {{.url = localFile}, WebOutcome::ConnectionError, ""},
      {{.url = address + "/away"}, WebOutcome::ConnectionError, ""},
      {{.url = ""}, WebOutcome::ConnectionError, ""}};
  for (const auto& [request, outcome, text] : cases) {
    SCOPED_TRACE(request.url);
    const WebResponse response = Exchange(request);
    EXPECT_EQ(response.outcome, outcome);
    EXPECT_EQ(response.text, text);
    EXPECT_NE(response.error, "");
    // The error text may be shown or logged, so it must not reveal the host.
    EXPECT_EQ(response.error.find("127.0.0.1"), std::string::npos);
  }
}

/// A certificate for 127.0.0.1 that signs itself, as one who listens in on the way would offer.
struct SelfSignedCertificate {
  SelfSignedCertificate() {
    // Valid from a minute ago for an hour, so its dates are not what gets it rejected.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // The issuer equals the subject, which makes it self-signed. Signing comes last because the
    // signature covers the fields set before.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
  }
  ~SelfSignedCertificate() {
    // Setting the public key gave the certificate its own reference to the key, so both have to be
    // freed.
    X509_free(certificate);
    EVP_PKEY_free(key);
  }

  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
};

TEST(SecureWebRequests, AnUntrustedCertificateEndsTheExchange) {
  const SelfSignedCertificate trust;
  httplib::SSLServer server(trust.certificate, trust.key);
  server.Get("/", [](const auto&, auto& answer) { answer.body = "secret"; });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) Pause();

  const auto call = Web::Send(WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/"));
  for (; !call->IsDone(); Pause()) Web::Poll();
  server.stop();
  // A std::thread that is still joinable when destroyed ends the program, hence stop and join.
  listener.join();
  EXPECT_EQ(call->response.outcome, WebOutcome::ConnectionError);
  EXPECT_EQ(call->response.text, "");
  EXPECT_THAT(call->response.error, testing::HasSubstr("certificate"));
}

// The address is copied into the routine, which outlives the call that starts it. The vector is
// only pointed to, so it must live until the routine ends.
Routine AskTwice(std::string url, std::vector<int>* statuses) {
  for (const char* path : {"/refused", "/large"}) {
    const auto call = Web::Send(WebRequest::Get(url + path));
    co_await call;
    statuses->push_back(call->response.status);
  }
}

TEST_F(WebRequests, AnAnswerResumesItsRoutineUnlessTheOwnerIsGone) {
  std::vector<int> answered, orphaned;
  const Object owner;
  Routines::Start(&owner, AskTwice(address, &answered));
  // The temporary owner dies at the end of this statement, before an answer can be polled, so its
  // routine never gets to record a status.
  Routines::Start(std::make_unique<Object>().get(), AskTwice(address, &orphaned));
  // The second request is sent while the first answer is being delivered, so the pending count
  // does not fall to 0 between them.
  for (; Web::PendingCount() > 0; Pause()) Web::Poll();
  // The 503 resumes the routine like the 200 does; a failed exchange is still an answer.
  EXPECT_EQ(answered, (std::vector{503, 200}));
  EXPECT_TRUE(orphaned.empty());
}

}  // namespace
}  // namespace vornic
