#pragma once

namespace vornic {

/// Declares, beside some class-wide state, how it goes back to what it is in a fresh process:
/// `const OnReset forgetPlayer([] { currentPlayer = nullptr; });`
class OnReset {
 public:
  explicit OnReset(void (*reset)()) noexcept;
};

/// Resets all class-wide state, so that one process can start the game many times.
void ResetGlobalState();

}  // namespace vornic
