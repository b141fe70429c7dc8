#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ordered_map.h"
#include "platform/input/key_code.h"

namespace vornic {

/// The keys that play each named button: the authored defaults under the player's own choices. The first one lives
/// on across scenes, and later ones destroy their node.
class InputSettingManager : public Component {
 public:
  /// One default binding. A name may be listed several times to give it several keys.
  struct InputSetting {
    std::string keyName;
    KeyCode keyCode = KeyCode::None;

    static void Describe(Schema<InputSetting>& schema);
  };
  using Bindings = OrderedMap<std::string, std::vector<KeyCode>>;

  std::vector<InputSetting> settings;
  std::string settingsSaveKeyPrefix = "SETTING_KEY_BIND";

  static void Describe(Schema<InputSettingManager>& schema);
  /// Null when no scene has had one.
  static InputSettingManager* Singleton();
  void OnCreate() override;

  const Bindings& Settings() const { return bindings; }
  void Setup() { Rebuild(&InputSettingManager::LoadKeyBinding); }
  void ResetSettings() { Rebuild(&InputSettingManager::SaveKeyBinding); }
  /// Replaces a binding; it adds none.
  void SetKeySetting(const std::string& keyName, int index, KeyCode key);
  /// `None` when there is no such binding.
  KeyCode GetKeySetting(const std::string& keyName, int index) const;

  std::string GetSaveKey(const std::string& keyName, int index) const;
  KeyCode LoadKeyBinding(const std::string& keyName, int index, KeyCode defaultKey) const;
  KeyCode SaveKeyBinding(const std::string& keyName, int index, KeyCode key) const;

 private:
  void Rebuild(KeyCode (InputSettingManager::*keyFor)(const std::string&, int, KeyCode) const);
  bool HasBinding(const std::string& keyName, int index) const;

  Bindings bindings;
};

}  // namespace vornic
