/*
 * Lets buttons and toggles choose the game's language. Both components pass their `languageKey` to
 * SwitchLanguage, which changes the language and then redraws the visible data rows.
 */
#include "app/language_switches.h"

#include "data/localization/language_manager.h"
#include "platform/content/schema.h"
#include "platform/core/scene_tree.h"
#include "platform/ui/controls.h"
#include "presentation/ui/ui_data_item.h"

namespace vornic {
namespace {

void SwitchLanguage(const std::string& languageKey) {
  LanguageManager::ChangeLanguage(languageKey);
  // Rows otherwise redraw only when their record changes.
  for (UIDataItem* row : SceneTree::FindComponents<UIDataItem>()) {
    if (row->IsVisible()) row->ForceUpdate();
  }
}

}  // namespace

void OnClickChangeLanguage::Describe(Schema<OnClickChangeLanguage>& schema) {
  schema.Base<Component>();
  schema.Field("languageKey", &OnClickChangeLanguage::languageKey);
  schema.Operation("OnClick", &OnClickChangeLanguage::OnClick);
}

void OnClickChangeLanguage::OnClick() { SwitchLanguage(languageKey); }

void OnToggleChangeLanguage::Describe(Schema<OnToggleChangeLanguage>& schema) {
  schema.Base<Component>();
  schema.Field("languageKey", &OnToggleChangeLanguage::languageKey);
}

void OnToggleChangeLanguage::OnStart() {
  auto* toggle = GetNode().GetComponent<Toggle>();
  if (!Require(toggle, "Toggle")) return;
  // The state is set before the listener is attached, so showing the current language at the start
  // does not count as choosing it.
  toggle->SetIsOn(LanguageManager::CurrentLanguageKey() == languageKey);
  toggle->onValueChanged.SetListener(this, &OnToggleChangeLanguage::OnToggle);
}

void OnToggleChangeLanguage::OnToggle(bool selected) {
  // Turning a toggle off names no new language, so it changes nothing.
  if (selected) SwitchLanguage(languageKey);
}

}  // namespace vornic
