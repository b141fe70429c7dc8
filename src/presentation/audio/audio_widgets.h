#pragma once

#include <string>

#include "presentation/audio/audio_manager.h"

namespace vornic {

class Slider;
class Text;
class Toggle;

/// Makes the slider on its node set the level of a category.
class AudioSlider : public AudioComponent {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnValueChanged(float level);
  Slider* GetSlider() const;
};

/// Makes the toggle on its node switch a category on and off.
class AudioToggle : public AudioComponent {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnValueChanged(bool isOn);
  Toggle* GetToggle() const;
};

/// Makes the text on its node show the level that the player chose for a category, in percent.
class AudioText : public AudioComponent {
 public:
  std::string format = "{0}%";

  static void Describe(Schema<AudioText>& schema);
  void OnCreate() override;
  void OnFrame() override;

 private:
  Handle<Text> text;
};

/// Lets a settings panel put every volume back to what it was when the panel opened.
class AudioSettingManager : public Component {
 public:
  static constexpr int kExecutionOrder = 100;

  static void Describe(Schema<AudioSettingManager>& schema);
  void OnEnable() override;
  void ResetAudioSetting();

 private:
  OrderedMap<std::string, AudioSetting> defaultVolumeSettings;
  OrderedMap<std::string, Handle<Slider>> sliders;
  OrderedMap<std::string, Handle<Toggle>> toggles;
};

}  // namespace vornic
