#pragma once

#include <cstddef>
#include <functional>

namespace vornic {

/// Runs `work` on `threads` threads at once, this one among them, and waits for them all: `meanwhile` first runs here,
/// while the others work. Where the system refuses a thread, those that started and this one do the work. Each thread
/// takes its share of the work itself.
void WorkSideBySide(size_t threads, const std::function<void()>& work, const std::function<void()>& meanwhile = {});

}  // namespace vornic
