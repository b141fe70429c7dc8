/*
 * Connects sliders, toggles and texts to the volume categories of the AudioManager. The slider and
 * the toggle load the player's choice whenever they are enabled and write changes back through
 * their listeners, while the text reads the level anew each frame. The settings panel component
 * copies the choices when it is enabled and can later put them back, in the manager and in the
 * widgets below it.
 */
#include "presentation/audio/audio_widgets.h"

#include "platform/content/schema.h"
#include "platform/core/node.h"
#include "platform/core/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace vornic {

// May return null after the failed Require, so callers test the result.
Slider* AudioSlider::GetSlider() const {
  auto* slider = GetNode().GetComponent<Slider>();
  Require(slider, "slider");
  return slider;
}

void AudioSlider::OnCreate() {
  if (Slider* slider = GetSlider()) {
    // The slider's value is passed on unscaled, so its range has to be that of a level, 0 to 1.
    slider->SetRange(0, 1);
    slider->onValueChanged.SetListener(this, &AudioSlider::OnValueChanged);
  }
}

void AudioSlider::OnEnable() {
  if (Slider* slider = GetSlider()) slider->SetValue(AudioManager::Singleton().GetVolumeLevelSetting(SettingId()));
}

void AudioSlider::OnValueChanged(float level) { AudioManager::Singleton().SetVolumeLevelSetting(SettingId(), level); }

Toggle* AudioToggle::GetToggle() const {
  auto* toggle = GetNode().GetComponent<Toggle>();
  Require(toggle, "toggle");
  return toggle;
}

void AudioToggle::OnCreate() {
  if (Toggle* toggle = GetToggle()) toggle->onValueChanged.SetListener(this, &AudioToggle::OnValueChanged);
}

void AudioToggle::OnEnable() {
  if (Toggle* toggle = GetToggle()) toggle->SetIsOn(AudioManager::Singleton().GetVolumeIsOn(SettingId()));
}

void AudioToggle::OnValueChanged(bool isOn) { AudioManager::Singleton().SetVolumeIsOn(SettingId(), isOn); }

void AudioText::Describe(Schema<AudioText>& schema) {
  schema.Base<AudioComponent>();
  schema.Field("format", &AudioText::format);
}

void AudioText::OnCreate() { text = GetNode().GetComponent<Text>(); }

void AudioText::OnFrame() {
  if (!Require(text, "text")) return;
  // A level of 0.5 fills the format as 50. This is the chosen level, so a category that is
  // switched off still shows its percentage.
  text->SetText(Fill(format, FormatN0(AudioManager::Singleton().GetVolumeLevelSetting(SettingId()) * 100)));
}

void AudioSettingManager::Describe(Schema<AudioSettingManager>& schema) {
  schema.Base<Component>();
  schema.Operation("ResetAudioSetting", &AudioSettingManager::ResetAudioSetting);
}

void AudioSettingManager::OnEnable() {
  defaultVolumeSettings.Clear();
  for (const auto& [id, setting] : AudioManager::Singleton().VolumeSettings()) {
    // A copy is needed because the manager's map points at the live settings, which the widgets go
    // on changing.
    defaultVolumeSettings.Set(id, setting->Clone());
  }
  for (const AudioSlider* found : GetNode().GetComponentsInChildren<AudioSlider>(Search::All)) {
    sliders.Set(found->SettingId(), found->GetSlider());
  }
  for (const AudioToggle* found : GetNode().GetComponentsInChildren<AudioToggle>(Search::All)) {
    toggles.Set(found->SettingId(), found->GetToggle());
  }
}

// The widgets are updated without notifying, so their listeners do not write to the manager as
// well. Writing to it directly also restores categories that have no widget in the panel.
void AudioSettingManager::ResetAudioSetting() {
  AudioManager& manager = AudioManager::Singleton();
  for (const auto& [id, opening] : defaultVolumeSettings) {
    if (Slider* slider = sliders.Get(id)) slider->SetValueWithoutNotify(opening.LevelSetting());
    if (Toggle* toggle = toggles.Get(id)) toggle->SetIsOnWithoutNotify(opening.IsOn());
    manager.SetVolumeIsOn(id, opening.IsOn());
    manager.SetVolumeLevelSetting(id, opening.LevelSetting());
  }
}

}  // namespace vornic
