/*
 * Checks how the volume settings of the master and the other categories reach sounds started by
 * setters, tags, sliders, toggles and animation states. Each test builds a small scene from XML
 * through PlayWithManager, which adds an AudioManager and then swaps in an output that notes
 * volumes instead of playing sound. The expected numbers are a category's setting times its
 * authored scale, 0.5 for SFX and 0.25 for VOICE.
 */
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/device.h"
#include "platform/ui/controls.h"
#include "presentation/audio/audio_source_setters.h"
#include "presentation/audio/audio_widgets.h"
#include "presentation/scene_test.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Notes how loud each sound started.
struct RecordingOutput : SoundOutput {
  // Keeps just the volume, in the order of the starts, and answers with the same voice 0 for each
  // sound.
  Voice Play(const std::string&, bool, Level level) override {
    volumes.push_back(level.volume);
    return 0;
  }
  std::vector<float> volumes;
};

class Audio : public SceneTest {
 protected:
  /// The manager stands last, as it must be found all the same.
  void PlayWithManager(const std::string& nodes) {
    // An empty file will do for the clip, as the output does not read it; it must exist before the
    // scene that names it is played.
    AddFile("audio", "beep.wav", "");
    Play(nodes + R"(<Node><AudioManager><sfxVolumeSetting maxVolumeRate='0.5'/>
      <otherVolumeSettings><Item id='VOICE' volumeScale='0.25'/></otherVolumeSettings></AudioManager></Node>)");
    // Set after Play, so a sound started inside that call is not noted.
    AudioListener::SetOutput(&output);
  }
  // The listener keeps a pointer to output, a member of this class that is destroyed before those
  // of the base; ending the game here keeps it from using an output that is gone.
  void TearDown() override { game.reset(); }

  RecordingOutput output;
};

TEST_F(Audio, CategoriesAreIndependentAndRemembered) {
  PlayWithManager("<Node><AudioSourceSetter type='Bgm'/><AudioSource clip='beep'/></Node>");
  AudioManager::Singleton().SetVolumeIsOn("MASTER", false);
  AudioManager::Singleton().SetVolumeLevelSetting("SFX", 0.5F);
  // After the restart the values can come only from what was saved, and the manager is fetched
  // anew.
  game->Restart();

  const AudioManager& manager = AudioManager::Singleton();
  EXPECT_EQ(manager.GetVolumeLevel("MASTER"), 0);
  EXPECT_EQ(manager.GetVolumeLevelSetting("MASTER"), 1);
  // A setting of 0.5 times the scale of 0.5 gives 0.25. The master is off, yet its zero is not
  // multiplied in.
  EXPECT_EQ(manager.GetVolumeLevel("SFX"), 0.25F);
  EXPECT_EQ(manager.GetVolumeLevel("UNKNOWN"), 0);
  Device::SetHasGraphics(false);
  EXPECT_EQ(manager.GetVolumeLevel("SFX"), 0);
}

TEST_F(Audio, ResetPutsBackWhatThePanelOpenedWithAndKeepsTheAuthoredScale) {
  PlayWithManager(OnCanvas(R"(<AudioSettingManager/><Node id='level'><Slider/><AudioSlider type='Sfx'/></Node>
    <Node id='switch'><Toggle/><AudioToggle type='Sfx'/></Node><Node id='label'><Text/><AudioText type='Sfx'/></Node>)"));
  On<Slider>("level").SetValue(0.3F);
  On<Toggle>("switch").SetIsOn(false);
  game->RunFrames();
  // The label follows the slider and not the switch: it reads 30% while the level is 0.
  EXPECT_EQ(game->TextOf("label"), "30%");
  EXPECT_EQ(AudioManager::Singleton().GetVolumeLevel("SFX"), 0);

  On<AudioSettingManager>("canvas").ResetAudioSetting();
  EXPECT_EQ(On<Slider>("level").GetValue(), 1);
  EXPECT_TRUE(On<Toggle>("switch").IsOn());
  // The setting is back at 1 and the scale is applied once, which gives 0.5.
  EXPECT_EQ(AudioManager::Singleton().GetVolumeLevel("SFX"), 0.5F);
}

TEST_F(Audio, SourcesFollowTheCategoryOfTheirTagInWholePercents) {
  PlayWithManager(R"(<Node><AudioSourcesSetterByTags setWhenStarted='true'>
      <customIdTags><Item tag='Speech' id='VOICE'/><Item tag='BGM' id='VOICE'/></customIdTags>
    </AudioSourcesSetterByTags></Node>
    <Node id='music' tag='BGM'><AudioSource/></Node><Node id='voice' tag='Speech'><AudioSource/></Node>
    <Node id='plain'><AudioSource/></Node>)");
  // 0.505 comes down to 50 percent, so both turns must give 0.5. A result of 0.25 would mean that
  // the custom entry, which maps BGM to VOICE, had won over the tag's own category.
  for (const float level : {0.5F, 0.505F}) {
    AudioManager::Singleton().SetVolumeLevelSetting("BGM", level);
    game->RunFrames(2);
    EXPECT_EQ(On<AudioSource>("music").Volume(), 0.5F);
  }
  EXPECT_EQ(On<AudioSource>("voice").Volume(), 0.25F);
  EXPECT_EQ(On<AudioSource>("plain").Volume(), 0.5F);
}

TEST_F(Audio, EffectsPlayAtTheirLevelAndNotWhileTheListenerIsPaused) {
  PlayWithManager(
      R"(<Node id='own'><AudioSource clip='beep'/><AudioSourceSetter type='Sfx' playOnCreate='false'/></Node>
    <Node id='point'><AudioSourceSetter playMode='PlayClipAtPoint' randomClips='beep' playOnCreate='false'/></Node>)");
  On<AudioSourceSetter>("own").Play();
  On<AudioSourceSetter>("point").Play();
  AudioManager::PlaySfxClipAtAudioSource(On<AudioSource>("own").clip, &On<AudioSource>("own"));
  AudioListener::SetPaused(true);
  On<AudioSourceSetter>("point").Play();
  // The first sound has the SFX level of 0.5 and the second plays at full volume. The third
  // applies that level to a source already at 0.5, which gives 0.25. The fourth call came while
  // paused and leaves no entry.
  EXPECT_THAT(output.volumes, ElementsAre(0.5F, 1, 0.25F));
}

TEST_F(Audio, StatePlaysOnceInEachPassAndLeavesNoNodesBehind) {
  // The files are added before the scene starts, because it names walk, which names step, which
  // names speaker.
  AddFile("templates", "speaker.xml", "<Template><Node><AudioSource/></Node></Template>");
  AddFile("data", "step.json", R"({"kind": "StateMachineAudioSourcePlayer", "records": {"step": {
    "type": "Sfx", "triggerTime": 0.5, "randomClips": ["beep"], "audioSourceTemplate": "speaker"}}})");
  AddFile("data", "walk.json", R"({"kind": "AnimatorController", "records": {"walk": {
    "states": [{"name": "Walk", "behaviours": ["step"]}]}}})");
  PlayWithManager("<Node><Animator controller='walk'/></Node>");
  game->RunSeconds(0.3F);
  EXPECT_THAT(output.volumes, IsEmpty());
  game->RunSeconds(2);
  // With passes of one second the trigger falls at 0.5 and 1.5; the next, at 2.5, lies beyond the
  // 2.3 seconds run so far.
  EXPECT_THAT(output.volumes, ElementsAre(0.5F, 0.5F));
  // The speaker template makes a node with a source for the sound, and none may be left once it
  // has ended.
  EXPECT_EQ(SceneTree::FindComponent<AudioSource>(), nullptr);
}

}  // namespace
}  // namespace vornic
