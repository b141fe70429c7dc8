/*
 * Plays a web server on plain sockets, moved along only by the calls of a test. `Poll` accepts a
 * connection, gathers its bytes and, once a request is whole, moves it with its socket to the list
 * that `Answer` and `AnswerRaw` index. An answer closes that socket, so one connection carries one
 * exchange.
 */
#include "support/http_peer.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <utility>

namespace vornic {
namespace {

// Leaves -1 behind, so the destructor skips a socket that an answer or `StopListening` has closed.
void Close(int& socket) {
  if (socket >= 0) close(std::exchange(socket, -1));
}

}  // namespace

std::string HttpPeer::Request::Header(std::string_view name) const {
  const std::string start = fmt::format("\r\n{}: ", name);
  const size_t line = head.find(start);
  if (line == head.npos) return "";
  const size_t value = line + start.size();
  // For the last header `find` gives `npos`, and the count is still large enough to take the rest
  // of the head.
  return head.substr(value, head.find("\r\n", value) - value);
}

HttpPeer::HttpPeer() : listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
  // The port stays 0, so the system picks a free one, which `getsockname` then writes into
  // `address`.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  if (bind(listener, generic, size) != 0 || listen(listener, SOMAXCONN) != 0 ||
      getsockname(listener, generic, &size) != 0) {
    throw std::runtime_error("Cannot listen on loopback");
  }
  url = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
}

HttpPeer::~HttpPeer() {
  StopListening();
  for (Connection& connection : connections) Close(connection.socket);
  for (Request& request : requests) Close(request.socket);
}

void HttpPeer::Poll() {
  pollfd waiting{.fd = listener, .events = POLLIN};
  // A closed listener is -1, which `poll` ignores: the call then merely waits out its millisecond.
  if (poll(&waiting, 1, 1) > 0) connections.push_back({accept(listener, nullptr, nullptr)});
  for (Connection& connection : connections) {
    char bytes[4096];
    for (ssize_t count; (count = recv(connection.socket, bytes, sizeof bytes, MSG_DONTWAIT)) > 0;) {
      connection.received.append(bytes, count);
    }
  }
  // The connection goes without being closed, for its socket lives on in the request.
  std::erase_if(connections, [this](const Connection& connection) { return TakeRequest(connection); });
}

bool HttpPeer::TakeRequest(const Connection& connection) {
  const size_t headEnd = connection.received.find("\r\n\r\n");
  if (headEnd == std::string::npos) return false;
  Request request{.head = connection.received.substr(0, headEnd),
                  .body = connection.received.substr(headEnd + 4),
                  .socket = connection.socket};
  // The leading zero makes an absent header count as 0, and "12" as "012" is still read as decimal
  // 12.
  if (request.body.size() < std::stoul("0" + request.Header("Content-Length"))) return false;
  std::istringstream(request.head) >> request.method >> request.target;
  requests.push_back(std::move(request));
  return true;
}

void HttpPeer::Answer(size_t request, std::string_view body, int status) {
  AnswerRaw(request, fmt::format("HTTP/1.1 {} Status\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", status,
                                 body.size(), body));
}

void HttpPeer::AnswerRaw(size_t request, std::string_view bytes) {
  int& socket = requests.at(request).socket;
  // Without MSG_NOSIGNAL a client that has hung up would end the test with SIGPIPE.
  send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  Close(socket);
}

void HttpPeer::StopListening() { Close(listener); }

}  // namespace vornic
