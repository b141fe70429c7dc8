#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/net/web_request.h"
#include "support/temp_folder.h"

namespace vornic {

class OnlineRules;

/// A real `vornic-service` on a free loopback port, with a data folder of its own and this process's wall clock.
class ServiceProcess {
 public:
  /// Password digests are cheap unless asked to cost what they cost players.
  explicit ServiceProcess(bool cheapDigests = true);
  ServiceProcess(const ServiceProcess&) = delete;
  ~ServiceProcess();

  /// Kills it, as a crash would.
  void Stop();
  /// Brings it back with its data and its address, and waits until it listens.
  void Start();

  const std::string& Url() const { return url; }
  std::string SavePath() const;
  std::string LogText() const;

  /// Has it read the time from this process's wall clock.
  void ShareClock() const;
  /// Lets real time pass until every request that is on its way has its answer.
  void AwaitAnswers();
  WebResponse Exchange(WebRequest request);

  /// Changes what it has stored, as one transaction. The game data must be loaded in this process too.
  void Arrange(const std::function<void(OnlineRules&)>& change) const;

 private:
  TempFolder folder;
  bool cheap;
  pid_t pid = 0;
  std::string port = "0";
  std::string url;
};

}  // namespace vornic
