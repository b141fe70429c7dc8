#include "support/online/unreliable_link.h"

#include <algorithm>

#include "support/online/service_process.h"

namespace vornic {
namespace {

/// Each waits a millisecond at most, and takes in one connection.
constexpr int kPollsAFrame = 2;

}  // namespace

UnreliableLink::UnreliableLink(ServiceProcess& service, uint64_t seed) : service(service), random(seed) {}

void UnreliableLink::Take(size_t request) {
  const HttpPeer::Request& taken = peer.Requests().at(request);
  if (isFaulty && Roll(chances.lostRequest)) return peer.AnswerRaw(request, "");

  WebRequest forwarded{.url = service.Url() + taken.target};
  if (taken.method == "POST") forwarded.body = taken.body;
  for (const char* name : {"Authorization", "Content-Type", "Accept"}) {
    if (const std::string value = taken.Header(name); !value.empty()) forwarded.headers.emplace_back(name, value);
  }
  service.ShareClock();
  const int late = isFaulty ? std::uniform_int_distribution(0, chances.mostFramesLate)(random) : 0;
  passages.push_back({request, Web::Send(std::move(forwarded)), frame + late, isFaulty && Roll(chances.lostAnswer)});
}

void UnreliableLink::Pump() {
  ++frame;
  for (int poll = 0; poll < kPollsAFrame; ++poll) peer.Poll();
  for (; taken < peer.Requests().size(); ++taken) Take(taken);

  // Each poll lets a millisecond of real time pass, in which the service answers what it was passed. One that is due
  // and has not come back yet goes back at a later frame.
  const auto isDue = [&](const Passage& passage) { return passage.dueFrame <= frame && passage.forwarded->IsDone(); };
  std::erase_if(passages, [&](const Passage& passage) {
    if (!isDue(passage)) return false;
    const WebResponse& answer = passage.forwarded->response;
    if (passage.answerLost || answer.outcome == WebOutcome::ConnectionError) {
      peer.AnswerRaw(passage.request, "");
    } else {
      peer.Answer(passage.request, answer.text, answer.status);
    }
    return true;
  });
}

}  // namespace vornic
