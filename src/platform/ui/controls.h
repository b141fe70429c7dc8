#pragma once

#include <vector>

#include "platform/content/assets.h"
#include "platform/core/event.h"
#include "platform/ui/pointer.h"
#include "platform/ui/widget.h"

namespace vornic {

/// A widget that the player operates. It looks pressed while held and faded while disabled.
class Control : public Widget, public IPressHandler {
 public:
  static void Describe(Schema<Control>& schema);

  /// How loud taps are, from 0 to 1.
  static void SetSoundVolume(float volume);

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  /// Whether it reacts now: it is running and interactable, and so are the groups above it.
  bool IsUsable() const;

  void OnDisable() override;
  void Modify(WidgetState& state) const override;
  bool BlocksPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  /// Whether the event is a tap that this control should act on; if so it plays the sound.
  bool AcceptTap(const PointerEvent& event) const;

  Color pressedTint{0.84F, 0.84F, 0.88F, 1};
  float pressedScale = 0.97F;

 private:
  bool interactable = true;
  bool pressed = false;
  Color disabledTint{1, 1, 1, 0.62F};
  Sound sound;
};

/// Raises an event when it is tapped.
class Button : public Control, public IClickHandler {
 public:
  Event<> onClick;

  static void Describe(Schema<Button>& schema);
  void OnPointerClick(const PointerEvent& event) override;
};

class Palette;
class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
 public:
  /// Whether a tap may switch off the toggle that is on. Code always may.
  bool allowSwitchOff = false;

  static void Describe(Schema<ToggleGroup>& schema);

 private:
  friend class Toggle;
  std::vector<Handle<Toggle>> toggles;
};

/// An on/off switch. Without a group of its own it joins the one on its parent node, if there is one.
class Toggle : public Control, public IClickHandler {
 public:
  /// Raised on every change, also one that code makes.
  Event<bool> onValueChanged;

  static void Describe(Schema<Toggle>& schema);
  void OnCreate() override;
  void OnPointerClick(const PointerEvent& event) override;

  void Modify(WidgetState& state) const override;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  void SetGroup(ToggleGroup* value);

 private:
  void Set(bool value, bool notify);
  void SwitchOffOthers(bool notify) const;
  void ShowState() const;

  bool isOn = false;
  Handle<ToggleGroup> group;
  /// The part of its own look that shows while it is on.
  Handle<Node> mark;
  /// For its label, when the mark changes the ground under that.
  Handle<Palette> paletteWhenOn;
  /// Nodes that are active only while it is on, such as a tab's page, and only while it is off.
  std::vector<Handle<Node>> whenOn;
  std::vector<Handle<Node>> whenOff;
};

/// Chooses a number by dragging a handle from left to right.
class Slider : public Control, public IDragHandler {
 public:
  /// Raised on every change, also one that code makes.
  Event<float> onValueChanged;

  Slider();
  static void Describe(Schema<Slider>& schema);
  void OnCreate() override;
  void OnPointerDown(const PointerEvent& event) override;
  bool DragsAtOnce() const override { return true; }
  void OnDrag(const PointerEvent& event) override;

  float GetValue() const { return value; }
  void SetValue(float wanted);
  void SetValueWithoutNotify(float wanted);
  /// The value is pulled into the new range.
  void SetRange(float min, float max);
  float NormalizedValue() const;
  RectTransform* HandleRect() const { return handle; }

 private:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  /// Spans its parent from the left up to the value.
  Handle<RectTransform> fill;
  /// Travels across its parent.
  Handle<RectTransform> handle;
};

}  // namespace vornic
