#include "platform/core/heaps.h"

#include <malloc.h>

#include <algorithm>

namespace vornic {
namespace {

constexpr int kSharedHeaps = 2;

/// What the C library was told last, or 0 while it chooses by itself.
int mostHeaps = 0;

void SetMostHeaps(int heaps) {
  mostHeaps = heaps;
  mallopt(M_ARENA_MAX, heaps);
}

}  // namespace

void Heaps::ShareBetweenThreads() { SetMostHeaps(kSharedHeaps); }

Heaps::OnePerThread::OnePerThread(size_t threads) : before(mostHeaps) {
  // A limit the C library chose by itself is one heap a thread already.
  if (before != 0) SetMostHeaps(std::max(before, static_cast<int>(threads) + 1));
}

Heaps::OnePerThread::~OnePerThread() {
  if (before != 0) SetMostHeaps(before);
}

}  // namespace vornic
