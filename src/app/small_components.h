#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace vornic {

/// Raises an event at a fixed rate.
class InvokeRepeatEvent : public Component {
 public:
  /// The seconds until the first time.
  float time = 0;
  float repeatRate = 1;
  Event<> events;

  static void Describe(Schema<InvokeRepeatEvent>& schema);
  void OnStart() override { Invoke(&InvokeRepeatEvent::CallEvents, time, repeatRate); }
  void CallEvents() { events.Raise(); }
};

/// Turns its node with the pointer's movement.
class RotateByCursorSpeed : public Component {
 public:
  bool isRotating = false;
  // Degrees for each unit of the axis.
  float rotationSpeedX = 5;
  float rotationSpeedY = 5;

  static void Describe(Schema<RotateByCursorSpeed>& schema);
  void OnCreate() override;
  void OnFrame() override;
  void SetIsRotating(bool val) { isRotating = val; }
  void ResetRotation();

 private:
  Quaternion defaultRotation = kNoRotation;
};

/// Holds its node's local rotation, whatever else turns it.
class SetLocalEulerAngles : public Component {
 public:
  Vector3 eulerAngles{0};

  static void Describe(Schema<SetLocalEulerAngles>& schema);
  void OnFrame() override;
};

/// Holds its node's local position, whatever else moves it.
class SetLocalPosition : public Component {
 public:
  Vector3 position{0};

  static void Describe(Schema<SetLocalPosition>& schema);
  void OnFrame() override;
};

}  // namespace vornic
