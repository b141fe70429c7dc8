#pragma once

namespace vornic {

/// How the C library's heaps are shared between threads.
class Heaps {
 public:
  /// Threads that work side by side, as those that rasterize pictures or expand the screens of a scene, share a few
  /// heaps besides the main one. Each would otherwise get a heap of its own, whose top and scraps stay resident once it
  /// is done; on one heap they would mostly wait for its lock. The C library settles how many heaps there are the first
  /// time a thread needs one after it is told, and keeps to it, so this is told once, as the engine starts.
  static void ShareBetweenThreads();
};

}  // namespace vornic
