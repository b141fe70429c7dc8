#pragma once

#include <cstdint>

namespace vornic {

/// The frame clock. Game time follows the time scale; unscaled time does not.
class GameTime {
 public:
  static constexpr float kFixedDeltaTime = 0.02F;

  /// Game seconds since the last frame; the fixed step's length inside a fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double Time();
  static double UnscaledTime();
  static int64_t FrameCount();

  static float TimeScale();
  /// Takes effect with the next frame.
  static void SetTimeScale(float scale);

  static void BeginFrame(float realSeconds);
  /// True while another fixed step is due in this frame.
  static bool NextFixedStep();
};

}  // namespace vornic
