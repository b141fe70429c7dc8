#pragma once

#include <memory>

#include "platform/core/reset.h"

namespace vornic {

/// The base of a plain class that exists once, made when it is first asked for.
template <class T>
class Singleton {
 public:
  static T& Ist() {
    static std::unique_ptr<T> instance;
    static const OnReset forget([] { instance.reset(); });
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }
};

}  // namespace vornic
