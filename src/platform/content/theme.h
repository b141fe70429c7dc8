#pragma once

#include <map>
#include <string>
#include <string_view>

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
  std::map<std::string, std::string, std::less<>> constants;
  std::map<std::string, pugi::xml_node, std::less<>> styles;
  std::map<std::string, std::string, std::less<>> elements;
};

}  // namespace vornic
