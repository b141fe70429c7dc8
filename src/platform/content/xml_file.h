#pragma once

#include <pugixml.hpp>
#include <string>

#include "platform/content/description.h"

namespace vornic {

/// A parsed XML file of the content that can tell the line of each element.
class XmlFile {
 public:
  /// Throws `ContentError` on broken syntax, or when the file is not one element of the given name.
  XmlFile(std::string shownName, std::string source, std::string_view rootName);

  pugi::xml_node Root() const { return document.document_element(); }
  Place PlaceOf(pugi::xml_node element) const { return {this, element.offset_debug()}; }

 private:
  friend struct Place;
  std::string name;
  std::string text;
  pugi::xml_document document;
};

}  // namespace vornic
