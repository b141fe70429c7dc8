/*
 * Gathers reset callbacks in a function-local vector, which exists however early a static object
 * registers, and runs them in registration order.
 */
#include "platform/core/reset.h"

#include <vector>

namespace vornic {
namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

OnReset::OnReset(void (*reset)()) noexcept { Resets().push_back(reset); }

void ResetGlobalState() {
  for (const auto reset : Resets()) reset();
}

}  // namespace vornic
