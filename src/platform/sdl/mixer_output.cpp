/*
 * Plays sounds through SDL_mixer and gives each one that starts a new number. Later calls look
 * that number up among the channels, and find nothing once the sound has ended or its channel was
 * taken by another. Start times are kept for each channel and moved on by pauses, so that a loop
 * can be ended at its seam.
 */
#include "platform/sdl/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/numbers.h"

namespace vornic {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBytesPerSecond = kSampleRate * 2 * sizeof(Sint16);
constexpr int kBufferSamples = 1024;
constexpr int kChannelCount = 32;

/// Plays voices on SDL_mixer's channels, decoding each sound once.
class MixerOutput : public SoundOutput {
 public:
  MixerOutput() { Mix_AllocateChannels(kChannelCount); }

  // Halting comes first, because a playing channel still reads its chunk.
  ~MixerOutput() override {
    Mix_HaltChannel(-1);
    for (const auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Voice Play(const std::string& path, bool loop, Level level) override {
    Mix_Chunk* chunk = Load(path);
    const int channel = Mix_GroupAvailable(-1);
    // 0 means no voice: the sound cannot be loaded or all 32 channels are busy.
    if (!chunk || channel < 0) return 0;
    channels[channel] = {.voice = ++lastVoice, .startedAt = SDL_GetTicks64()};
    // Before it starts, or a muted sound would click.
    ApplyLevel(channel, level);
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    return lastVoice;
  }

  void SetLevel(Voice voice, Level level) override {
    if (const int channel = Find(voice); channel >= 0) ApplyLevel(channel, level);
  }

  void SetPaused(Voice voice, bool paused) override {
    const int channel = Find(voice);
    // Pausing twice would overwrite the time of the first pause.
    if (channel < 0 || paused == (Mix_Paused(channel) != 0)) return;
    if (paused) {
      channels[channel].pausedAt = SDL_GetTicks64();
      Mix_Pause(channel);
    } else {
      // Started at 1000, paused at 1500 and resumed at 4000, it counts as started at 3500, with
      // 500 ms played.
      channels[channel].startedAt += SDL_GetTicks64() - channels[channel].pausedAt;
      Mix_Resume(channel);
    }
  }

  void EndLoop(Voice voice) override {
    const int channel = Find(voice);
    if (channel < 0) return;
    // 352800 bytes at 176400 a second last 2000 ms. The least of 1 keeps the remainder below from
    // dividing by zero.
    const Uint64 cycle = std::max<Uint64>(Uint64{Mix_GetChunk(channel)->alen} * 1000 / kBytesPerSecond, 1);
    const Uint64 played = SDL_GetTicks64() - channels[channel].startedAt;
    // After 5300 ms of a 2000 ms loop, 1300 of this round are over, so it ends in 700.
    Mix_ExpireChannel(channel, static_cast<int>(cycle - played % cycle));
  }

  void Stop(Voice voice) override {
    if (const int channel = Find(voice); channel >= 0) Mix_HaltChannel(channel);
  }

  bool IsAlive(Voice voice) const override { return Find(voice) >= 0; }

 private:
  struct Channel {
    Voice voice = 0;
    Uint64 startedAt = 0;
    Uint64 pausedAt = 0;
  };

  static void ApplyLevel(int channel, Level level) {
    const auto side = [](float share) { return static_cast<Uint8>(RoundToInt(Clamp01(share) * 255)); };
    Mix_Volume(channel, RoundToInt(Clamp01(level.volume) * MIX_MAX_VOLUME));
    // Only the far side gets quieter: a pan of 0.4 gives 153 on the left and 255 on the right.
    Mix_SetPanning(channel, side(1 - level.pan), side(1 + level.pan));
  }

  int Find(Voice voice) const {
    const int channel = static_cast<int>(std::ranges::find(channels, voice, &Channel::voice) - channels.begin());
    // Unused channels hold 0 and finished ones keep their old number, so both are ruled out here.
    // A paused channel still counts as playing.
    return voice != 0 && channel < kChannelCount && Mix_Playing(channel) ? channel : -1;
  }

  Mix_Chunk* Load(const std::string& path) {
    // A file that fails to load stays in the map as null, so it is tried and logged once.
    const auto [entry, isNew] = chunks.try_emplace(path);
    if (isNew) {
      entry->second = Mix_LoadWAV(path.c_str());
      if (!entry->second) Log::Warning("Cannot play {}: {}", path, Mix_GetError());
    }
    return entry->second;
  }

  std::unordered_map<std::string, Mix_Chunk*> chunks;
  std::array<Channel, kChannelCount> channels;
  Voice lastVoice = 0;
};

}  // namespace

std::unique_ptr<SoundOutput> OpenMixerOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    // The last 0 allows no change of format, which the count of bytes per second relies on.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferSamples, nullptr, 0) == 0) {
      return std::make_unique<MixerOutput>();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Log::Info("There is no sound device, so the game stays silent");
  return nullptr;
}

}  // namespace vornic
