/*
 * Runs the service as a child process that a test can kill and start again. `Start` learns the
 * address from the first line the child prints; the folder and the port outlast `Stop`, so the
 * next start finds the same data at the same address. The test's clock reaches the child through a
 * file, written before waiting for answers.
 */
#include "support/online/service_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "devservice/online_rules.h"
#include "devservice/service_data.h"
#include "platform/core/build_info.h"
#include "platform/core/files.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

// The argument list is built before the fork, so the child allocates nothing before `execv`. It
// points into `command`, which is a copy of its own and must not change meanwhile.
pid_t Spawn(std::vector<std::string> command, int output, const std::string& logPath) {
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("Cannot start a process");
  if (child > 0) return child;
  // A test that crashes must leave no service behind.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The duplicate lacks the close-on-exec flag, so it survives `execv` while both ends of the pipe
  // close.
  dup2(output, STDOUT_FILENO);
  dup2(open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600), STDERR_FILENO);
  execv(arguments.front(), arguments.data());
  // Reached only when `execv` fails; the parent then reads an empty line and finds no address.
  _exit(EXIT_FAILURE);
}

std::string ReadLine(int input) {
  std::string line;
  // Also ends when the other side closes, giving what came until then.
  for (char next = 0; read(input, &next, 1) == 1 && next != '\n';) line += next;
  return line;
}

}  // namespace

ServiceProcess::ServiceProcess(bool cheapDigests) : cheap(cheapDigests) { Start(); }

ServiceProcess::~ServiceProcess() { Stop(); }

void ServiceProcess::Start() {
  int ends[2];
  // A running service has a nonzero `pid`, and starting over it would lose track of that child.
  if (pid != 0 || pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("Cannot start the service now");
  std::vector<std::string> command = {BuildInfo::BuildDir() + "/vornic-service",
                                      "--port",
                                      port,
                                      "--data-dir",
                                      folder.Path(),
                                      "--clock-file",
                                      folder.Path("clock")};
  if (cheap) command.emplace_back("--cheap-digests");
  pid = Spawn(std::move(command), ends[1], folder.Path("log"));
  // While this end stayed open here, a child that died silently would leave `ReadLine` waiting
  // forever.
  close(ends[1]);
  const std::string greeting = ReadLine(ends[0]);
  close(ends[0]);

  const size_t address = greeting.find("http://");
  if (address == greeting.npos) {
    // Reaps the child and resets `pid`; if it had ended by itself, its log appears in the test's
    // output.
    Stop();
    throw std::runtime_error("The service did not start");
  }
  url = greeting.substr(address);
  port = std::to_string(std::stoi(url.substr(url.rfind(':') + 1)));
}

void ServiceProcess::Stop() {
  if (pid == 0) return;
  int status = 0;
  kill(pid, SIGKILL);
  waitpid(std::exchange(pid, 0), &status, 0);
  // A child that was already dead keeps its own exit status despite the kill, and this tells the
  // two apart.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "The service ended by itself:\n" << LogText();
}

std::string ServiceProcess::SavePath() const { return ServiceFileIn(folder.Path()); }

std::string ServiceProcess::LogText() const { return Files::Read(folder.Path("log")).value_or(""); }

void ServiceProcess::ShareClock() const {
  // Replaced whole, for a request that is being answered may be reading it.
  std::ofstream(folder.Path("clock.new")) << WallClock::UnixSeconds();
  // The stream above closed at the end of its statement, so the new file is complete before it
  // takes the old one's place.
  std::filesystem::rename(folder.Path("clock.new"), folder.Path("clock"));
}

void ServiceProcess::AwaitAnswers() {
  if (Web::PendingCount() == 0) return;
  // Comes before the wait, so that the service answers by the test's present time.
  ShareClock();
  Web::AwaitTransfers();
}

WebResponse ServiceProcess::Exchange(WebRequest request) {
  const auto call = Web::Send(std::move(request));
  AwaitAnswers();
  return call->response;
}

// Changes the service's save file directly from the test process, without a request. If `change`
// throws, the commit is not reached.
void ServiceProcess::Arrange(const std::function<void(OnlineRules&)>& change) const {
  SqliteStorage storage(SavePath(), OnlineRules::Schema());
  OnlineRules rules(storage, {});
  Transaction transaction(storage);
  change(rules);
  transaction.Commit();
}

}  // namespace vornic
