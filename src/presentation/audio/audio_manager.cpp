/*
 * Keeps the volume settings, each stored in the preferences under its id, and plays sound effects
 * at the level of theirs. One manager holds them and survives scene changes. Its OnCreate enters
 * the settings in a table, through which the calls that take an id find them.
 */
#include "presentation/audio/audio_manager.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/content/schema.h"
#include "platform/core/device.h"
#include "platform/core/node.h"
#include "platform/core/preferences.h"
#include "platform/ui/controls.h"

namespace vornic {
namespace {

Handle<AudioManager> singleton;

}  // namespace

void AudioSetting::Describe(Schema<AudioSetting>& schema) {
  schema.Field("id", &AudioSetting::id);
  schema.Field("volumeScale", &AudioSetting::volumeScale);
  // The name that older files use.
  schema.Field("maxVolumeRate", &AudioSetting::volumeScale);
}

bool AudioSetting::IsOn() const {
  // Read from the preferences once and then kept, so the id must be final before the first call.
  // With nothing stored, the setting is on.
  if (!isOn) isOn = Preferences::GetInt(KeyVolumeOnPrefix + id, 1) != 0;
  return *isOn;
}

void AudioSetting::SetIsOn(bool value) {
  isOn = value;
  // Saved at once, on every call.
  Preferences::SetInt(KeyVolumeOnPrefix + id, value ? 1 : 0);
  Preferences::Save();
}

float AudioSetting::LevelSetting() const {
  if (!levelSetting) levelSetting = Preferences::GetFloat(KeyVolumeLevelPrefix + id, 1);
  return *levelSetting;
}

void AudioSetting::SetLevelSetting(float value) {
  levelSetting = value;
  Preferences::SetFloat(KeyVolumeLevelPrefix + id, value);
  Preferences::Save();
}

AudioSetting AudioSetting::Clone() const {
  AudioSetting clone(id);
  // The setters also write to the preferences, so cloning stores both values under the same id,
  // even if they were only defaults.
  clone.SetIsOn(IsOn());
  clone.SetLevelSetting(LevelSetting());
  return clone;
}

void AudioManager::Describe(Schema<AudioManager>& schema) {
  schema.Base<Component>();
  schema.Field("masterVolumeSetting", &AudioManager::masterVolumeSetting);
  schema.Field("bgmVolumeSetting", &AudioManager::bgmVolumeSetting);
  schema.Field("sfxVolumeSetting", &AudioManager::sfxVolumeSetting);
  schema.Field("ambientVolumeSetting", &AudioManager::ambientVolumeSetting);
  schema.Field("otherVolumeSettings", &AudioManager::otherVolumeSettings);
}

AudioManager& AudioManager::Singleton() {
  // With no manager yet, the first caller creates one on a node of its own.
  return singleton ? *singleton : Node::Create("_AudioManager").AddComponent<AudioManager>();
}

void AudioManager::PlaySfxClipAtPoint(Sound audioClip, const Vector3& position) {
  // The clip is tested first, so that a missing sound does not create a manager.
  if (audioClip) AudioSource::PlayClipAtPoint(audioClip, position, Singleton().sfxVolumeSetting.Level());
}

void AudioManager::PlaySfxClipAtAudioSource(Sound audioClip, AudioSource* audioSource) {
  if (audioClip && audioSource) audioSource->PlayOneShot(audioClip, Singleton().sfxVolumeSetting.Level());
}

void AudioManager::OnCreate() {
  // A second manager removes its own node and leaves before it registers anything, so the first
  // stays in charge.
  if (singleton) return GetNode().Destroy();
  singleton = this;
  GetNode().KeepAcrossScenes();
  if (!Device::HasGraphics()) AudioListener::SetPaused(true);

  for (AudioSetting* setting : {&masterVolumeSetting, &bgmVolumeSetting, &sfxVolumeSetting, &ambientVolumeSetting}) {
    volumeSettings.Set(setting->id, setting);
  }
  // The table holds pointers into this vector, so adding or removing settings later would leave
  // them dangling.
  for (AudioSetting& setting : otherVolumeSettings) volumeSettings.Set(setting.id, &setting);
}

// Handed on every frame, so the controls follow a changed volume without being told of it.
void AudioManager::OnFrame() { Control::SetSoundVolume(sfxVolumeSetting.Level()); }

void AudioManager::SetVolumeIsOn(const std::string& id, bool isOn) {
  if (AudioSetting* setting = volumeSettings.Get(id)) setting->SetIsOn(isOn);
}

bool AudioManager::GetVolumeIsOn(const std::string& id) const {
  const AudioSetting* setting = volumeSettings.Get(id);
  // An unknown id counts as off, and below as level 0.
  return setting && setting->IsOn();
}

void AudioManager::SetVolumeLevelSetting(const std::string& id, float level) {
  if (AudioSetting* setting = volumeSettings.Get(id)) setting->SetLevelSetting(level);
}

float AudioManager::GetVolumeLevelSetting(const std::string& id) const {
  const AudioSetting* setting = volumeSettings.Get(id);
  return setting ? setting->LevelSetting() : 0;
}

float AudioManager::GetVolumeLevel(const std::string& id) const {
  const AudioSetting* setting = volumeSettings.Get(id);
  // Without graphics the effective level is 0, while the stored level setting can still be read.
  return setting && Device::HasGraphics() ? setting->Level() : 0;
}

void AudioCategory::Describe(Schema<AudioCategory>& schema) {
  schema.Field("type", &AudioCategory::type);
  schema.Field("otherSettingId", &AudioCategory::otherSettingId);
}

// Returns a reference into the manager or into this category, so it lasts only as long as they do.
// Asking for one of the four built-in types may create the manager.
const std::string& AudioCategory::SettingId() const {
  switch (type) {
    case AudioComponentSettingType::Master:
      return AudioManager::Singleton().masterVolumeSetting.id;
    case AudioComponentSettingType::Bgm:
      return AudioManager::Singleton().bgmVolumeSetting.id;
    case AudioComponentSettingType::Sfx:
      return AudioManager::Singleton().sfxVolumeSetting.id;
    case AudioComponentSettingType::Ambient:
      return AudioManager::Singleton().ambientVolumeSetting.id;
    default:
      return otherSettingId;
  }
}

void AudioComponent::Describe(Schema<AudioComponent>& schema) {
  schema.Base<Component>();
  // The category's fields are described as the component's own, so a file sets the type directly
  // on the component.
  schema.Base<AudioCategory>();
}

}  // namespace vornic
