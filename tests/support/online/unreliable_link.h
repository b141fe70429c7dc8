#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/net/web_request.h"
#include "support/http_peer.h"

namespace vornic {

class ServiceProcess;

/// Stands between the game and the service on loopback, and is as bad a network as a phone's: it holds answers back
/// for a while, so that they arrive out of order, and loses some requests on the way there and some answers on the
/// way back. It has no thread; `Pump` moves it on, before each frame.
class UnreliableLink {
 public:
  /// Out of 100.
  struct Odds {
    int lostRequest = 4;
    int lostAnswer = 4;
    /// An answer is held back for up to this many frames.
    int mostFramesLate = 45;
  };

  UnreliableLink(ServiceProcess& service, uint64_t seed);

  /// The address that the game is to use in place of the service's.
  const std::string& Url() const { return peer.Url(); }
  /// Until this is set, it passes everything on at once.
  void SetFaulty(bool faulty) { isFaulty = faulty; }
  void Pump();

 private:
  struct Passage {
    size_t request;
    std::shared_ptr<WebCall> forwarded;
    int dueFrame;
    bool answerLost;
  };

  void Take(size_t request);
  bool Roll(int chance) { return std::uniform_int_distribution(1, 100)(random) <= chance; }

  ServiceProcess& service;
  HttpPeer peer;
  std::mt19937_64 random;
  Odds chances;
  bool isFaulty = false;
  int frame = 0;
  size_t taken = 0;
  std::vector<Passage> passages;
};

}  // namespace vornic
