#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "presentation/audio/audio_manager.h"

namespace vornic {

/// Keeps a source at a level, and writes it only when the level crosses a whole percent.
class VolumeFollower {
 public:
  void Follow(AudioSource* source, float level);

 private:
  int dirtyVolume = -1;
};

/// Plays one of its clips at the volume of a category.
class AudioSourceSetter : public AudioComponent {
 public:
  /// On its node's own source, or as a passing sound where the node is.
  enum class PlayMode : int32_t { PlayClipAtAudioSource, PlayClipAtPoint };

  PlayMode playMode = PlayMode::PlayClipAtAudioSource;
  bool playOnCreate = true;
  bool playWhenEnabled = false;
  /// Without any it plays its source's own clip.
  std::vector<Sound> randomClips;

  static void Describe(Schema<AudioSourceSetter>& schema);
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  void Play();
  void Pause();
  void UnPause();
  void Stop();

 private:
  /// None while it plays at a point.
  AudioSource* OwnSource() const;

  Handle<AudioSource> cacheAudioSource;
  VolumeFollower volume;
};

constexpr auto EnumNames(AudioSourceSetter::PlayMode) { return "PlayClipAtAudioSource PlayClipAtPoint"; }

/// Keeps the source on its node at the volume of a category, and leaves the playing to others.
class AudioSourceSetterWithoutControls : public AudioComponent {
 public:
  void OnCreate() override;
  void OnFrame() override;

 private:
  Handle<AudioSource> cacheAudioSource;
  VolumeFollower volume;
};

/// Makes every source of the scene follow the category that its node's tag stands for.
class AudioSourcesSetterByTags : public Component {
 public:
  enum class NoTagSetting : int32_t { Bgm, Sfx, Ambient };

  /// A tag that stands for an extra category.
  struct CustomIdTag {
    std::string tag;
    std::string id;

    static void Describe(Schema<CustomIdTag>& schema);
  };

  NoTagSetting noTagSetting = NoTagSetting::Sfx;
  std::string bgmTag = "BGM";
  std::string sfxTag = "SFX";
  std::string ambientTag = "AMBIENT";
  std::vector<CustomIdTag> customIdTags;
  bool setWhenStarted = false;

  static void Describe(Schema<AudioSourcesSetterByTags>& schema);
  void OnStart() override;
  /// Skips the sources that it has already dealt with.
  void Set();

 private:
  AudioCategory CategoryOf(const std::string& tag) const;
};

constexpr auto EnumNames(AudioSourcesSetterByTags::NoTagSetting) { return "Bgm Sfx Ambient"; }

/// Plays one of its clips once in each pass of an animator's state.
class StateMachineAudioSourcePlayer : public StateBehaviour, public AudioCategory {
 public:
  /// What each sound plays on; a plain source unless set.
  Template<AudioSource> audioSourceTemplate;
  /// A fraction of one pass. At 0 it plays only when the state is entered.
  float triggerTime = 0;
  std::vector<Sound> randomClips;

  static void Describe(Schema<StateMachineAudioSourcePlayer>& schema);
  std::unique_ptr<StateBehaviour> Clone() const override;
  void OnStateEnter(Animator& animator) override;
  void OnStateUpdate(Animator& animator, float normalizedTime) override;

 private:
  AudioSource& MakeSource() const;

  bool isTriggered = false;
  Handle<AudioSource> source;
  VolumeFollower volume;
};

}  // namespace vornic
