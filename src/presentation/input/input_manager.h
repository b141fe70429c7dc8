#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace vornic {

/// The one place where the game reads input: the device's own, merged with what on-screen controls simulate.
class InputManager {
 public:
  /// Away from a phone: read the simulated values in place of the device.
  static inline bool useMobileInputOnNonMobile = false;
  /// With the flag above: read the device as well.
  static inline bool useNonMobileInput = false;

  static bool UseMobileInput();
  static bool UseNonMobileInput();
  static bool HasInputSetting(const std::string& keyName);

  /// Raw is the device's unsmoothed value, or the sign of the simulated one.
  static float GetAxis(const std::string& name, bool raw);
  // A simulated key or button is held at once, but goes "down" and "up" in the frame after it was written.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);
  /// In screen pixels; z is 0.
  static Vector3 MousePosition();

  static void SetButtonDown(const std::string& name);
  static void SetButtonUp(const std::string& name);
  static void SetKeyDown(KeyCode key);
  static void SetKeyUp(KeyCode key);
  /// An axis keeps its value, so a writer that stops writes 0.
  static void SetAxis(const std::string& name, float value);
  static void SetAxisPositive(const std::string& name) { SetAxis(name, 1); }
  static void SetAxisNegative(const std::string& name) { SetAxis(name, -1); }
  static void SetAxisZero(const std::string& name) { SetAxis(name, 0); }
};

}  // namespace vornic
