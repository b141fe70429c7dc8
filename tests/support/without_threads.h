#pragma once

#include <functional>

namespace vornic {

/// Runs `body` in a child process that the system refuses every further thread and process, as one that has reached
/// its limit. Gives whether `body` answered true there.
bool WithoutThreads(const std::function<bool()>& body);

}  // namespace vornic
