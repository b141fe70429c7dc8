#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vornic {

/// The other end of a web exchange, on a loopback port of its own. It has no thread: it listens only inside `Poll` and
/// answers only when told, so a test decides the order of the answers and can leave one out or break it off.
class HttpPeer {
 public:
  struct Request {
    /// Empty when the header is absent.
    std::string Header(std::string_view name) const;

    std::string method;
    /// The path and the query, as they were sent.
    std::string target;
    std::string head;
    std::string body;
    int socket = -1;
  };

  HttpPeer();
  HttpPeer(const HttpPeer&) = delete;
  ~HttpPeer();

  /// "http://127.0.0.1:" and the port.
  const std::string& Url() const { return url; }

  /// Takes in what has arrived, waiting a millisecond at most.
  void Poll();
  /// Every whole request so far, oldest first.
  const std::vector<Request>& Requests() const { return requests; }

  void Answer(size_t request, std::string_view body, int status = 200);
  /// Sends the bytes as they are and hangs up.
  void AnswerRaw(size_t request, std::string_view bytes);
  /// Refuses connections from now on.
  void StopListening();

 private:
  struct Connection {
    int socket;
    std::string received;
  };

  bool TakeRequest(const Connection& connection);

  int listener;
  std::string url;
  std::vector<Connection> connections;
  std::vector<Request> requests;
};

}  // namespace vornic
