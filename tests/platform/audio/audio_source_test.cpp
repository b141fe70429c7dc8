/*
 * Tests sound sources against an output that only keeps a record, and the real mixer with a dummy
 * audio driver. In the first part no sound ends by itself: a source, its node or the test has to
 * end it, so the tests can look at exact levels and flags between frames. The mixer test has to
 * wait for real time to pass.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <thread>

#include "platform/audio/audio_listener.h"
#include "platform/core/reset.h"
#include "platform/core/scene_tree.h"
#include "platform/sdl/mixer_output.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

/// Voices last until the test ends them.
struct HeldOutput : SoundOutput {
  struct Playing {
    bool loop;
    Level level;
    bool paused = false;
  };

  // Numbers go up and are not used again, so `last` names the newest voice even after it has
  // ended.
  Voice Play(const std::string&, bool loop, Level level) override {
    voices[++last] = {loop, level};
    return last;
  }
  // `at` throws for a voice that has ended, so a source that still steers one fails its test.
  void SetLevel(Voice voice, Level level) override { voices.at(voice).level = level; }
  void SetPaused(Voice voice, bool paused) override { voices.at(voice).paused = paused; }
  void EndLoop(Voice voice) override { voices.at(voice).loop = false; }
  void Stop(Voice voice) override { voices.erase(voice); }
  bool IsAlive(Voice voice) const override { return voices.contains(voice); }

  std::map<Voice, Playing> voices;
  Voice last = 0;
};

class Audio : public testing::Test {
 protected:
  Audio() { AudioListener::SetOutput(&output); }

  ~Audio() override {
    // Nodes go while `output` still exists, since members are destroyed only after this body and a
    // source may yet stop its voices.
    SceneTree::DestroyAll();
    ResetGlobalState();
  }

  // Doomed nodes are destroyed last, so a node given up during the late step is gone when the
  // frame ends.
  static void Frame() {
    SceneTree::RunStarts();
    SceneTree::RunStep(Step::Late);
    SceneTree::DestroyDoomed();
  }

  HeldOutput output;
  const MediaFile file{"chime", "chime.wav"};
  const Sound chime{&file};
};

TEST_F(Audio, ASourceRestartsItsClipFollowsTheListenerAndFallsSilentWithItsNode) {
  auto& source = Node::Create("music").AddComponent<AudioSource>();
  source.clip = chime;
  source.SetLoop(true);
  source.Play();
  source.Play();
  // The second Play replaces the first voice; two voices would mean that the clip sounds twice.
  ASSERT_EQ(output.voices.size(), 1u);

  source.SetVolume(0.5F);
  source.SetLoop(false);
  AudioListener::SetVolume(0.5F);
  AudioListener::SetPaused(true);
  // The listener's pause has to win over the source's own UnPause. The volumes multiply: 0.5 * 0.5
  // = 0.25.
  source.UnPause();
  Frame();
  const auto& voice = output.voices.at(output.last);
  EXPECT_EQ(voice.level.volume, 0.25F);
  EXPECT_TRUE(voice.paused);
  EXPECT_FALSE(voice.loop);

  source.PlayOneShot(chime);
  // An inactive node silences both the clip and the one-shot, and the Play after it must start
  // nothing.
  source.GetNode().SetActive(false);
  source.Play();
  EXPECT_TRUE(output.voices.empty());
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Audio, ASoundAtAPointComesFromItsSideAndLeavesNothingBehind) {
  Node::Create("ears").AddComponent<AudioListener>();
  AudioSource::PlayClipAtPoint(chime, {-40, 0, 0});
  Frame();
  EXPECT_EQ(output.voices.at(output.last).level, (SoundOutput::Level{.volume = 0.5F, .pan = -1}));
  EXPECT_EQ(SceneTree::Roots().size(), 2u);

  // Clearing the voices stands for the sound's end. The next frame then removes the node that
  // carried it, and only `ears` is left.
  output.voices.clear();
  Frame();
  EXPECT_EQ(SceneTree::Roots().size(), 1u);
}

TEST(MixerOutput, ALoopOutlastsAOneShotAndEndsWhenToldTo) {
  using namespace std::string_literals;
  // The header below holds zero bytes, which the `s` literal keeps; a plain C string would end at
  // the first.
  const TempFolder folder;
  // 10 ms of silence: mono, 8 bits, 8000 samples a second.
  folder.Write("hush.wav", "RIFF\x74\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\x50\0\0\0"s +
                               std::string(80, '\x80'));
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto mixer = OpenMixerOutput();
  ASSERT_TRUE(mixer);
  // Waits at most 2000 * 5 ms = 10 seconds, and gives false for a voice that is still alive then.
  const auto ends = [&](SoundOutput::Voice voice) {
    for (int i = 0; i < 2000 && mixer->IsAlive(voice); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !mixer->IsAlive(voice);
  };

  // The loop starts before the one-shot of the same file, so being alive after it proves that it
  // repeats.
  const auto looping = mixer->Play(folder.Path("hush.wav"), true, {});
  EXPECT_TRUE(ends(mixer->Play(folder.Path("hush.wav"), false, {.pan = 1})));
  EXPECT_TRUE(mixer->IsAlive(looping));
  mixer->EndLoop(looping);
  EXPECT_TRUE(ends(looping));
}

}  // namespace
}  // namespace vornic
