#pragma once

#include <functional>
#include <stdexcept>

namespace vornic {

/// Thrown where the system lets no process trace another or filter its calls, so that a test can be skipped.
struct CannotFollowWrites : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Runs `prepare` and then `work` in a child process, and kills the child with SIGKILL just before the `writes`-th call
/// of `work` that writes to a file, syncs it or sets its size (the pwrite, writev, fdatasync and ftruncate family), as
/// a power cut or the system would. Says whether the kill came: false when the work ended first. `work` must not start
/// processes. Throws `CannotFollowWrites` where the kill cannot be placed.
bool KilledAtWrite(int writes, const std::function<void()>& prepare, const std::function<void()>& work);

/// Kills `work` at its first write, then at its second, and so on, until it ends before the kill: `restore` runs before
/// each, in this process, and `check` after each, with the number of the write. Stops early at a fatal
/// failure. Gives the number of the write that was not reached. Throws `CannotFollowWrites` as above.
int KillAtEachWrite(const std::function<void()>& restore, const std::function<void()>& prepare,
                    const std::function<void()>& work, const std::function<void(int writes)>& check);

}  // namespace vornic
