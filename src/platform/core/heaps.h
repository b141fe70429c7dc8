#pragma once

#include <cstddef>

namespace vornic {

/// How the C library's heaps are shared between threads.
class Heaps {
 public:
  /// Threads that work side by side, as those that rasterize, share one heap besides the main one. Each would
  /// otherwise get a heap of its own, whose top and scraps stay resident once it is done.
  static void ShareBetweenThreads();

  /// While it lives, each thread that starts may get a heap of its own, up to `threads` besides the main one: for work
  /// that allocates on every thread all the time, to which one shared heap's lock would be a queue. The heaps stay,
  /// and later threads take them up.
  class OnePerThread {
   public:
    explicit OnePerThread(size_t threads);
    ~OnePerThread();
    OnePerThread(const OnePerThread&) = delete;
    OnePerThread& operator=(const OnePerThread&) = delete;

   private:
    int before;
  };
};

}  // namespace vornic
