/*
 * Starts sounds on the shared output and looks after their voices: one for the source's own clip,
 * which Play replaces, and a list of one-shots that may overlap. A new voice gets its level and
 * pause state at once. From then on each late frame drops voices that have ended and passes the
 * current volume, position and pause state to the rest.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_listener.h"
#include "platform/content/schema.h"
#include "platform/core/node.h"
#include "platform/core/numbers.h"

namespace vornic {

void AudioSource::Describe(Schema<AudioSource>& schema) {
  schema.Base<Component>();
  schema.Field("clip", &AudioSource::clip);
  schema.Field("playWhenEnabled", &AudioSource::playWhenEnabled);
  schema.Field("spatialBlend", &AudioSource::spatialBlend);
  schema.Field("fullVolumeDistance", &AudioSource::fullVolumeDistance);
  schema.Property("volume", &AudioSource::Volume, &AudioSource::SetVolume);
  schema.Field("loop", &AudioSource::loop);
  schema.Operation("Play", &AudioSource::Play);
  schema.Operation("PlayOneShot", static_cast<void (AudioSource::*)(Sound)>(&AudioSource::PlayOneShot));
  schema.Operation("Stop", &AudioSource::Stop);
}

// The sound gets a node of its own, so it does not depend on the life of whatever asked for it.
// The node goes once its voice has ended.
void AudioSource::PlayClipAtPoint(Sound sound, const Vector3& position, float volume) {
  if (!sound) return;
  Node& node = Node::Create("oneShotSound");
  node.SetPosition(position);
  auto& source = node.AddComponent<AudioSource>();
  source.spatialBlend = 1;
  source.SetVolume(volume);
  source.PlayOneShot(sound);
  source.DestroyWhenSilent();
}

void AudioSource::SetVolume(float value) { volume = Clamp01(value); }

void AudioSource::SetLoop(bool value) {
  // Only switching off has to reach the running voice. Switching on is picked up by OnLateFrame
  // when that voice ends.
  if (loop && !value && ownVoice) AudioListener::Output().EndLoop(*ownVoice);
  loop = value;
}

void AudioSource::Play() {
  if (!CanPlay(clip)) return;
  if (ownVoice) AudioListener::Output().Stop(*ownVoice);
  // Cleared before the voice starts, because StartVoice passes the flag on to it.
  paused = false;
  ownVoice = StartVoice(clip, loop);
}

void AudioSource::PlayOneShot(Sound sound, float volumeScale) {
  // The scale is kept with the voice, since later updates work out the level anew. On a paused
  // source the sound starts paused.
  if (CanPlay(sound)) oneShots.push_back({StartVoice(sound, false, volumeScale), volumeScale});
}

void AudioSource::Pause() {
  // Pausing a silent source does nothing, so a one-shot played later is not held back by it.
  paused = HasVoices();
  UpdateVoices();
}

void AudioSource::UnPause() {
  paused = false;
  UpdateVoices();
}

void AudioSource::Stop() {
  if (ownVoice) AudioListener::Output().Stop(*ownVoice);
  for (const OneShot& shot : oneShots) AudioListener::Output().Stop(shot.voice);
  ownVoice.reset();
  oneShots.clear();
  paused = false;
}

void AudioSource::OnEnable() {
  if (playWhenEnabled) Play();
}

void AudioSource::OnLateFrame() {
  const SoundOutput& output = AudioListener::Output();
  // Ended voices go first, so the update below reaches only those that remain.
  std::erase_if(oneShots, [&](const OneShot& shot) { return !output.IsAlive(shot.voice); });
  if (ownVoice && !output.IsAlive(*ownVoice)) {
    ownVoice.reset();
    // Looping was switched on after the start, or the output had no room.
    if (loop && clip) ownVoice = StartVoice(clip, true);
  }
  UpdateVoices();
  // Checked last, so that a loop restarted above still counts as a voice.
  if (destroyWhenSilent && !HasVoices()) GetNode().Destroy();
}

bool AudioSource::CanPlay(Sound sound) const { return sound && Enabled() && GetNode().ActiveInHierarchy(); }

SoundOutput::Voice AudioSource::StartVoice(Sound sound, bool looping, float volumeScale) {
  const auto voice = AudioListener::Output().Play(sound.File()->path, looping, CurrentLevel(volumeScale));
  // The output pauses voice by voice, so the pause of the source and the one shared by all sounds
  // are combined here.
  AudioListener::Output().SetPaused(voice, paused || AudioListener::IsPaused());
  return voice;
}

SoundOutput::Level AudioSource::CurrentLevel(float volumeScale) const {
  const float loudness = volume * volumeScale * AudioListener::Volume();
  const AudioListener* listener = AudioListener::Current();
  // With no listener, or a blend of 0, distance and direction play no part.
  if (!listener || spatialBlend <= 0) return {.volume = loudness};

  const Vector3 offset = GetNode().Position() - listener->GetNode().Position();
  const float distance = glm::length(offset);
  // Beyond the full-volume distance loudness falls in inverse proportion: a distance of 20 with
  // full volume up to 5 gives a fade of 0.75. At a blend of 1 a quarter of the loudness is left,
  // at 0.5 it is 0.625.
  const float fade = distance > fullVolumeDistance ? 1 - Clamp01(fullVolumeDistance / distance) : 0;
  const float blend = Clamp01(spatialBlend);
  // The pan is positive on the side of the listener's right, negative on the other and 0 straight
  // ahead, and the blend scales it down.
  return {.volume = loudness * (1 - blend * fade),
          .pan = blend * glm::dot(Normalized(offset), listener->GetNode().Right())};
}

void AudioSource::UpdateVoices() {
  const auto update = [this](SoundOutput::Voice voice, float volumeScale) {
    AudioListener::Output().SetLevel(voice, CurrentLevel(volumeScale));
    AudioListener::Output().SetPaused(voice, paused || AudioListener::IsPaused());
  };
  // The source's own clip has no scale besides the volume, hence 1.
  if (ownVoice) update(*ownVoice, 1);
  for (const OneShot& shot : oneShots) update(shot.voice, shot.volumeScale);
}

void RegisterAudioTypes() {
  RegisterType<AudioListener>("AudioListener");
  RegisterType<AudioSource>("AudioSource");
}

}  // namespace vornic
