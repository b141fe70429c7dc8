#pragma once

#include "platform/audio/sound_output.h"
#include "platform/core/component.h"

namespace vornic {

/// The place from which sounds in the world are heard. Without one they all sound near.
class AudioListener : public Component {
 public:
  /// The one enabled last, or null.
  static AudioListener* Current();

  /// Holds every sound where it is.
  static bool IsPaused();
  static void SetPaused(bool paused);

  /// Scales every sound.
  static float Volume();
  static void SetVolume(float volume);

  static SoundOutput& Output();
  /// The caller keeps it alive until it is replaced. Null is silence.
  static void SetOutput(SoundOutput* output);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vornic
