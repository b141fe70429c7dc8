/*
 * Answers each question about input by asking the device first and then the tables that on-screen
 * controls write to, as far as the two Use methods allow. Keys and buttons share one path: a Query
 * bundles the device calls and the simulated check for held, down or up, so the public getters
 * differ only in the constant they pass. A named button can also be played by the keys bound to it
 * in the setting manager. The setters fill the tables on any platform, but the getters read them
 * only while mobile input is in use.
 */
#include "presentation/input/input_manager.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/device.h"
#include "platform/core/game_time.h"
#include "platform/core/reset.h"
#include "platform/input/input.h"
#include "presentation/input/input_setting_manager.h"

namespace vornic {
namespace {

// A device reading this small counts as idle, so that it does not hide a simulated value of the
// same axis.
constexpr float kLeastDeviceAxis = 1e-5F;

/// A button or key that an on-screen control holds.
class SimulateButton {
 public:
  // Only the change from up to down stamps the frame, so a control that repeats its press while
  // holding does not cause another "down".
  void Press() {
    if (!std::exchange(pressed, true)) lastPressedFrame = GameTime::FrameCount();
  }
  void Release() {
    pressed = false;
    releasedFrame = GameTime::FrameCount();
  }
  bool Pressed() const { return pressed; }
  // One frame late, so that every reader sees it whether it runs before or after the writer.
  bool ButtonDown() const { return lastPressedFrame == GameTime::FrameCount() - 1; }
  bool ButtonUp() const { return releasedFrame == GameTime::FrameCount() - 1; }

 private:
  // For any frame count from 0 up, the frame before is at least -1, so -5 matches none and a fresh
  // button reports neither "down" nor "up".
  static constexpr int64_t kNever = -5;

  bool pressed = false;
  // After a press in frame 100, ButtonDown is true throughout frame 101 and false again from 102
  // on.
  int64_t lastPressedFrame = kNever;
  int64_t releasedFrame = kNever;
};

/// One question about a button, as each source is asked it.
struct Query {
  bool (*deviceKey)(KeyCode);
  bool (*deviceButton)(std::string_view);
  bool (SimulateButton::*simulated)() const;
};

constexpr Query kHeld{Input::GetKey, Input::GetButton, &SimulateButton::Pressed};
constexpr Query kWentDown{Input::GetKeyDown, Input::GetButtonDown, &SimulateButton::ButtonDown};
constexpr Query kWentUp{Input::GetKeyUp, Input::GetButtonUp, &SimulateButton::ButtonUp};

// A release leaves its entry in place, since ButtonUp still has to find it one frame later.
std::unordered_map<std::string, SimulateButton> simulateInputs;
std::unordered_map<KeyCode, SimulateButton> simulateKeys;
std::unordered_map<std::string, float> simulateAxis;

// These statics outlive the controls that write them, so a reset must drop buttons still held and
// axes left away from 0.
const OnReset forgetSimulatedInput([] {
  simulateInputs.clear();
  simulateKeys.clear();
  simulateAxis.clear();
  InputManager::useMobileInputOnNonMobile = false;
  InputManager::useNonMobileInput = false;
});

template <class Key>
bool AskSimulated(const std::unordered_map<Key, SimulateButton>& buttons, const Key& key, const Query& query) {
  const auto found = buttons.find(key);
  return InputManager::UseMobileInput() && found != buttons.end() && (found->second.*query.simulated)();
}

bool AskKey(KeyCode key, const Query& query) {
  return (InputManager::UseNonMobileInput() && query.deviceKey(key)) || AskSimulated(simulateKeys, key, query);
}

// Null both without a manager and for an unbound name.
const std::vector<KeyCode>* KeysBoundTo(const std::string& name) {
  const InputSettingManager* registry = InputSettingManager::Singleton();
  return registry ? registry->Settings().Find(name) : nullptr;
}

bool AskButton(const std::string& name, const Query& query) {
  if (InputManager::UseNonMobileInput()) {
    const std::vector<KeyCode>* keys = KeysBoundTo(name);
    // Each bound key is judged by itself: while one is held, pressing a second one gives another
    // "down".
    if ((keys && std::ranges::any_of(*keys, query.deviceKey)) || query.deviceButton(name)) return true;
  }
  return AskSimulated(simulateInputs, name, query);
}

}  // namespace

bool InputManager::UseMobileInput() { return Device::IsPhone() || useMobileInputOnNonMobile; }

// Away from a phone this is false only when useMobileInputOnNonMobile is set without
// useNonMobileInput.
bool InputManager::UseNonMobileInput() {
  return !Device::IsPhone() && (!useMobileInputOnNonMobile || useNonMobileInput);
}

bool InputManager::HasInputSetting(const std::string& keyName) { return KeysBoundTo(keyName) != nullptr; }

float InputManager::GetAxis(const std::string& name, bool raw) {
  if (UseNonMobileInput()) {
    const float value = raw ? Input::GetAxisRaw(name) : Input::GetAxis(name);
    if (std::abs(value) > kLeastDeviceAxis) return value;
  }
  const auto found = simulateAxis.find(name);
  if (!UseMobileInput() || found == simulateAxis.end()) return 0;
  const float value = found->second;
  // A simulated 0.3 reads as 1 when raw, and -0.3 as -1. Zero is kept apart because copysign would
  // make it 1.
  return raw && value != 0 ? std::copysign(1.0F, value) : value;
}

bool InputManager::GetKey(KeyCode key) { return AskKey(key, kHeld); }

bool InputManager::GetKeyDown(KeyCode key) { return AskKey(key, kWentDown); }

bool InputManager::GetKeyUp(KeyCode key) { return AskKey(key, kWentUp); }

bool InputManager::GetButton(const std::string& name) { return AskButton(name, kHeld); }

bool InputManager::GetButtonDown(const std::string& name) { return AskButton(name, kWentDown); }

bool InputManager::GetButtonUp(const std::string& name) { return AskButton(name, kWentUp); }

Vector3 InputManager::MousePosition() { return {Input::MousePosition(), 0}; }

void InputManager::SetButtonDown(const std::string& name) { simulateInputs[name].Press(); }

void InputManager::SetButtonUp(const std::string& name) { simulateInputs[name].Release(); }

void InputManager::SetKeyDown(KeyCode key) { simulateKeys[key].Press(); }

void InputManager::SetKeyUp(KeyCode key) { simulateKeys[key].Release(); }

void InputManager::SetAxis(const std::string& name, float value) { simulateAxis[name] = value; }

}  // namespace vornic
