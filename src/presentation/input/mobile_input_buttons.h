#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/input/key_code.h"
#include "presentation/input/mobile_input_control.h"

namespace vornic {

/// An on-screen button that holds a simulated input for as long as it is pressed.
class BaseMobileInputButton : public MobileInputControl {
 public:
  float alphaWhileIdling = 1;
  float alphaWhilePressing = 0.75F;
  Event<> onPointerDown;
  Event<> onPointerUp;

  static void Describe(Schema<BaseMobileInputButton>& schema);
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  /// Presses now and releases in the next frame.
  void SimulateClick() { StartRoutine(PressForOneFrame()); }

 protected:
  virtual void Write(bool held) const = 0;

 private:
  float StateAlpha() const override;
  Routine PressForOneFrame();

  bool looksPressed = false;
  bool buttonAlreadyDown = false;
};

/// Holds a named button.
class MobileInputButton : public BaseMobileInputButton {
 public:
  std::string keyName;

  static void Describe(Schema<MobileInputButton>& schema);

 private:
  void Write(bool held) const override;
};

/// Holds a key.
class MobileInputButtonByKeyCode : public BaseMobileInputButton {
 public:
  KeyCode keyCode = KeyCode::None;

  static void Describe(Schema<MobileInputButtonByKeyCode>& schema);

 private:
  void Write(bool held) const override;
};

/// An on-screen switch that latches a simulated input; each press flips it.
class BaseMobileInputToggle : public MobileInputControl {
 public:
  using BoolEvent = Event<bool>;

  float alphaWhileOff = 0.75F;
  float alphaWhileOn = 1;
  /// Raised on every change, but not for the authored state.
  BoolEvent onToggle;

  static void Describe(Schema<BaseMobileInputToggle>& schema);
  void OnStart() override;
  void OnPointerDown(const PointerEvent& event) override;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value);

 protected:
  virtual void OnToggle(bool on) = 0;

 private:
  float StateAlpha() const override { return isOn ? alphaWhileOn : alphaWhileOff; }

  bool isOn = false;
  bool dirtyIsOn = false;
};

/// Latches a named button.
class MobileInputToggle : public BaseMobileInputToggle {
 public:
  std::string keyName;

  static void Describe(Schema<MobileInputToggle>& schema);

 private:
  void OnToggle(bool on) override;
};

/// Latches a key.
class MobileInputToggleByKeyCode : public BaseMobileInputToggle {
 public:
  KeyCode keyCode = KeyCode::None;

  static void Describe(Schema<MobileInputToggleByKeyCode>& schema);

 private:
  void OnToggle(bool on) override;
};

/// Holds an axis at one value, whatever else writes to it, and leaves it at another when switched off.
class MobileInputToggleAxis : public BaseMobileInputToggle {
 public:
  std::string axisName;
  float axisValueWhenOff = 0;
  float axisValueWhileOn = 0;

  static void Describe(Schema<MobileInputToggleAxis>& schema);
  void OnFrame() override;

 private:
  void OnToggle(bool on) override;
};

}  // namespace vornic
