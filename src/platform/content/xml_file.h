#pragma once

#include <memory>
#include <mutex>
#include <pugixml.hpp>
#include <string>

#include "platform/content/description.h"

namespace vornic {

/// An XML file of the content that can tell the line of each element. It is parsed when it is first needed, and can
/// let its parsed form go while it is not: parsed, a small file takes pages many times its size.
class XmlFile {
 public:
  XmlFile(std::string shownName, std::string source, std::string rootName);

  /// Throws `ContentError` on broken syntax, or when the file is not one element of the given name. Threads may ask
  /// for it at the same time.
  pugi::xml_node Root() const;
  /// Invalidates every node that `Root` gave.
  void Forget() { document.reset(); }
  Place PlaceOf(pugi::xml_node element) const { return {this, element.offset_debug()}; }

 private:
  friend struct Place;
  std::string name;
  std::string text;
  std::string rootName;
  mutable std::mutex parsing;
  mutable std::unique_ptr<pugi::xml_document> document;
};

}  // namespace vornic
