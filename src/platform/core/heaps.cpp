#include "platform/core/heaps.h"

#include <malloc.h>

namespace vornic {
namespace {

/// The main heap and four for the threads.
constexpr int kHeaps = 5;

}  // namespace

void Heaps::ShareBetweenThreads() { mallopt(M_ARENA_MAX, kHeaps); }

}  // namespace vornic
