/*
 * Hands axis values to InputManager under the configured names, with swipes first scaled by
 * sensitivity and frame time.
 */
#include "presentation/input/simulated_axes.h"

#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "presentation/input/input_manager.h"

namespace vornic {

// For example, 10 pixels at sensitivity 1 in a frame of 0.02 seconds give 20.
float GestureAxisValue(float pixels, float sensitivity) { return pixels * sensitivity * GameTime::DeltaTime() * 100; }

void SimulatedAxes::Describe(Schema<SimulatedAxes>& schema) {
  schema.Field("useAxisX", &SimulatedAxes::useAxisX);
  schema.Field("useAxisY", &SimulatedAxes::useAxisY);
  schema.Field("axisXName", &SimulatedAxes::axisXName);
  schema.Field("axisYName", &SimulatedAxes::axisYName);
  schema.Field("xSensitivity", &SimulatedAxes::xSensitivity);
  schema.Field("ySensitivity", &SimulatedAxes::ySensitivity);
}

void SimulatedAxes::WriteAxes(Vector2 value) const {
  // An axis that is not in use is left untouched, not set to 0, so another source can write it.
  if (useAxisX) InputManager::SetAxis(axisXName, value.x);
  if (useAxisY) InputManager::SetAxis(axisYName, value.y);
}

void SimulatedAxes::WriteSwipe(Vector2 pixels) const {
  WriteAxes({GestureAxisValue(pixels.x, xSensitivity), GestureAxisValue(pixels.y, ySensitivity)});
}

}  // namespace vornic
