/*
 * Sorts the entries of a theme file into three tables by name: constants, styles and elements. The
 * constructor fills them from top to bottom and reports a malformed entry at its own place, while
 * a failed lookup of a constant or style is reported at the place that used it.
 */
#include "platform/content/theme.h"

#include <fmt/core.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace vornic {
namespace {

/// A constant or an element has only the settings it is read by; a style's are the values it gives.
void RequireOnly(pugi::xml_node entry, std::initializer_list<std::string_view> known, const Place& place) {
  for (const auto attribute : entry.attributes()) {
    if (std::ranges::find(known, std::string_view(attribute.name())) == known.end()) {
      place.Fail(fmt::format("<{}> has no field `{}`", entry.name(), attribute.name()));
    }
  }
}

}  // namespace

Theme::Theme(const XmlFile& source) {
  for (const auto entry : source.Root().children()) {
    const Place place = source.PlaceOf(entry);
    const std::string_view kind = entry.name();
    const std::string name = entry.attribute("name").value();
    bool isNew = false;
    if (kind == "Constant") {
      RequireOnly(entry, {"name", "value"}, place);
      const std::string value = entry.attribute("value").value();
      // A value such as "@accent" is looked up as "accent" among the constants stored so far, so a
      // constant must stand below the one it refers to. What is stored is the resolved text, and
      // later lookups follow no chain.
      isNew = constants.emplace(name, value.starts_with('@') ? Constant(value.substr(1), place) : value).second;
    } else if (kind == "Style") {
      // Only a handle to the element is kept, so the parsed document must outlive this theme.
      isNew = styles.emplace(name, entry).second;
    } else if (kind == "Element") {
      RequireOnly(entry, {"name", "template"}, place);
      isNew = elements.emplace(name, entry.attribute("template").value()).second;
    } else {
      place.Fail(fmt::format("unknown element <{}>", kind));
    }
    // A missing name attribute reads as empty, and emplace leaves an earlier entry of the same
    // kind in place, so both cases end here.
    if (name.empty() || !isNew) place.Fail(fmt::format("<{}> needs a name of its own, not \"{}\"", kind, name));
  }
}

const std::string& Theme::Constant(std::string_view name, const Place& usedAt) const {
  const auto found = constants.find(name);
  if (found == constants.end()) usedAt.Fail(fmt::format("the theme has no constant @{}", name));
  return found->second;
}

pugi::xml_node Theme::Style(std::string_view name, const Place& usedAt) const {
  const auto found = styles.find(name);
  if (found == styles.end()) usedAt.Fail(fmt::format("the theme has no style \"{}\"", name));
  return found->second;
}

const std::string* Theme::Element(std::string_view name) const {
  const auto found = elements.find(name);
  return found == elements.end() ? nullptr : &found->second;
}

}  // namespace vornic
