/*
 * Spreads one callable over helper threads and the calling thread; the helpers are `jthread`s, so
 * leaving the function joins them, even by an exception.
 */
#include "platform/core/side_by_side.h"

#include <system_error>
#include <thread>
#include <vector>

namespace vornic {

void WorkSideBySide(size_t threads, const std::function<void()>& work, const std::function<void()>& meanwhile) {
  std::vector<std::jthread> helpers;
  for (size_t helper = 1; helper < threads; ++helper) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (meanwhile) meanwhile();
  work();
}

}  // namespace vornic
