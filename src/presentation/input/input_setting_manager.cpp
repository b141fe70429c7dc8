/*
 * Turns the authored list of default keys into a table from button name to keys, and lays the
 * player's saved keys over it. Setup and ResetSettings share one rebuild and differ in the method
 * that settles each key: the first reads the preferences, the second writes the default back to
 * them.
 */
#include "presentation/input/input_setting_manager.h"

#include <algorithm>

#include "platform/content/schema.h"
#include "platform/core/node.h"
#include "platform/core/number_text.h"
#include "platform/core/preferences.h"
#include "platform/input/key_code_codec.h"

namespace vornic {
namespace {

Handle<InputSettingManager> singleton;

}  // namespace

void InputSettingManager::InputSetting::Describe(Schema<InputSetting>& schema) {
  schema.Field("keyName", &InputSetting::keyName);
  schema.Field("keyCode", &InputSetting::keyCode);
}

void InputSettingManager::Describe(Schema<InputSettingManager>& schema) {
  schema.Base<Component>();
  schema.Field("settings", &InputSettingManager::settings);
  schema.Field("settingsSaveKeyPrefix", &InputSettingManager::settingsSaveKeyPrefix);
  schema.Operation("Setup", &InputSettingManager::Setup);
  schema.Operation("ResetSettings", &InputSettingManager::ResetSettings);
}

InputSettingManager* InputSettingManager::Singleton() { return singleton; }

void InputSettingManager::OnCreate() {
  // Leaves before Setup, so a second manager neither replaces the first nor builds a table.
  if (singleton) return GetNode().Destroy();
  singleton = this;
  GetNode().KeepAcrossScenes();
  Setup();
}

void InputSettingManager::Rebuild(KeyCode (InputSettingManager::*keyFor)(const std::string&, int, KeyCode) const) {
  // Without defaults the present bindings stay as they are.
  if (settings.empty()) return;

  // Repeats are dropped among the defaults alone, so that a binding's index never depends on what the player chose.
  bindings.Clear();
  // Defaults of Jump=Space, Jump=Space and Jump=J give Jump the keys Space and J, at indexes 0 and
  // 1.
  for (const auto& [name, key] : settings) {
    std::vector<KeyCode>& keys = bindings.Set(name, bindings.Get(name));
    if (std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
  }
  for (auto& [name, keys] : bindings) {
    for (int index = 0; index < std::ssize(keys); ++index) keys[index] = (this->*keyFor)(name, index, keys[index]);
  }
}

bool InputSettingManager::HasBinding(const std::string& keyName, int index) const {
  const std::vector<KeyCode>* keys = bindings.Find(keyName);
  return keys && index >= 0 && index < std::ssize(*keys);
}

void InputSettingManager::SetKeySetting(const std::string& keyName, int index, KeyCode key) {
  // SaveKeyBinding returns the key it stored, so the table and the preferences change together.
  if (HasBinding(keyName, index)) (*bindings.Find(keyName))[index] = SaveKeyBinding(keyName, index, key);
}

KeyCode InputSettingManager::GetKeySetting(const std::string& keyName, int index) const {
  return HasBinding(keyName, index) ? bindings.At(keyName)[index] : KeyCode::None;
}

std::string InputSettingManager::GetSaveKey(const std::string& keyName, int index) const {
  // With the default prefix, the first key of "Jump" is kept under SETTING_KEY_BIND_Jump_0.
  // Renaming a button or reordering its defaults therefore parts it from the saved choice.
  return Fill("{0}_{1}_{2}", settingsSaveKeyPrefix, keyName, index);
}

KeyCode InputSettingManager::LoadKeyBinding(const std::string& keyName, int index, KeyCode defaultKey) const {
  // Choices are stored as the numbers of KeyCode, so renumbering that enum would change what they
  // mean.
  return static_cast<KeyCode>(Preferences::GetInt(GetSaveKey(keyName, index), static_cast<int>(defaultKey)));
}

KeyCode InputSettingManager::SaveKeyBinding(const std::string& keyName, int index, KeyCode key) const {
  Preferences::SetInt(GetSaveKey(keyName, index), static_cast<int>(key));
  Preferences::Save();
  return key;
}

}  // namespace vornic
