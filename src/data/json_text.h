#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vornic {

// The export is written by hand, because its readers rely on its key order and its number forms.

/// Quoted and escaped.
std::string JsonText(std::string_view text);
std::string JsonText(int number);
std::string JsonText(float number);
/// Each key says whether it is a `Flag` or a `Bool`.
std::string JsonText(std::same_as<bool> auto) = delete;

template <class Enum>
requires std::is_enum_v<Enum> std::string JsonText(Enum value) { return JsonText(static_cast<int>(value)); }

template <class Record>
auto JsonText(const Record& record) -> decltype(record.ToJson()) {
  return record.ToJson();
}

/// Writes a JSON list, element by element.
class JsonList {
 public:
  template <class T>
  JsonList& Add(const T& element) {
    if (!elements.empty()) elements += ',';
    elements += JsonText(element);
    return *this;
  }
  std::string ToJson() const { return '[' + elements + ']'; }

 private:
  std::string elements;
};

template <class T>
std::string JsonText(const std::vector<T>& elements) {
  JsonList list;
  for (const T& element : elements) list.Add(element);
  return list.ToJson();
}

/// Writes a JSON object, key by key.
class JsonObject {
 public:
  template <class T>
  JsonObject& Add(std::string_view key, const T& value) {
    return Raw(key, JsonText(value));
  }
  JsonObject& Flag(std::string_view key, bool value) { return Raw(key, value ? "1" : "0"); }
  JsonObject& Bool(std::string_view key, bool value) { return Raw(key, value ? "true" : "false"); }
  /// The value is JSON already.
  JsonObject& Raw(std::string_view key, std::string_view value);
  std::string ToJson() const { return '{' + members + '}'; }

 private:
  std::string members;
};

}  // namespace vornic
