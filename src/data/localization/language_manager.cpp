/*
 * Holds the texts of each language in shared state and serves look-ups and number formatting from
 * it. `OnCreate` merges the content's language files into `languageList`, builds a table per
 * language, then has `ChangeLanguage` apply the one saved in the preferences. After that the
 * static methods read the current table through `State()`, and `GetText` falls back to the
 * built-in texts. The formatters take their patterns from `GetText` too, so a language can
 * rearrange label, sign and number. `AddNewLanguage` edits the list alone; the tables are built
 * from it in `OnCreate`.
 */
#include "data/localization/language_manager.h"

#include <cstdint>

#include "platform/content/annotations.h"
#include "platform/content/content.h"
#include "platform/content/schema.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/preferences.h"
#include "platform/core/reset.h"

namespace vornic {
namespace {

struct LanguageState {
  LanguageManager::LanguageTables languages;
  // Starts as an empty table rather than null, so `Texts()` can dereference it before a language
  // is chosen.
  std::shared_ptr<const TextTable> texts = std::make_shared<TextTable>();
  std::string currentLanguageKey;
  std::string currentPrefsKey;
};

LanguageState& State() {
  static LanguageState state;
  return state;
}

// Assigning a fresh state forgets tables, choice and preference key together and points `texts` at
// an empty table again.
const OnReset forgetLanguages([] { State() = {}; });

std::shared_ptr<const TextTable> MakeTable(const Language& language) {
  auto table = std::make_shared<TextTable>();
  for (const auto& [key, text] : language.dataList) {
    // The first entry for a key wins. Since `OnCreate` appends the files' texts behind the list's
    // own, a file can add keys but not override one written there.
    if (table->Contains(key)) {
      Log::Warning("[LanguageManager] Language {} already contains {}", language.languageKey, key);
    } else {
      table->Set(key, text);
    }
  }
  return table;
}

// Whole numbers come in widened, so that neither a percentage nor a magnitude can overflow.
template <class Number>
std::string NumberText(Number value, bool asPercent) {
  return asPercent ? FormatN0(value * 100) + "%" : FormatN0(value);
}

template <class Number>
std::string BonusText(Number value, bool asPercent) {
  // Zero is neither, and nor is a float NaN, so both give an empty text. Otherwise the sign is
  // chosen here and the number made positive: -0.25 as a percentage gives "-" and "25%".
  const bool gain = value > 0;
  const bool loss = value < 0;
  if (!gain && !loss) return "";
  return Fill(LanguageManager::GetText(GameText::FORMAT_BONUS), gain ? "+" : "-",
              NumberText(gain ? value : -value, asPercent));
}

std::string InfoText(const std::string& key, const std::string& number) {
  return Fill(LanguageManager::GetText(GameText::FORMAT_INFO), LanguageManager::GetText(key), number);
}

std::string AttributeText(const std::string& key, const std::string& number, const std::string& bonus) {
  return Fill(LanguageManager::GetText(GameText::FORMAT_ATTRIBUTE), LanguageManager::GetText(key), number, bonus);
}

}  // namespace

void LanguageManager::Describe(Schema<LanguageManager>& schema) {
  schema.Base<Component>();
  schema.Field("defaultLanguageKey", &LanguageManager::defaultLanguageKey)
      .With(CategoryAttribute("Language Manager Configs"));
  schema.Field("prefsKey", &LanguageManager::prefsKey);
  schema.Field("languageList", &LanguageManager::languageList);
  schema.Field("newLanguageKey", &LanguageManager::newLanguageKey).With(CategoryAttribute("Add New Language"));
  schema.Field("addNewLanguage", &LanguageManager::addNewLanguage).With(InspectorButtonAttribute("AddNewLanguage"));
  schema.Operation("AddNewLanguage", &LanguageManager::AddNewLanguage);
}

const LanguageManager::LanguageTables& LanguageManager::Languages() { return State().languages; }
const TextTable& LanguageManager::Texts() { return *State().texts; }
const std::string& LanguageManager::CurrentLanguageKey() { return State().currentLanguageKey; }

void LanguageManager::OnCreate() {
  for (const LanguageFile* file : Content::AllAssets<LanguageFile>()) {
    // The reference points into `languageList` and is fetched anew for each file, because adding a
    // language can move the vector's elements.
    auto& dataList = GetOrAddLanguage(file->languageKey).dataList;
    dataList.insert(dataList.end(), file->texts.begin(), file->texts.end());
  }

  LanguageState& state = State();
  state.currentPrefsKey = prefsKey;
  // A saved key without a table still becomes the current key here; `ChangeLanguage` then returns
  // early and `texts` keeps its former table.
  state.currentLanguageKey = Preferences::GetString(prefsKey, defaultLanguageKey);
  state.languages.Clear();
  for (const Language& language : languageList) state.languages.Set(language.languageKey, MakeTable(language));
  ChangeLanguage(state.currentLanguageKey);
}

void LanguageManager::ChangeLanguage(const std::string& languageKey) {
  LanguageState& state = State();
  const auto table = state.languages.Get(languageKey);
  if (!table) return;

  state.currentLanguageKey = languageKey;
  state.texts = table;
  // Saved under the key that `OnCreate` noted, as a static method has no instance to ask for
  // `prefsKey`.
  Preferences::SetString(state.currentPrefsKey, languageKey);
  Preferences::Save();
}

std::string LanguageManager::GetText(const std::string& key, const std::string& defaultValue) {
  if (key.empty()) return defaultValue;
  // An entry that is present but empty counts as found, so it hides the built-in text.
  const std::string* text = Texts().Find(key);
  return text ? *text : DefaultLocale::Texts().Get(key, defaultValue);
}

std::string LanguageManager::FormatNumber(int value, bool asPercent) { return NumberText<int64_t>(value, asPercent); }
std::string LanguageManager::FormatNumber(float value, bool asPercent) { return NumberText(value, asPercent); }
std::string LanguageManager::FormatBonus(int value, bool asPercent) { return BonusText<int64_t>(value, asPercent); }
std::string LanguageManager::FormatBonus(float value, bool asPercent) { return BonusText(value, asPercent); }

std::string LanguageManager::FormatInfo(const std::string& key, int value, bool asPercent) {
  return InfoText(key, FormatNumber(value, asPercent));
}

std::string LanguageManager::FormatInfo(const std::string& key, float value, bool asPercent) {
  return InfoText(key, FormatNumber(value, asPercent));
}

std::string LanguageManager::FormatAttribute(const std::string& key, int value, int bonusValue, bool asPercent) {
  return AttributeText(key, FormatNumber(value, asPercent), FormatBonus(bonusValue, asPercent));
}

std::string LanguageManager::FormatAttribute(const std::string& key, float value, float bonusValue, bool asPercent) {
  return AttributeText(key, FormatNumber(value, asPercent), FormatBonus(bonusValue, asPercent));
}

std::string LanguageManager::ReplaceFormat(const std::string& key, std::string replacingText) {
  return ReplaceFormat(key, GetText(key), std::move(replacingText));
}

std::string LanguageManager::ReplaceFormat(const std::string& key, const std::string& value,
                                           std::string replacingText) {
  const std::string place = "{" + key + "}";
  // The search resumes behind the inserted value; otherwise a value that contains the placeholder
  // would be replaced without end. With key "n" and value "12", "{n}/{n}" becomes "12/{n}", the
  // search goes on at 2, and the result is "12/12".
  for (size_t at = replacingText.find(place); at != std::string::npos; at = replacingText.find(place, at)) {
    replacingText.replace(at, place.size(), value);
    at += value.size();
  }
  return replacingText;
}

std::string LanguageManager::ReplaceFormatAsFormatBonus(const std::string& key, int value, std::string replacingText,
                                                        bool asPercent) {
  return ReplaceFormat(key, FormatBonus(value, asPercent), std::move(replacingText));
}

std::string LanguageManager::ReplaceFormatAsFormatBonus(const std::string& key, float value, std::string replacingText,
                                                        bool asPercent) {
  return ReplaceFormat(key, FormatBonus(value, asPercent), std::move(replacingText));
}

Language* LanguageManager::GetLanguageFromList(const std::string& languageKey) {
  for (Language& language : languageList) {
    if (language.languageKey == languageKey) return &language;
  }
  return nullptr;
}

void LanguageManager::AddNewLanguage() {
  if (newLanguageKey.empty()) {
    Log::Warning("`New Language Key` is null or empty");
    return;
  }
  Language& language = GetOrAddLanguage(newLanguageKey);
  // `language` stays valid during the loop, since it is its own `dataList` that grows and not
  // `languageList`. Keys it already has keep their text.
  for (const auto& [key, text] : DefaultLocale::Texts()) {
    if (!language.ContainKey(key)) language.dataList.push_back({key, text});
  }
}

// The returned reference holds until `languageList` grows again.
Language& LanguageManager::GetOrAddLanguage(const std::string& languageKey) {
  Language* language = GetLanguageFromList(languageKey);
  return language ? *language : languageList.emplace_back(Language{languageKey, {}});
}

}  // namespace vornic
