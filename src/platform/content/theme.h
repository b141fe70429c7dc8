#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/content/xml_file.h"

namespace vornic {

/// The shared look of all scene files: constants, styles and shorthand elements.
class Theme {
 public:
  Theme() = default;
  explicit Theme(const XmlFile& source);

  const std::string& Constant(std::string_view name, const Place& usedAt) const;
  pugi::xml_node Style(std::string_view name, const Place& usedAt) const;
  /// The template that a shorthand element stands for, or null when the name is no shorthand.
  const std::string* Element(std::string_view name) const;

 private:
  /// Hashes a name and a view of it alike, so that every element and attribute of an expansion looks up its view.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  template <class T>
  using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

  ByName<std::string> constants;
  ByName<pugi::xml_node> styles;
  ByName<std::string> elements;
};

}  // namespace vornic
