#pragma once

#include <httplib.h>

#include <chrono>

namespace vornic {

/// An HTTP server that a few slow clients cannot take up: a request must have arrived within a second of its
/// connection, and its answer must have been taken within a few seconds of being ready, or the connection is dropped.
/// Each connection carries one request.
class DeadlineServer : public httplib::Server {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr Clock::duration kMostRequestTime = std::chrono::seconds(1);
  static constexpr Clock::duration kMostAnswerTime = std::chrono::seconds(5);

  DeadlineServer();

 private:
  bool process_and_close_socket(socket_t socket) override;
};

}  // namespace vornic
