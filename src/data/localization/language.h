#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/assets.h"

namespace vornic {

class Value;
struct ReadContext;
template <class T>
struct Codec;

/// One text, under its text key in a language, or under its language key in a record's translations.
struct LanguageData {
  std::string key;
  std::string value;

  static void Describe(Schema<LanguageData>& schema);
};

/// A list of texts is written as `{"key": "text"}`, or in full as a list of records.
template <>
struct Codec<std::vector<LanguageData>> {
  static void Read(std::vector<LanguageData>& target, const Value& value, ReadContext& context);
};

/// The texts of one language, in authored order.
struct Language {
  std::string languageKey;
  std::vector<LanguageData> dataList;

  static void Describe(Schema<Language>& schema);
  /// The current language's entry among a record's translations, even an empty one.
  static std::string GetText(const std::vector<LanguageData>& langs, const std::string& defaultValue = "");

  bool ContainKey(std::string_view key) const;
};

/// Some of a language's texts, in a file of their own. All files with one language key make up that language.
class LanguageFile : public DataAsset {
 public:
  std::string languageKey;
  std::vector<LanguageData> texts;

  static void Describe(Schema<LanguageFile>& schema);
};

}  // namespace vornic
