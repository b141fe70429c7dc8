#include "devservice/deadline_server.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace vornic {
namespace {

using Clock = DeadlineServer::Clock;

/// Enough that connections which have not yet begun their requests, and may hold a thread for seconds, leave others
/// some. The rules run one at a time all the same.
constexpr size_t kWorkers = 64;

/// When the connection that the worker thread is serving was accepted.
thread_local Clock::time_point acceptedAt;

/// Serves connections on a few threads, in the order in which they were accepted, and notes when that was.
class Workers : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> serve) override {
    pool.enqueue([serve = std::move(serve), accepted = Clock::now()] {
      acceptedAt = accepted;
      serve();
    });
  }
  void shutdown() override { pool.shutdown(); }

 private:
  httplib::ThreadPool pool{kWorkers};
};

/// Whether the socket is ready for `events` by the deadline. What is ready already counts even after it.
bool AwaitSocket(int socket, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd watched{.fd = socket, .events = events, .revents = 0};
    const int ready = poll(&watched, 1, static_cast<int>(std::clamp<int64_t>(left, 0, 60'000)));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

void AddressOf(int socket, decltype(getpeername) query, std::string& ip, int& port) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  std::array<char, INET_ADDRSTRLEN> text{};
  if (query(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 || address.sin_family != AF_INET) return;
  ip = inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
  port = ntohs(address.sin_port);
}

/// One connection, read through a buffer, since requests are parsed a byte at a time. It hands on at most
/// `kMostHeadBytes` up to the blank line that ends the headers and `mostBody` after it, since neither the number of
/// headers nor a body sent in chunks, or without a length, is limited otherwise.
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(int connection, Clock::time_point requestBy, size_t mostBody)
      : connection(connection), requestBy(requestBy), bodyLeft(mostBody) {}

  bool is_readable() const override { return next < filled || AwaitSocket(connection, POLLIN, requestBy); }
  bool is_writable() const override {
    return AwaitSocket(connection, POLLOUT, answerBy.value_or(Clock::now() + DeadlineServer::kMostAnswerTime));
  }

  ssize_t read(char* into, size_t size) override {
    if (next == filled) {
      if (!AwaitSocket(connection, POLLIN, requestBy)) return -1;
      const ssize_t received = recv(connection, buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (received <= 0) return received;
      next = 0;
      filled = static_cast<size_t>(received);
    }
    size_t taken = 0;
    for (; taken < std::min(size, filled - next) && inHead; ++taken) {
      if (headLeft == 0) return -1;
      --headLeft;
      // The headers end with a line of CR LF alone.
      lastBytes = (lastBytes << 8 | static_cast<unsigned char>(buffer[next + taken])) & 0xFFFFFF;
      inHead = lastBytes != 0x0A0D0A;
    }
    if (!inHead) {
      if (bodyLeft == 0 && taken == 0) return -1;
      const size_t inBody = std::min({size - taken, filled - next - taken, bodyLeft});
      bodyLeft -= inBody;
      taken += inBody;
    }
    std::memcpy(into, buffer.data() + next, taken);
    next += taken;
    return static_cast<ssize_t>(taken);
  }

  ssize_t write(const char* bytes, size_t size) override {
    if (!answerBy) answerBy = Clock::now() + DeadlineServer::kMostAnswerTime;
    for (;;) {
      if (!AwaitSocket(connection, POLLOUT, *answerBy)) return -1;
      const ssize_t sent = send(connection, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (sent >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return sent;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(connection, getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(connection, getsockname, ip, port);
  }
  socket_t socket() const override { return connection; }

 private:
  int connection;
  Clock::time_point requestBy;
  std::optional<Clock::time_point> answerBy;
  size_t headLeft = DeadlineServer::kMostHeadBytes;
  bool inHead = true;
  uint32_t lastBytes = 0;
  size_t bodyLeft;
  std::array<char, 4096> buffer{};
  size_t next = 0;
  size_t filled = 0;
};

}  // namespace

DeadlineServer::DeadlineServer() {
  new_task_queue = [] { return new Workers; };
}

bool DeadlineServer::ListenAfterBind() { return ::listen(svr_sock_, SOMAXCONN) == 0 && listen_after_bind(); }

bool DeadlineServer::process_and_close_socket(socket_t socket) {
  // A request counts from its connection, or from its first byte if it had not begun by the time a thread took it up.
  const bool begunAlready = AwaitSocket(socket, POLLIN, acceptedAt);
  bool answered = false;
  if (begunAlready || AwaitSocket(socket, POLLIN, acceptedAt + kMostWaitForRequest)) {
    DeadlineStream stream(socket, (begunAlready ? acceptedAt : Clock::now()) + kMostRequestTime, payload_max_length_);
    bool closedByClient = false;
    answered = process_request(stream, true, closedByClient, nullptr);
  }
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
  return answered;
}

}  // namespace vornic
