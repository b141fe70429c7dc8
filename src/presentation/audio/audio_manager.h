#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ordered_map.h"

namespace vornic {

class AudioSource;

/// One volume category: a switch and a level that the player chooses, saved at every change.
class AudioSetting {
 public:
  static constexpr const char* KeyVolumeOnPrefix = "SETTING_VOLUME_ON_";
  static constexpr const char* KeyVolumeLevelPrefix = "SETTING_VOLUME_LEVEL_";

  std::string id;
  float volumeScale = 1;

  AudioSetting() = default;
  explicit AudioSetting(std::string categoryId) : id(std::move(categoryId)) {}
  static void Describe(Schema<AudioSetting>& schema);

  bool IsOn() const;
  void SetIsOn(bool value);
  float LevelSetting() const;
  void SetLevelSetting(float value);
  /// What a sound of this category plays at. The master category does not scale the others.
  float Level() const { return IsOn() ? LevelSetting() * volumeScale : 0; }
  /// The player's choices as they are now, without the authored scale.
  AudioSetting Clone() const;

 private:
  mutable std::optional<bool> isOn;
  mutable std::optional<float> levelSetting;
};

/// Holds the volume categories. The first one lives on across scenes, and later ones destroy their node.
class AudioManager : public Component {
 public:
  /// Before anything can ask for a manager and so make a default one in place of the authored one.
  static constexpr int kExecutionOrder = -1000;

  AudioSetting masterVolumeSetting{"MASTER"};
  AudioSetting bgmVolumeSetting{"BGM"};
  AudioSetting sfxVolumeSetting{"SFX"};
  AudioSetting ambientVolumeSetting{"AMBIENT"};
  std::vector<AudioSetting> otherVolumeSettings;

  static void Describe(Schema<AudioManager>& schema);
  /// Makes one if there is none.
  static AudioManager& Singleton();
  static void PlaySfxClipAtPoint(Sound audioClip, const Vector3& position);
  static void PlaySfxClipAtAudioSource(Sound audioClip, AudioSource* audioSource);
  void OnCreate() override;
  /// Keeps the widgets' tap sound at the level of the effects.
  void OnFrame() override;

  const OrderedMap<std::string, AudioSetting*>& VolumeSettings() const { return volumeSettings; }
  // An unknown id reads as off and silent, and writing to it does nothing.
  void SetVolumeIsOn(const std::string& id, bool isOn);
  bool GetVolumeIsOn(const std::string& id) const;
  void SetVolumeLevelSetting(const std::string& id, float level);
  float GetVolumeLevelSetting(const std::string& id) const;
  float GetVolumeLevel(const std::string& id) const;

 private:
  OrderedMap<std::string, AudioSetting*> volumeSettings;
};

enum class AudioComponentSettingType : int32_t { Master, Bgm, Sfx, Ambient, Other };
constexpr auto EnumNames(AudioComponentSettingType) { return "Master Bgm Sfx Ambient Other"; }

/// Names the volume category that something follows.
struct AudioCategory {
  AudioComponentSettingType type = AudioComponentSettingType::Master;
  std::string otherSettingId;

  static void Describe(Schema<AudioCategory>& schema);
  const std::string& SettingId() const;
  float VolumeLevel() const { return AudioManager::Singleton().GetVolumeLevel(SettingId()); }
};

/// The base of the components that follow or change one volume category.
class AudioComponent : public Component, public AudioCategory {
 public:
  static void Describe(Schema<AudioComponent>& schema);
};

}  // namespace vornic
