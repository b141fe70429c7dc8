#include "platform/content/xml_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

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

XmlFile::XmlFile(std::string shownName, std::string source, std::string root)
    : name(std::move(shownName)), text(std::move(source)), rootName(std::move(root)) {}

pugi::xml_node XmlFile::Root() const {
  const std::scoped_lock lock(parsing);
  if (document) return document->document_element();
  auto parsed = std::make_unique<pugi::xml_document>();
  const auto result = parsed->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) Place{this, result.offset}.Fail(result.description());
  const pugi::xml_node root = parsed->document_element();
  if (root.name() != rootName || root.next_sibling()) {
    PlaceOf(root).Fail(fmt::format("the file must be one <{}>", rootName));
  }
  CheckElements(*this, root, 0);
  document = std::move(parsed);
  return root;
}

std::string Place::ToString() const {
  const auto end = file->text.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(file->text));
  return fmt::format("{}:{}", file->name, std::count(file->text.begin(), end, '\n') + 1);
}

void Place::Fail(const std::string& message) const { throw ContentError(message).In(ToString()); }

}  // namespace vornic
