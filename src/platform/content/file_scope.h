#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/theme.h"

namespace vornic {

/// One attribute of an element, as a name and its text.
struct XmlAttribute {
  std::string name;
  std::string value;
};

/// An element's attributes in order, with its styles, parameters and constants filled in.
class XmlAttributes {
 public:
  void Set(std::string_view name, std::string value);
  /// Removes the attribute and gives its value, or "".
  std::string Take(std::string_view name);
  bool Has(std::string_view name) const;

  auto begin() const { return list.begin(); }
  auto end() const { return list.end(); }
  /// For taking the values out, when the attributes are not needed any more.
  auto begin() { return list.begin(); }
  auto end() { return list.end(); }

 private:
  std::vector<XmlAttribute> list;
};

/// One use of a scene or template file: the values of its parameters, and the prefix that makes its ids absolute.
class FileScope {
 public:
  /// Takes the file's parameters out of the given attributes. `nodesWithIds` are those of `NodesWithIds` for the file.
  FileScope(const Theme& sharedTheme, const XmlFile& source, const std::vector<pugi::xml_node>& nodesWithIds,
            const FileScope* includer, std::string idPrefix, XmlAttributes& given);

  /// The elements under `root` that declare a node, or hold them, and give it an id, in file order. A file that is
  /// included many times is searched for them once.
  static std::vector<pugi::xml_node> NodesWithIds(const Theme& theme, pugi::xml_node root);

  Place PlaceOf(pugi::xml_node element) const { return file.PlaceOf(element); }
  std::string AbsoluteId(std::string_view id) const { return prefix + std::string(id); }
  bool IsInside(const XmlFile& other) const { return &file == &other || (outer && outer->IsInside(other)); }

  XmlAttributes AttributesOf(pugi::xml_node element) const;
  /// False when the element's `if` or `unless` drops it.
  bool Keeps(pugi::xml_node element) const;

 private:
  void AddAttributes(XmlAttributes& attributes, pugi::xml_node element, const Place& place, int styleDepth) const;
  std::string Substitute(std::string_view text, const Place& place) const;
  const std::string& Parameter(std::string_view name, const Place& place) const;
  std::string MakeReferencesAbsolute(std::string text) const;

  const Theme& theme;
  const XmlFile& file;
  const FileScope* outer;
  std::string prefix;
  std::vector<XmlAttribute> parameters;
  std::vector<std::string> ids;
};

}  // namespace vornic
