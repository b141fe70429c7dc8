/*
 * Holds the sound settings that all sources share, and puts them back to their defaults through
 * the function given to OnReset. Enabled listeners are kept in the order of enabling, so when the
 * latest is disabled the one before it takes over.
 */
#include "platform/audio/audio_listener.h"

#include "platform/core/numbers.h"
#include "platform/core/reset.h"

namespace vornic {
namespace {

struct State {
  std::vector<Handle<AudioListener>> listeners;
  bool paused = false;
  float volume = 1;
  SoundOutput* output = nullptr;
} state;

const OnReset reset([] { state = {}; });

}  // namespace

AudioListener* AudioListener::Current() { return state.listeners.empty() ? nullptr : state.listeners.back().Get(); }

bool AudioListener::IsPaused() { return state.paused; }
void AudioListener::SetPaused(bool paused) { state.paused = paused; }

float AudioListener::Volume() { return state.volume; }
void AudioListener::SetVolume(float volume) { state.volume = Clamp01(volume); }

SoundOutput& AudioListener::Output() {
  // Stands in when no output is set, so callers need no null check.
  static SoundOutput silence;
  return state.output ? *state.output : silence;
}

void AudioListener::SetOutput(SoundOutput* output) { state.output = output; }

void AudioListener::OnEnable() { state.listeners.emplace_back(this); }

void AudioListener::OnDisable() { std::erase(state.listeners, this); }

}  // namespace vornic
