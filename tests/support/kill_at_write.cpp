/*
 * Runs work in a forked child, which a seccomp filter stops at each listed call, and counts the
 * stops through ptrace until the one at which to kill it. The child asks to be traced, stops
 * itself and installs the filter only when resumed, so the parent's options are set before the
 * first counted call. `KillAtEachWrite` repeats this with a growing number.
 */
#include "support/kill_at_write.h"

#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace vornic {
namespace {

/// How the child ends when this system lets it be neither traced nor filtered.
constexpr int kCannotFollow = 3;

/// Stops the process at each call that changes a file, for its tracer to let through or to kill it at.
bool StopAtWrites() {
  const unsigned calls[] = {SYS_pwrite64, SYS_pwritev,   SYS_pwritev2,  SYS_writev, SYS_fdatasync,
                            SYS_fsync,    SYS_ftruncate, SYS_fallocate, SYS_msync};
  const size_t count = std::size(calls);
  std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
  // With nine calls the load is at 0, the comparisons at 1 to 9, ALLOW at 10 and TRACE at 11. A
  // jump counts from the next instruction: the first goes 9 on from 2, the last 1 on from 10, and
  // both reach 11.
  for (size_t i = 0; i < count; ++i) {
    // A match jumps over the calls left and the answer that lets the call through.
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, calls[i], static_cast<unsigned char>(count - i), 0));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
  const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  // An unprivileged process may install a filter only after it has given up gaining privileges, so
  // this order matters.
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

bool KilledAtWrite(int writes, const std::function<void()>& prepare, const std::function<void()>& work) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("Cannot start a process");
  if (child == 0) {
    try {
      // Runs before the filter exists, so its writes are not counted.
      prepare();
      // Stopped without a tracer, the child would never be waited for.
      if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kCannotFollow);
      raise(SIGSTOP);
      if (!StopAtWrites()) _exit(kCannotFollow);
      work();
    } catch (...) {
      // `_exit` keeps the child from running the exit handlers it inherited from the test process.
      _exit(EXIT_FAILURE);
    }
    _exit(EXIT_SUCCESS);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotFollow) {
    throw CannotFollowWrites("This system lets no process trace another");
  }
  if (!WIFSTOPPED(status)) throw std::runtime_error("The preparation failed");
  // Without TRACESECCOMP the filtered calls would fail instead of stopping; EXITKILL takes the
  // child along if the test dies.
  if (ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL) != 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    throw CannotFollowWrites("This system lets no process follow the calls of another");
  }
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  for (int seen = 0;;) {
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS) return false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotFollow) {
      throw CannotFollowWrites("This system lets no process filter its calls");
    }
    if (!WIFSTOPPED(status)) throw std::runtime_error("The work failed by itself");
    // A seccomp stop carries the event number above SIGTRAP, which tells it from a plain signal.
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
      // The stop comes before the call is carried out: with `writes` at 3, two calls have taken
      // effect. A number below 1 is never met, so the work runs to its end.
      if (++seen == writes) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return true;
      }
      ptrace(PTRACE_CONT, child, nullptr, nullptr);
    } else {
      // Another signal was on its way to the child; it is passed on, or the tracing would swallow
      // it.
      ptrace(PTRACE_CONT, child, nullptr, WSTOPSIG(status));
    }
  }
}

int KillAtEachWrite(const std::function<void()>& restore, const std::function<void()>& prepare,
                    const std::function<void()>& work, const std::function<void(int writes)>& check) {
  for (int writes = 1;; ++writes) {
    restore();
    const bool killed = KilledAtWrite(writes, prepare, work);
    check(writes);
    // For work with three writes, runs 1 to 3 are killed, run 4 ends by itself and is checked too,
    // and 4 is returned.
    if (!killed || testing::Test::HasFatalFailure()) return writes;
  }
}

}  // namespace vornic
