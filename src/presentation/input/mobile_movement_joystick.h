#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "presentation/input/mobile_input_control.h"
#include "presentation/input/simulated_axes.h"

namespace vornic {

class RectTransform;

/// An on-screen stick whose knob follows a finger and writes two simulated axes.
class MobileMovementJoystick : public MobileInputControl, public IDragHandler, public SimulatedAxes {
 public:
  /// Whether the axes give the knob's offset, or the finger's movement.
  enum class EMode : int32_t { Default, SwipeArea };

  /// How far the finger moves for an axis value of 1, in screen pixels.
  int movementRange = 150;
  /// Whether the knob starts from its resting place, and not from under the finger.
  bool fixControllerPosition = false;
  EMode mode = EMode::Default;
  float axisXScale = 1;
  float axisYScale = 1;
  bool useButtons = false;
  /// The simulated buttons that it holds while pressed.
  std::vector<std::string> buttonKeyNames;
  /// The base plate.
  Handle<RectTransform> controllerBackground;
  float backgroundAlphaWhileIdling = 1;
  float backgroundAlphaWhileMoving = 1;
  /// The knob.
  Handle<RectTransform> controllerHandler;
  float handlerAlphaWhileIdling = 1;
  float handlerAlphaWhileMoving = 1;
  Event<> onPointerDown;
  Event<> onPointerUp;

  static void Describe(Schema<MobileMovementJoystick>& schema);
  /// The pointers that hold a joystick, which the touch areas leave alone.
  static const std::set<int>& JoystickTouches();

  void OnStart() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool DragsAtOnce() const override { return true; }
  void OnDrag(const PointerEvent& event) override;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  bool SetAsLastSiblingOnDrag() const { return setAsLastSiblingOnDrag; }
  void SetSetAsLastSiblingOnDrag(bool value) { setAsLastSiblingOnDrag = value; }
  bool HideWhileIdle() const { return hideWhileIdle; }
  void SetHideWhileIdle(bool value) { hideWhileIdle = value; }
  bool IsDragging() const { return isDragging; }
  /// Where the finger last was.
  Vector2 CurrentPosition() const { return currentPosition; }
  void UpdateVirtualAxes(Vector2 value) const;

 private:
  float StateAlpha() const override { return hideWhileIdle && !isDragging ? 0 : 1; }
  bool HasKnob() const { return Require(controllerHandler, "controllerHandler"); }
  Node& Knob() const;
  /// Puts the stick back among its siblings and releases its buttons.
  void LetGo();
  void ReturnToRest(int pointerId);
  /// Moves the plate to the knob, fades all three for the state and centres the axes.
  void EnterState(bool dragging);

  bool interactable = true;
  bool setAsLastSiblingOnDrag = false;
  bool hideWhileIdle = false;

  bool isDragging = false;
  bool swipping = false;
  /// More than one only after another finger's release ended a drag whose own finger is still down.
  std::set<int> heldPointers;
  Vector2 currentPosition{0};
  Vector2 startDragPosition{0};
  Vector2 startDragLocalPosition{0};
  /// From the knob to the plate, in the knob's own units so that it holds at any scale.
  Vector3 backgroundOffset{0};
  Vector3 defaultControllerLocalPosition{0};
  int defaultSiblingIndex = 0;
};

constexpr auto EnumNames(MobileMovementJoystick::EMode) { return "Default SwipeArea"; }

}  // namespace vornic
