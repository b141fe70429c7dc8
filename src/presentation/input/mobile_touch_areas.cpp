/*
 * Looks for gestures anew in each frame: OnFrame hands the area's own touches to FollowTouches on
 * a phone, and calls FollowMouse elsewhere. The swipe area writes the step between successive
 * positions, and the pinch area writes the change in the distance between two points. Both write 0
 * when their gesture begins and ends. Fingers that hold a joystick are left out by means of the
 * set that the joysticks share.
 */
#include "presentation/input/mobile_touch_areas.h"

#include "platform/content/schema.h"
#include "platform/core/device.h"
#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "presentation/input/input_manager.h"
#include "presentation/input/mobile_movement_joystick.h"

namespace vornic {
namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

// The frame in which a touch begins does not count, so it starts a gesture without moving it.
bool IsHeld(const Touch& touch) { return touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary; }

}  // namespace

void MobileTouchArea::OnCreate() {
  auto* graphic = GetNode().GetComponent<Graphic>();
  if (Require(graphic, "graphic")) graphic->blocksPointer = true;
}

void MobileTouchArea::OnFrame() {
  if (!Device::IsPhone()) return FollowMouse();

  touches.clear();
  for (const Touch& touch : Input::Touches()) {
    if (MobileMovementJoystick::JoystickTouches().contains(touch.fingerId)) continue;
    const std::vector<Node*> hits = Canvas::HitTest(touch.position);
    if (hits.size() == 1 && hits[0] == &GetNode()) touches.push_back(touch);
  }
  FollowTouches(touches);
}

bool MobileTouchArea::IsHeldByMouse(int button) const {
  // The mouse's buttons are the pointers -1, -2 and -3.
  const int pointerId = -1 - button;
  if (!Input::GetMouseButton(button) || MobileMovementJoystick::JoystickTouches().contains(pointerId)) return false;
  const std::vector<Node*> hits = Canvas::HitTest(Input::MousePosition());
  return !hits.empty() && hits[0] == &GetNode();
}

void MobileSwipeArea::Describe(Schema<MobileSwipeArea>& schema) {
  schema.Base<Component>();
  schema.Base<SimulatedAxes>();
}

void MobileSwipeArea::FollowTouches(const std::vector<Touch>& ownTouches) {
  // A second finger ends the swipe. When one of the two lifts, the other is past its Began phase,
  // so it cannot start a new swipe until it touches again.
  if (ownTouches.size() != 1) return End();
  const Touch& touch = ownTouches[0];
  if (touch.phase == TouchPhase::Began && !isDragging) Begin(touch.position);
  if (IsHeld(touch) && isDragging) DragTo(touch.position);
}

void MobileSwipeArea::FollowMouse() {
  if (!IsHeldByMouse(kLeftButton)) {
    End();
  } else if (isDragging) {
    DragTo(Input::MousePosition());
  } else {
    Begin(Input::MousePosition());
  }
}

void MobileSwipeArea::Begin(Vector2 position) {
  isDragging = true;
  previousTouchPosition = position;
  UpdateVirtualAxes(Vector2(0));
}

void MobileSwipeArea::DragTo(Vector2 position) {
  // The exchange returns the old position while storing the new one: from (100, 50) to (110, 50)
  // it writes a step of (10, 0).
  WriteSwipe(position - std::exchange(previousTouchPosition, position));
}

void MobileSwipeArea::End() {
  // Writes once, at the end of a drag. An idle area thus does not overwrite the axes in each
  // frame.
  if (std::exchange(isDragging, false)) UpdateVirtualAxes(Vector2(0));
}

void MobilePinchArea::Describe(Schema<MobilePinchArea>& schema) {
  schema.Base<Component>();
  schema.Field("axisName", &MobilePinchArea::axisName);
  schema.Field("sensitivity", &MobilePinchArea::sensitivity);
}

void MobilePinchArea::FollowTouches(const std::vector<Touch>& ownTouches) {
  if (ownTouches.size() < 2) return SetZooming(false);
  const Touch& a = ownTouches[0];
  const Touch& b = ownTouches[1];
  if (b.phase == TouchPhase::Began) SetZooming(true);
  if (!isZooming || !(IsHeld(a) || IsHeld(b))) return;

  // The earlier positions come from the touches' own deltas. If one finger rests at (100, 0) and
  // the other goes from (300, 0) to (340, 0), the span grows from 200 to 240 and -40 is written.
  const float spanBefore = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  Write(spanBefore - glm::distance(a.position, b.position));
}

void MobilePinchArea::FollowMouse() {
  const bool held = IsHeldByMouse(kRightButton);
  // A point and its mirror image through the origin are twice the point's length apart: 1000 for
  // (300, 400).
  const float span = 2 * glm::length(Input::MousePosition());
  // Comes before the two updates below: it needs the last frame's span, and the first held frame
  // must not count as movement.
  if (held && isZooming) Write(previousMouseSpan - span);
  previousMouseSpan = span;
  SetZooming(held);
}

void MobilePinchArea::SetZooming(bool zooming) {
  if (std::exchange(isZooming, zooming) != zooming) Write(0);
}

void MobilePinchArea::Write(float closedBy) const {
  InputManager::SetAxis(axisName, GestureAxisValue(closedBy, sensitivity));
}

}  // namespace vornic
