#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "devservice/deadline_server.h"
#include "service_test.h"

namespace vornic {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

int Connect(int port) {
  const int connection = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ADD_FAILURE() << "no connection";
  return connection;
}

/// A client that opens its request and then sends it a little at a time, as long as it is let.
class SlowClient {
 public:
  SlowClient(int port, bool inBody) : inBody(inBody), connection(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      ADD_FAILURE() << "no connection";
    Send(inBody ? "POST /vornic-php-service/login HTTP/1.1\r\nHost: a\r\nContent-Length: 999\r\n\r\n{"
                : "GET /vornic-php-service/items HTTP/1.1\r\n");
  }
  SlowClient(const SlowClient&) = delete;
  ~SlowClient() { close(connection); }

  void SendMore() const { Send(inBody ? "a" : "X-Padding: a\r\n"); }

  /// Whether the service closes the connection within a few seconds, whatever it answers first.
  bool IsDropped() const {
    pollfd watched{.fd = connection, .events = POLLIN, .revents = 0};
    while (poll(&watched, 1, 3000) > 0) {
      char answer[512];
      if (recv(connection, answer, sizeof answer, 0) <= 0) return true;
    }
    return false;
  }

 private:
  void Send(std::string_view bytes) const { send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  bool inBody;
  int connection;
};

class ServiceConnections : public ServiceTest {};

TEST_F(ServiceConnections, SlowClientsAreDroppedAndTheOthersStillAnswered) {
  const int port = std::stoi(service.Url().substr(service.Url().rfind(':') + 1));
  std::vector<std::unique_ptr<SlowClient>> slow;
  for (int client = 0; client < 40; ++client) slow.push_back(std::make_unique<SlowClient>(port, client % 2 == 1));
  // Each sends far more often than any wait for a single read would allow, and stops by itself.
  std::jthread trickle([&](const std::stop_token& stop) {
    for (const auto end = Clock::now() + seconds(8); !stop.stop_requested() && Clock::now() < end;) {
      for (const auto& client : slow) client->SendMore();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  const auto asked = Clock::now();
  EXPECT_TRUE(ann.GetItemList().Success());
  EXPECT_LT(Clock::now() - asked, seconds(3));
  for (const auto& client : slow) EXPECT_TRUE(client->IsDropped());
}

TEST(DeadlineServer, AnAnswerTakenALittleAtATimeIsCutOff) {
  const std::string large(32 << 20, 'a');
  DeadlineServer server;
  server.Get("/large",
             [&](const httplib::Request&, httplib::Response& response) { response.set_content(large, "text/plain"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::jthread serving([&] { server.listen_after_bind(); });

  const int client = Connect(port);
  const std::string_view request = "GET /large HTTP/1.1\r\nHost: a\r\n\r\n";
  send(client, request.data(), request.size(), MSG_NOSIGNAL);
  // A little at a time, so that no single write waits long.
  char bytes[1 << 16];
  size_t received = 0;
  for (const auto end = Clock::now() + DeadlineServer::kMostAnswerTime + seconds(2); Clock::now() < end;) {
    received += std::max<ssize_t>(recv(client, bytes, 512, MSG_DONTWAIT), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Then whatever is still on its way, until the service hangs up.
  pollfd watched{.fd = client, .events = POLLIN, .revents = 0};
  for (ssize_t more = 0; poll(&watched, 1, 3000) > 0 && (more = recv(client, bytes, sizeof bytes, 0)) > 0;) {
    received += more;
  }
  EXPECT_LT(received, large.size());
  close(client);
  server.stop();
}

}  // namespace
}  // namespace vornic
