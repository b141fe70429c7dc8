#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/localization/default_locale.h"
#include "data/localization/game_text.h"
#include "data/localization/language.h"
#include "platform/core/component.h"

namespace vornic {

/// Builds the language tables and remembers the player's choice. Its look-ups and formatters work without an instance.
class LanguageManager : public Component {
 public:
  using LanguageTables = OrderedMap<std::string, std::shared_ptr<const TextTable>>;

  /// Before anything that shows a text.
  static constexpr int kExecutionOrder = -1000;

  std::string defaultLanguageKey = "ENG";
  std::string prefsKey = "USER_LANG";
  /// The content's language files are added to this list on creation.
  std::vector<Language> languageList;
  /// For authoring: the language that `AddNewLanguage` creates or completes, and the button that runs it.
  std::string newLanguageKey;
  bool addNewLanguage = false;

  static void Describe(Schema<LanguageManager>& schema);

  static const LanguageTables& Languages();
  /// The current language alone, without the built-in texts behind it.
  static const TextTable& Texts();
  /// Empty until a manager is created. It may name a language that has no table.
  static const std::string& CurrentLanguageKey();
  /// Does nothing for a language that has no table.
  static void ChangeLanguage(const std::string& languageKey);

  /// From the current language, else from the built-in texts, else the default.
  static std::string GetText(const std::string& key, const std::string& defaultValue = "");

  /// "1,234", or "25%" for 0.25.
  static std::string FormatNumber(int value, bool asPercent = false);
  static std::string FormatNumber(float value, bool asPercent = false);
  /// The key's text and the number: "Level 5".
  static std::string FormatInfo(const std::string& key, int value, bool asPercent = false);
  static std::string FormatInfo(const std::string& key, float value, bool asPercent = false);
  /// "Hp: 120+30".
  static std::string FormatAttribute(const std::string& key, int value, int bonusValue, bool asPercent = false);
  static std::string FormatAttribute(const std::string& key, float value, float bonusValue, bool asPercent = false);
  /// "+5" or "-5", and nothing for zero.
  static std::string FormatBonus(int value, bool asPercent = false);
  static std::string FormatBonus(float value, bool asPercent = false);

  // These replace every "{key}" in `replacingText`: by the key's text, by a given text, or by a bonus.
  static std::string ReplaceFormat(const std::string& key, std::string replacingText);
  static std::string ReplaceFormat(const std::string& key, const std::string& value, std::string replacingText);
  static std::string ReplaceFormatAsFormatBonus(const std::string& key, int value, std::string replacingText,
                                                bool asPercent = false);
  static std::string ReplaceFormatAsFormatBonus(const std::string& key, float value, std::string replacingText,
                                                bool asPercent = false);

  void OnCreate() override;
  Language* GetLanguageFromList(const std::string& languageKey);
  /// Gives the language `newLanguageKey` the built-in text for every key that it lacks.
  void AddNewLanguage();

 private:
  Language& GetOrAddLanguage(const std::string& languageKey);
};

}  // namespace vornic
