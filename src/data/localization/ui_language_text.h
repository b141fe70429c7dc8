#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"

namespace vornic {

/// Keeps the text widget on its node showing a key's text in the current language.
class UILanguageText : public Component {
 public:
  std::string dataKey;
  /// Shown when the current language lacks the key; the built-in texts do not stand in here.
  std::string defaultText;

  static void Describe(Schema<UILanguageText>& schema);
  void OnEnable() override { FollowLanguage(); }
  void OnFrame() override { FollowLanguage(); }

 private:
  void FollowLanguage();

  /// The language last applied: between changes a frame costs one comparison.
  std::optional<std::string> languageKey;
};

}  // namespace vornic
