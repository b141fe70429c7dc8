#pragma once

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "presentation/input/mobile_input_control.h"
#include "presentation/input/simulated_axes.h"

namespace vornic {

/// A part of the screen that watches for a gesture: of fingers on a phone, and of the mouse elsewhere.
class MobileTouchArea : public Component, public IMobileInputArea {
 public:
  void OnCreate() override;
  void OnFrame() override;

 protected:
  /// Gets the fingers that hit this area and nothing else, and that hold no joystick.
  virtual void FollowTouches(const std::vector<Touch>& ownTouches) = 0;
  virtual void FollowMouse() = 0;
  /// Whether the button is held, and holds no joystick, while this area is the topmost under the mouse.
  bool IsHeldByMouse(int button) const;

 private:
  std::vector<Touch> touches;
};

/// Turns the movement of one finger, or of the mouse with its left button held, into two simulated axes.
class MobileSwipeArea : public MobileTouchArea, public SimulatedAxes {
 public:
  static void Describe(Schema<MobileSwipeArea>& schema);
  void OnDisable() override { UpdateVirtualAxes(Vector2(0)); }

  bool IsDragging() const { return isDragging; }

 private:
  void FollowTouches(const std::vector<Touch>& ownTouches) override;
  void FollowMouse() override;
  void UpdateVirtualAxes(Vector2 value) const { WriteAxes(value); }
  void Begin(Vector2 position);
  void DragTo(Vector2 position);
  void End();

  bool isDragging = false;
  Vector2 previousTouchPosition{0};
};

/// Turns a pinch into a simulated axis, which is negative while the fingers part. With a mouse, the right button
/// stands for two fingers: the pointer and its mirror image through the screen's lower left corner.
class MobilePinchArea : public MobileTouchArea {
 public:
  std::string axisName = "Mouse ScrollWheel";
  float sensitivity = 1;

  static void Describe(Schema<MobilePinchArea>& schema);
  void OnDisable() override { Write(0); }

  bool IsZooming() const { return isZooming; }

 private:
  void FollowTouches(const std::vector<Touch>& ownTouches) override;
  void FollowMouse() override;
  void SetZooming(bool zooming);
  void Write(float closedBy) const;

  bool isZooming = false;
  float previousMouseSpan = 0;
};

/// Marks a node as a place for both gestures.
class MobileSwipeAndPinchArea : public Component, public IMobileInputArea {};

}  // namespace vornic
