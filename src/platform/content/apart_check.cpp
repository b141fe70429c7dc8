#include "platform/content/apart_check.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/content/value.h"

namespace vornic {
namespace {

// The child's first byte says what it threw; a check that passes says nothing.
constexpr char kContentFault = 'C';
constexpr char kOtherFault = 'E';

void WriteAll(int to, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(to, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<size_t>(written));
  }
}

std::string ReadAll(int from) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<size_t>(got));
  }
}

[[noreturn]] void RunChild(const std::function<void()>& check, int verdict) {
  int status = EXIT_SUCCESS;
  try {
    check();
  } catch (const ContentError& error) {
    WriteAll(verdict, kContentFault + std::string(error.what()));
    status = EXIT_FAILURE;
  } catch (const std::exception& error) {
    WriteAll(verdict, kOtherFault + std::string(error.what()));
    status = EXIT_FAILURE;
  }
  // Nothing of this process's may be flushed or closed a second time.
  _exit(status);
}

}  // namespace

ApartCheck::ApartCheck(const std::function<void()>& check) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t parent = getpid();
  child = fork();
  if (child == 0) {
    // A check that outlives the game, ended by a signal say, is of use to no one.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(EXIT_FAILURE);
    close(ends[0]);
    RunChild(check, ends[1]);
  }
  close(ends[1]);
  if (child < 0) {
    close(ends[0]);
    return;
  }
  verdict = ends[0];
}

ApartCheck::~ApartCheck() {
  if (!Started()) return;
  kill(child, SIGKILL);
  try {
    Wait();
  } catch (const std::exception&) {
    // Given up on: its verdict no longer matters.
  }
}

void ApartCheck::Wait() {
  if (!Started()) return;
  const std::string said = ReadAll(verdict);
  close(verdict);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  child = -1;
  const std::string message = said.empty() ? "" : said.substr(1);
  if (said.starts_with(kContentFault)) throw ContentError(message);
  if (said.starts_with(kOtherFault)) throw std::runtime_error(message);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS) {
    throw std::runtime_error(WIFSIGNALED(status)
                                 ? fmt::format("checking the content ended with signal {}", WTERMSIG(status))
                                 : fmt::format("checking the content ended with status {}", WEXITSTATUS(status)));
  }
}

}  // namespace vornic
