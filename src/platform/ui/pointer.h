#pragma once

#include "platform/core/math.h"

namespace vornic {

/// What a finger or the mouse did. Positions are screen pixels.
struct PointerEvent {
  /// A finger's id, or -1, -2 and -3 for the left, right and middle mouse button.
  int pointerId = -1;
  Vector2 position{0};
  /// Since the last frame.
  Vector2 delta{0};
  Vector2 pressPosition{0};
  /// Notches, y away from the player.
  Vector2 wheel{0};

  /// A finger or the left button.
  bool IsPrimary() const { return pointerId >= -1; }
};

// A component implements those of the interfaces below that it needs. An event goes to every enabled handler on the
// nearest node that has one, from the widget or world shape that was hit upwards.

/// Hears of a press, and of its release wherever that happens. A press also ends when a list takes it over as a drag.
class IPressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}

 protected:
  ~IPressHandler() = default;
};

/// Hears of a press and a release on its node with no drag between them.
class IClickHandler {
 public:
  virtual void OnPointerClick(const PointerEvent& event) = 0;

 protected:
  ~IClickHandler() = default;
};

/// Follows a pointer that was pressed on its node and then moved.
class IDragHandler {
 public:
  /// Whether a drag begins with the first pixel, and not only once the pointer has clearly moved.
  virtual bool DragsAtOnce() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~IDragHandler() = default;
};

/// Hears of a pointer coming over its node or anything below it, and of its leaving.
class IHoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~IHoverHandler() = default;
};

/// Hears of the wheel turning over its node.
class IWheelHandler {
 public:
  virtual void OnWheel(const PointerEvent& event) = 0;

 protected:
  ~IWheelHandler() = default;
};

class Node;

/// Turns the mouse and the fingers into pointer events.
namespace Pointers {

/// Once a frame, after the input is taken in.
void Dispatch();
/// The topmost widget at the screen point, or else the nearest world shape that the main camera sees there.
Node* TargetAt(Vector2 screenPoint);
/// Whether a widget takes a press at the screen point, so that the world should not.
bool IsOverWidget(Vector2 screenPoint);

}  // namespace Pointers
}  // namespace vornic
