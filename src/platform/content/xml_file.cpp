#include "platform/content/xml_file.h"

#include <fmt/core.h>

#include <algorithm>

namespace vornic {
namespace {

constexpr int kDeepestNesting = 64;

void CheckElements(const XmlFile& file, pugi::xml_node element, int depth) {
  if (depth > kDeepestNesting) file.PlaceOf(element).Fail("nested too deeply");
  for (const auto attribute : element.attributes()) {
    if (element.attribute(attribute.name()) != attribute) {
      file.PlaceOf(element).Fail(fmt::format("`{}` is given twice", attribute.name()));
    }
  }
  for (const auto child : element.children()) {
    if (child.type() != pugi::node_element) file.PlaceOf(child).Fail("text stands outside an attribute");
    CheckElements(file, child, depth + 1);
  }
}

}  // namespace

XmlFile::XmlFile(std::string shownName, std::string source, std::string_view rootName)
    : name(std::move(shownName)), text(std::move(source)) {
  const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) Place{this, result.offset}.Fail(result.description());
  if (Root().name() != rootName || Root().next_sibling()) {
    PlaceOf(Root()).Fail(fmt::format("the file must be one <{}>", rootName));
  }
  CheckElements(*this, Root(), 0);
}

std::string Place::ToString() const {
  const auto end = file->text.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(file->text));
  return fmt::format("{}:{}", file->name, std::count(file->text.begin(), end, '\n') + 1);
}

void Place::Fail(const std::string& message) const { throw ContentError(message).In(ToString()); }

}  // namespace vornic
