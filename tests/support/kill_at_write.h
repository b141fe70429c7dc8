#pragma once

#include <functional>

namespace vornic {

/// Runs `prepare` and then `work` in a child process, and kills the child with SIGKILL just before the `writes`-th call
/// of `work` that writes to a file, syncs it or sets its size (the pwrite, writev, fdatasync and ftruncate family), as
/// a power cut or the system would. Says whether the kill came: false when the work ended first. `work` must not start
/// processes.
bool KilledAtWrite(int writes, const std::function<void()>& prepare, const std::function<void()>& work);

}  // namespace vornic
