/*
 * Applies a key's text to the node's text widget whenever the current language key differs from
 * the one last applied.
 */
#include "data/localization/ui_language_text.h"

#include "data/localization/language_manager.h"
#include "platform/content/schema.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"

namespace vornic {

void UILanguageText::Describe(Schema<UILanguageText>& schema) {
  schema.Base<Component>();
  schema.Field("dataKey", &UILanguageText::dataKey);
  schema.Field("defaultText", &UILanguageText::defaultText);
}

void UILanguageText::FollowLanguage() {
  // The optional starts without a value, so the first call applies the text even while the current
  // key is empty.
  if (languageKey == LanguageManager::CurrentLanguageKey()) return;

  languageKey = LanguageManager::CurrentLanguageKey();
  if (Text* text = GetNode().GetComponent<Text>()) text->SetText(LanguageManager::Texts().Get(dataKey, defaultText));
}

}  // namespace vornic
