/*
 * Moves a knob with the finger and turns its offset, or in swipe mode the finger's movement, into
 * two simulated axes. A press places the knob, records the pointer in a set that the joysticks
 * share, and enters the dragging state; drags then move the knob and write the axes. A release or
 * disabling undoes this through LetGo and ReturnToRest. EnterState centres the axes at both ends
 * of a drag. OnStart has to measure the resting place and the plate's offset first, since the
 * later steps put things back by them.
 */
#include "presentation/input/mobile_movement_joystick.h"

#include "platform/content/schema.h"
#include "platform/core/log.h"
#include "platform/core/reset.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "presentation/input/input_manager.h"

namespace vornic {
namespace {

std::set<int> joystickTouches;

const OnReset forgetTouches([] { joystickTouches.clear(); });

void AnchorAtCentre(RectTransform& part) {
  const Vector2 centre(0.5F);
  part.SetAnchors(centre, centre);
  part.SetPivot(centre);
}

// A missing part, or one without a canvas group, is passed over, so the plate is optional.
void Fade(const RectTransform* part, float alpha) {
  if (auto* group = part ? part->GetNode().GetComponent<CanvasGroup>() : nullptr) group->SetAlpha(alpha);
}

}  // namespace

void MobileMovementJoystick::Describe(Schema<MobileMovementJoystick>& schema) {
  using Self = MobileMovementJoystick;
  schema.Base<Component>();
  schema.Base<SimulatedAxes>();
  schema.Field("movementRange", &Self::movementRange);
  schema.Field("fixControllerPosition", &Self::fixControllerPosition);
  schema.Field("mode", &Self::mode);
  schema.Field("interactable", &Self::interactable);
  schema.Field("setAsLastSiblingOnDrag", &Self::setAsLastSiblingOnDrag);
  schema.Field("hideWhileIdle", &Self::hideWhileIdle);
  schema.Field("axisXScale", &Self::axisXScale);
  schema.Field("axisYScale", &Self::axisYScale);
  schema.Field("useButtons", &Self::useButtons);
  schema.Field("buttonKeyNames", &Self::buttonKeyNames);
  schema.Field("controllerBackground", &Self::controllerBackground);
  schema.Field("backgroundAlphaWhileIdling", &Self::backgroundAlphaWhileIdling);
  schema.Field("backgroundAlphaWhileMoving", &Self::backgroundAlphaWhileMoving);
  schema.Field("controllerHandler", &Self::controllerHandler);
  schema.Field("handlerAlphaWhileIdling", &Self::handlerAlphaWhileIdling);
  schema.Field("handlerAlphaWhileMoving", &Self::handlerAlphaWhileMoving);
  schema.Field("onPointerDown", &Self::onPointerDown);
  schema.Field("onPointerUp", &Self::onPointerUp);
  schema.Operation("SetInteractable", &Self::SetInteractable);
  schema.Operation("SetHideWhileIdle", &Self::SetHideWhileIdle);
}

const std::set<int>& MobileMovementJoystick::JoystickTouches() { return joystickTouches; }

Node& MobileMovementJoystick::Knob() const { return controllerHandler->GetNode(); }

void MobileMovementJoystick::OnStart() {
  // Read before the base's OnStart, which may add a new group. A layout config on the node then
  // replaces this value: an authored 0.5 counts only without one.
  if (const auto* authored = GetNode().GetComponent<CanvasGroup>()) alphaMultiplier = authored->Alpha();
  MobileInputControl::OnStart();
  defaultSiblingIndex = GetNode().SiblingIndex();
  // The base skips this when the node already had a group, and a stick that hides while idle must
  // start hidden.
  ShowState();
  if (!HasKnob()) return;

  AnchorAtCentre(*controllerHandler);
  defaultControllerLocalPosition = Knob().LocalPosition();
  // Fade and ShowState would both write the opacity of the same canvas group if the plate were on
  // this node.
  if (controllerBackground && &controllerBackground->GetNode() == &GetNode()) {
    Log::Warning("{} `controllerBackground` must not the same game object with this component", Name());
    controllerBackground = nullptr;
  }
  if (controllerBackground) {
    AnchorAtCentre(*controllerBackground);
    backgroundOffset = Knob().InverseTransformPoint(controllerBackground->GetNode().Position());
  }
  Fade(controllerHandler, handlerAlphaWhileIdling);
  Fade(controllerBackground, backgroundAlphaWhileIdling);
}

void MobileMovementJoystick::OnPointerDown(const PointerEvent& event) {
  // A second finger on a stick in use is ignored and not recorded as holding it.
  if (!interactable || isDragging || !HasKnob()) return;
  if (useButtons) {
    for (const std::string& name : buttonKeyNames) InputManager::SetButtonDown(name);
  }
  onPointerDown.Raise();

  if (fixControllerPosition) {
    Knob().SetLocalPosition(defaultControllerLocalPosition);
  } else {
    Knob().SetPosition({event.position, 0});
  }
  if (setAsLastSiblingOnDrag) GetNode().SetAsLastSibling();
  // Taken from the knob, not from the event: with a fixed knob, a finger that lands 30 pixels to
  // the right of it gives an offset of 30 at the first drag.
  currentPosition = startDragPosition = Knob().Position();
  startDragLocalPosition = Knob().LocalPosition();
  heldPointers.insert(event.pointerId);
  joystickTouches.insert(event.pointerId);
  // Comes after the knob is placed, because the plate is moved to where the knob is now.
  EnterState(true);
}

void MobileMovementJoystick::OnDrag(const PointerEvent& event) {
  if (!isDragging || !HasKnob()) return;
  const Vector2 previous = std::exchange(currentPosition, event.position);

  const auto range = static_cast<float>(movementRange);
  Vector2 offset = event.position - startDragPosition;
  // Shortens the offset to the range but keeps its direction. With a range of 150, (180, 240) has
  // length 300 and becomes (90, 120), which gives axes of 0.6 and 0.8 before scaling. The test
  // against 0 prevents a division by zero.
  if (const float length = glm::length(offset); length > range && length > 0) offset = offset / length * range;
  if (!useAxisX) offset.x = 0;
  if (!useAxisY) offset.y = 0;
  Knob().SetLocalPosition({startDragLocalPosition + offset, 0});

  if (mode == EMode::SwipeArea) {
    WriteSwipe(event.position - previous);
    // Makes OnLateFrame centre the axes again, so a finger that rests without lifting does not
    // leave the last movement on them.
    swipping = true;
  } else if (movementRange != 0) {
    UpdateVirtualAxes(offset / range);
  }
}

void MobileMovementJoystick::OnLateFrame() {
  if (std::exchange(swipping, false)) UpdateVirtualAxes(Vector2(0));
}

void MobileMovementJoystick::OnPointerUp(const PointerEvent& event) {
  LetGo();
  // Listeners run while IsDragging is still true and the pointer still counts as a joystick touch.
  onPointerUp.Raise();
  ReturnToRest(event.pointerId);
}

void MobileMovementJoystick::OnDisable() {
  // No release will arrive for a finger that holds it now.
  if (!heldPointers.empty()) LetGo();
  while (!heldPointers.empty()) ReturnToRest(*heldPointers.begin());
  UpdateVirtualAxes(Vector2(0));
  ShowState();
}

void MobileMovementJoystick::LetGo() {
  if (setAsLastSiblingOnDrag) GetNode().SetSiblingIndex(defaultSiblingIndex);
  if (!useButtons) return;
  for (const std::string& name : buttonKeyNames) InputManager::SetButtonUp(name);
}

// Takes the id by value: OnDisable passes an element of the very set that the first line erases
// from. That erasure is also what ends the loop there. The knob goes back before EnterState, which
// moves the plate to it.
void MobileMovementJoystick::ReturnToRest(int pointerId) {
  heldPointers.erase(pointerId);
  joystickTouches.erase(pointerId);
  if (controllerHandler) Knob().SetLocalPosition(defaultControllerLocalPosition);
  EnterState(false);
}

void MobileMovementJoystick::EnterState(bool dragging) {
  // Set first, since StateAlpha reads it when ShowState runs below.
  isDragging = dragging;
  if (controllerBackground && controllerHandler) {
    controllerBackground->GetNode().SetPosition(Knob().TransformPoint(backgroundOffset));
  }
  Fade(controllerBackground, dragging ? backgroundAlphaWhileMoving : backgroundAlphaWhileIdling);
  Fade(controllerHandler, dragging ? handlerAlphaWhileMoving : handlerAlphaWhileIdling);
  ShowState();
  UpdateVirtualAxes(Vector2(0));
}

void MobileMovementJoystick::UpdateVirtualAxes(Vector2 value) const {
  // The scales apply to the knob's offset; a swipe has already been multiplied by its
  // sensitivities.
  WriteAxes(mode == EMode::Default ? value * Vector2(axisXScale, axisYScale) : value);
}

}  // namespace vornic
