#pragma once

#include <stdexcept>

#include "service/web/web_service_client.h"
#include "service_fixture.h"
#include "support/http_peer.h"

namespace vornic {

/// The online client, talking real HTTP to a peer on loopback.
class OnlineClient : public ServiceFixture<WebServiceClient> {
 protected:
  OnlineClient() {
    service.serviceUrl = peer.Url() + "/base";
    // Keeps the time poll out of the way; exchanges go on all the same.
    service.SetEnabled(false);
  }

  void RunUntil(const std::function<bool()>& done) {
    for (int frames = 0; !done(); ++frames) {
      if (frames == 10000) throw std::runtime_error("Waited in vain");
      Engine::RunFrame(0);
      peer.Poll();
    }
  }

  HttpPeer::Request NextRequest() {
    RunUntil([this] { return peer.Requests().size() > taken; });
    return peer.Requests()[taken++];
  }

  /// Answers the next request and returns it.
  HttpPeer::Request Serve(std::string_view body, int status = 200) {
    HttpPeer::Request request = NextRequest();
    peer.Answer(taken - 1, body, status);
    return request;
  }

  /// Waits for the one callback that a call must end in.
  std::string Outcome() {
    RunUntil([this] { return !outcomes.empty() && Web::PendingCount() == 0; });
    EXPECT_EQ(outcomes.size(), 1U);
    return std::exchange(outcomes, {}).back();
  }

  HttpPeer peer;

 private:
  size_t taken = 0;
};

}  // namespace vornic
