#pragma once

#include <string>

#include "platform/core/math.h"

namespace vornic {

template <class T>
class Schema;

/// A gesture's movement in this frame, in pixels, as the value of an axis.
float GestureAxisValue(float pixels, float sensitivity);

/// The two simulated axes that a joystick or a swipe area writes.
struct SimulatedAxes {
  bool useAxisX = true;
  bool useAxisY = true;
  std::string axisXName = "Horizontal";
  std::string axisYName = "Vertical";
  /// Factors on a swipe.
  float xSensitivity = 1;
  float ySensitivity = 1;

  static void Describe(Schema<SimulatedAxes>& schema);

 protected:
  void WriteAxes(Vector2 value) const;
  void WriteSwipe(Vector2 pixels) const;
};

}  // namespace vornic
