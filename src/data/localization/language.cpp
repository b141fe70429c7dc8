/*
 * Reads languages and translations from the content and looks up single entries in them. Both
 * look-ups go through `FindEntry`: `GetText` searches a record's translations by the current
 * language key, `ContainKey` a language's own texts by text key.
 */
#include "data/localization/language.h"

#include "data/localization/language_manager.h"
#include "platform/content/schema.h"

namespace vornic {
namespace {

const LanguageData* FindEntry(const std::vector<LanguageData>& entries, std::string_view key) {
  // Before a manager is created the current language key is empty, so `GetText` then gives its
  // default.
  if (key.empty()) return nullptr;
  for (const LanguageData& entry : entries) {
    // With duplicate keys the first entry wins. The pointer lasts while the vector stays
    // unchanged.
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace

void LanguageData::Describe(Schema<LanguageData>& schema) {
  schema.Field("key", &LanguageData::key);
  schema.Field("value", &LanguageData::value);
}

void Codec<std::vector<LanguageData>>::Read(std::vector<LanguageData>& target, const Value& value,
                                            ReadContext& context) {
  // Reading replaces the former texts instead of adding to them.
  target.clear();
  if (value.GetKind() != Value::Kind::Object) {
    ReadElements(value, context, &target, [](void* list, const Value& element, ReadContext& inner) {
      ReadValue(static_cast<std::vector<LanguageData>*>(list)->emplace_back(), element, inner);
    });
    return;
  }
  for (const auto& [key, text] : value.Members()) {
    try {
      target.push_back({key, text.AsString()});
    } catch (const ContentError& error) {
      // Adds the key to the error, so that it tells which text could not be read.
      throw error.In(key);
    }
  }
}

void Language::Describe(Schema<Language>& schema) {
  schema.Field("languageKey", &Language::languageKey);
  schema.Field("dataList", &Language::dataList);
}

std::string Language::GetText(const std::vector<LanguageData>& langs, const std::string& defaultValue) {
  const LanguageData* entry = FindEntry(langs, LanguageManager::CurrentLanguageKey());
  return entry ? entry->value : defaultValue;
}

bool Language::ContainKey(std::string_view key) const { return FindEntry(dataList, key) != nullptr; }

void LanguageFile::Describe(Schema<LanguageFile>& schema) {
  schema.Field("languageKey", &LanguageFile::languageKey);
  schema.Field("texts", &LanguageFile::texts);
}

}  // namespace vornic
