#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace vornic {

/// An HTTP server that slow clients cannot take up. A request must have arrived within a second of its connection, or
/// of its first byte where that comes later, and its answer must have been taken within a few seconds of being ready,
/// or the connection is dropped. Each connection carries one request, whose head holds at most `kMostHeadBytes` and
/// whose body, in whatever form, no more than the body limit.
class DeadlineServer : public httplib::Server {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr Clock::duration kMostRequestTime = std::chrono::seconds(1);
  /// A game sends its request in the frame after the one in which it connects, and a frame may be long.
  static constexpr Clock::duration kMostWaitForRequest = std::chrono::seconds(5);
  static constexpr Clock::duration kMostAnswerTime = std::chrono::seconds(5);
  /// The request line and the headers together.
  static constexpr size_t kMostHeadBytes = 64 << 10;

  DeadlineServer();

  /// As `listen_after_bind`, with room for many connections that wait to be taken up, where the library leaves five.
  bool ListenAfterBind();

 private:
  bool process_and_close_socket(socket_t socket) override;
};

}  // namespace vornic
