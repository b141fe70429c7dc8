#pragma once

#include <optional>
#include <vector>

#include "platform/audio/sound_output.h"
#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vornic {

/// Plays one clip of its own and any number of one-shots, for as long as it is active and enabled.
class AudioSource : public Component {
 public:
  Sound clip;
  bool playWhenEnabled = false;
  /// At 0 the sound has no place; at 1 it comes from the node's side and fades beyond `fullVolumeDistance`.
  float spatialBlend = 0;
  float fullVolumeDistance = 20;

  static void Describe(Schema<AudioSource>& schema);

  /// Plays once, on a node of its own that goes when the sound has ended.
  static void PlayClipAtPoint(Sound sound, const Vector3& position, float volume = 1);

  float Volume() const { return volume; }
  void SetVolume(float value);
  /// Switched off while it plays, the clip ends with its current cycle.
  void SetLoop(bool value);

  /// Starts `clip` from its beginning.
  void Play();
  /// Plays over whatever else is playing.
  void PlayOneShot(Sound sound) { PlayOneShot(sound, 1); }
  void PlayOneShot(Sound sound, float volumeScale);
  void Pause();
  void UnPause();
  void Stop();
  /// False while paused.
  bool IsPlaying() const { return !paused && HasVoices(); }

  /// Destroys the node once nothing plays on this source any more.
  void DestroyWhenSilent() { destroyWhenSilent = true; }

  void OnEnable() override;
  void OnLateFrame() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  struct OneShot {
    SoundOutput::Voice voice;
    float volumeScale;
  };

  bool CanPlay(Sound sound) const;
  bool HasVoices() const { return ownVoice || !oneShots.empty(); }
  SoundOutput::Voice StartVoice(Sound sound, bool looping, float volumeScale = 1);
  SoundOutput::Level CurrentLevel(float volumeScale) const;
  void UpdateVoices();

  float volume = 1;
  bool loop = false;
  bool paused = false;
  bool destroyWhenSilent = false;
  std::optional<SoundOutput::Voice> ownVoice;
  std::vector<OneShot> oneShots;
};

void RegisterAudioTypes();

}  // namespace vornic
