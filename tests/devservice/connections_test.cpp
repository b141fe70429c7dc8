#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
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

/// A client on a socket of its own.
class Client {
 public:
  explicit Client(int port) : connection(Connect(port)) {}
  Client(const Client&) = delete;
  ~Client() { close(connection); }

  void Send(std::string_view bytes) const { send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  /// Answers how much of the answer it took, without waiting.
  size_t Take(size_t most) const {
    std::string bytes(most, '\0');
    return std::max<ssize_t>(recv(connection, bytes.data(), most, MSG_DONTWAIT), 0);
  }

  /// What arrives until the service hangs up, or nothing if it keeps the connection open for seconds.
  std::optional<std::string> Answer() const {
    std::string answer;
    pollfd watched{.fd = connection, .events = POLLIN, .revents = 0};
    while (poll(&watched, 1, 3000) > 0) {
      char bytes[1 << 16];
      const ssize_t received = recv(connection, bytes, sizeof bytes, 0);
      if (received <= 0) return answer;
      answer.append(bytes, received);
    }
    return std::nullopt;
  }

 private:
  int connection;
};

class ServiceConnections : public ServiceTest {};

TEST_F(ServiceConnections, SlowClientsAreDroppedAndTheOthersStillAnswered) {
  const int port = std::stoi(service.Url().substr(service.Url().rfind(':') + 1));
  // A game connects, and sends its request in its next frame, which may be long.
  const Client late(port);
  std::vector<std::unique_ptr<Client>> slow;
  for (int client = 0; client < 40; ++client) {
    slow.push_back(std::make_unique<Client>(port));
    slow.back()->Send(client % 2 == 1 ? "POST /vornic-php-service/login HTTP/1.1\r\nContent-Length: 999\r\n\r\n{"
                                      : "GET /vornic-php-service/items HTTP/1.1\r\n");
  }
  // Each sends far more often than any wait for a single read would allow, and stops by itself.
  std::jthread trickle([&](const std::stop_token& stop) {
    for (const auto end = Clock::now() + seconds(8); !stop.stop_requested() && Clock::now() < end;) {
      for (int client = 0; client < std::ssize(slow); ++client)
        slow[client]->Send(client % 2 == 1 ? "a" : "X-A: a\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  const auto asked = Clock::now();
  EXPECT_TRUE(ann.GetItemList().Success());
  EXPECT_LT(Clock::now() - asked, seconds(3));
  std::this_thread::sleep_until(asked + seconds(2));
  late.Send("GET /vornic-php-service/service-time HTTP/1.1\r\n\r\n");
  EXPECT_THAT(late.Answer().value_or(""), testing::StartsWith("HTTP/1.1 200"));
  for (const auto& client : slow) EXPECT_TRUE(client->Answer().has_value());
}

TEST_F(ServiceConnections, PlayersWhoGuessPasswordsDoNotHoldUpTheOthers) {
  ServiceProcess costly(false);
  RemotePlayer victim(costly, "Dan");
  victim.Register("dan", "the right one");
  const int port = std::stoi(costly.Url().substr(costly.Url().rfind(':') + 1));
  std::vector<std::jthread> guessers;
  for (int guesser = 0; guesser < 32; ++guesser) {
    guessers.emplace_back([port](const std::stop_token& stop) {
      httplib::Client client("127.0.0.1", port);
      for (int guess = 0; guess < 200 && !stop.stop_requested(); ++guess) {
        client.Post("/vornic-php-service/login", R"({"username":"dan","password":"wrong"})", "application/json");
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  std::vector<Clock::duration> waits;
  for (int request = 0; request < 9; ++request) {
    const auto asked = Clock::now();
    EXPECT_TRUE(victim.GetItemList().Success());
    waits.push_back(Clock::now() - asked);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (std::jthread& guesser : guessers) guesser.request_stop();
  std::ranges::sort(waits);
  EXPECT_LT(waits[waits.size() / 2], std::chrono::milliseconds(500));
  EXPECT_EQ(victim.Login("dan", "the right one").error, "");
}

TEST(DeadlineServer, AnAnswerTakenALittleAtATimeIsCutOff) {
  const std::string large(32 << 20, 'a');
  DeadlineServer server;
  server.Get("/large",
             [&](const httplib::Request&, httplib::Response& response) { response.set_content(large, "text/plain"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::jthread serving([&] { server.ListenAfterBind(); });

  const Client client(port);
  client.Send("GET /large HTTP/1.1\r\n\r\n");
  // A little at a time, so that no single write waits long.
  size_t received = 0;
  for (const auto end = Clock::now() + DeadlineServer::kMostAnswerTime + seconds(2); Clock::now() < end;) {
    received += client.Take(512);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_LT(received + client.Answer().value_or(large).size(), large.size());
  server.stop();
}

TEST(DeadlineServer, ARequestHoldsNoMoreThanItsBodyLimitAndAFewHeaders) {
  constexpr size_t kLimit = 1 << 20;
  DeadlineServer server;
  std::atomic<size_t> handled = 0;
  server.Post("/echo", [&](const httplib::Request&, httplib::Response&) { ++handled; });
  server.set_payload_max_length(kLimit);
  const int port = server.bind_to_any_port("127.0.0.1");
  std::jthread serving([&] { server.ListenAfterBind(); });

  const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
  std::string chunked = "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (size_t sent = 0; sent <= kLimit; sent += 0x10000) chunked += chunk;
  std::string headers = "POST /echo HTTP/1.1\r\nContent-Length: 0\r\n";
  while (headers.size() <= DeadlineServer::kMostHeadBytes) headers += "X-A: a\r\n";
  const struct {
    std::string_view what;
    std::string request;
    std::string_view status;
  } cases[] = {
      {"a body in chunks", chunked + "0\r\n\r\n", "HTTP/1.1 400"},
      {"a body without a length", "POST /echo HTTP/1.1\r\n\r\n" + std::string(kLimit + (64 << 10), 'a'),
       "HTTP/1.1 400"},
      {"a body over the limit", "POST /echo HTTP/1.1\r\nContent-Length: " + std::to_string(kLimit + 1) + "\r\n\r\n",
       "HTTP/1.1 413"},
      {"many headers", headers + "\r\n", "HTTP/1.1 400"},
  };
  for (const auto& [what, request, status] : cases) {
    const Client client(port);
    std::jthread sending([&] { client.Send(request); });
    EXPECT_THAT(client.Answer().value_or(""), testing::StartsWith(std::string(status))) << what;
  }
  EXPECT_EQ(handled, 0U);
  server.stop();
}

}  // namespace
}  // namespace vornic
