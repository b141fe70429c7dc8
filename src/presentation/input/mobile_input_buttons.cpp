/*
 * Turns presses on on-screen controls into simulated buttons, keys and axes in InputManager. The
 * two base classes handle the pointer, the look and the events, and leave the input itself to a
 * virtual method, Write for buttons and OnToggle for switches, which the subclasses direct to a
 * name, a key or an axis.
 */
#include "presentation/input/mobile_input_buttons.h"

#include "platform/content/schema.h"
#include "platform/input/key_code_codec.h"
#include "presentation/input/input_manager.h"

namespace vornic {
namespace {

void Hold(const std::string& name, bool held) {
  (held ? InputManager::SetButtonDown : InputManager::SetButtonUp)(name);
}

void Hold(KeyCode key, bool held) { (held ? InputManager::SetKeyDown : InputManager::SetKeyUp)(key); }

}  // namespace

void BaseMobileInputButton::Describe(Schema<BaseMobileInputButton>& schema) {
  schema.Base<Component>();
  schema.Field("alphaWhileIdling", &BaseMobileInputButton::alphaWhileIdling);
  schema.Field("alphaWhilePressing", &BaseMobileInputButton::alphaWhilePressing);
  schema.Field("onPointerDown", &BaseMobileInputButton::onPointerDown);
  schema.Field("onPointerUp", &BaseMobileInputButton::onPointerUp);
  schema.Operation("SimulateClick", &BaseMobileInputButton::SimulateClick);
}

void BaseMobileInputButton::OnDisable() {
  // A control disabled under the finger may get no pointer-up, and its input would stay held. A
  // button that was never pressed writes nothing, as a release would read as "up".
  if (buttonAlreadyDown) Write(false);
  looksPressed = false;
  ShowState();
}

void BaseMobileInputButton::OnPointerDown(const PointerEvent&) {
  // Listeners run before the write, so this press does not show in InputManager yet.
  onPointerDown.Raise();
  looksPressed = buttonAlreadyDown = true;
  ShowState();
  Write(true);
}

void BaseMobileInputButton::OnPointerUp(const PointerEvent&) {
  onPointerUp.Raise();
  looksPressed = buttonAlreadyDown = false;
  ShowState();
  Write(false);
}

float BaseMobileInputButton::StateAlpha() const { return looksPressed ? alphaWhilePressing : alphaWhileIdling; }

// Uses the same handlers as a finger, so the events and the alpha follow too. Started in frame 10,
// it releases in frame 11; readers see "down" in frame 11 and "up" in frame 12.
Routine BaseMobileInputButton::PressForOneFrame() {
  OnPointerDown({});
  co_await NextFrame();
  OnPointerUp({});
}

void MobileInputButton::Describe(Schema<MobileInputButton>& schema) {
  schema.Base<BaseMobileInputButton>();
  schema.Field("keyName", &MobileInputButton::keyName);
}

void MobileInputButton::Write(bool held) const { Hold(keyName, held); }

void MobileInputButtonByKeyCode::Describe(Schema<MobileInputButtonByKeyCode>& schema) {
  schema.Base<BaseMobileInputButton>();
  schema.Field("keyCode", &MobileInputButtonByKeyCode::keyCode);
}

void MobileInputButtonByKeyCode::Write(bool held) const { Hold(keyCode, held); }

void BaseMobileInputToggle::Describe(Schema<BaseMobileInputToggle>& schema) {
  schema.Base<Component>();
  schema.Field("alphaWhileOff", &BaseMobileInputToggle::alphaWhileOff);
  schema.Field("alphaWhileOn", &BaseMobileInputToggle::alphaWhileOn);
  schema.Field("isOn", &BaseMobileInputToggle::isOn);
  schema.Field("onToggle", &BaseMobileInputToggle::onToggle);
  schema.Operation("SetIsOn", &BaseMobileInputToggle::SetIsOn);
}

void BaseMobileInputToggle::OnStart() {
  // Marks the authored state as already handled, so that setting the same value later does
  // nothing.
  dirtyIsOn = isOn;
  MobileInputControl::OnStart();
}

void BaseMobileInputToggle::OnPointerDown(const PointerEvent&) {
  SetIsOn(!isOn);
  ShowState();
}

void BaseMobileInputToggle::SetIsOn(bool value) {
  isOn = value;
  // The exchange records the new value before any callback runs, so a listener that sets the same
  // value again returns here instead of recursing.
  if (std::exchange(dirtyIsOn, value) == value) return;
  // Written before the event, so that listeners already find the new input.
  OnToggle(value);
  onToggle.Raise(value);
}

void MobileInputToggle::Describe(Schema<MobileInputToggle>& schema) {
  schema.Base<BaseMobileInputToggle>();
  schema.Field("keyName", &MobileInputToggle::keyName);
}

void MobileInputToggle::OnToggle(bool on) { Hold(keyName, on); }

void MobileInputToggleByKeyCode::Describe(Schema<MobileInputToggleByKeyCode>& schema) {
  schema.Base<BaseMobileInputToggle>();
  schema.Field("keyCode", &MobileInputToggleByKeyCode::keyCode);
}

void MobileInputToggleByKeyCode::OnToggle(bool on) { Hold(keyCode, on); }

void MobileInputToggleAxis::Describe(Schema<MobileInputToggleAxis>& schema) {
  schema.Base<BaseMobileInputToggle>();
  schema.Field("axisName", &MobileInputToggleAxis::axisName);
  schema.Field("axisValueWhenOff", &MobileInputToggleAxis::axisValueWhenOff);
  schema.Field("axisValueWhileOn", &MobileInputToggleAxis::axisValueWhileOn);
}

void MobileInputToggleAxis::OnFrame() {
  // Repeated in each frame because other controls may write the same axis. It also applies a
  // switch that was authored on, which no toggle announces. While off nothing is written, which
  // leaves the axis to others.
  if (IsOn()) OnToggle(true);
}

void MobileInputToggleAxis::OnToggle(bool on) {
  InputManager::SetAxis(axisName, on ? axisValueWhileOn : axisValueWhenOff);
}

}  // namespace vornic
