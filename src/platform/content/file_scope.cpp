/*
 * Turns the raw attributes of a scene or template file's elements into finished text for one use
 * of that file. The constructor settles the parameters first and then the ids, which may contain
 * them. After that each attribute goes through styles, then signs, then id references, and the
 * last step looks through the including files' scopes by way of `outer`. Those scopes, the theme
 * and the file are only pointed to and must outlive this scope.
 */
#include "platform/content/file_scope.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

namespace vornic {
namespace {

constexpr int kDeepestStyle = 8;
// The longest attribute of the shipped content has some 180 characters. Without a bound, a parameter handed on twice
// over, as "$text$text", through a few dozen includes grows beyond any memory.
constexpr size_t kLongestAttribute = 10'000;

// Gives the run of letters, digits and underscores at `start` as a view into `text`, empty when
// there is none: "price/amount" gives "price".
std::string_view NameAt(std::string_view text, size_t start) {
  size_t end = start;
  while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '_')) ++end;
  return text.substr(start, end - start);
}

// Anything but the empty text and "false" is true, even "0".
bool IsTrue(std::string_view condition) { return !condition.empty() && condition != "false"; }

}  // namespace

void XmlAttributes::Set(std::string_view name, std::string value) {
  Take(name);
  list.push_back({std::string(name), std::move(value)});
}

std::string XmlAttributes::Take(std::string_view name) {
  const auto found = std::ranges::find(list, name, &XmlAttribute::name);
  if (found == list.end()) return "";
  std::string value = std::move(found->value);
  list.erase(found);
  return value;
}

bool XmlAttributes::Has(std::string_view name) const {
  return std::ranges::find(list, name, &XmlAttribute::name) != list.end();
}

FileScope::FileScope(const Theme& sharedTheme, const XmlFile& source, const std::vector<pugi::xml_node>& nodesWithIds,
                     const FileScope* includer, std::string idPrefix, XmlAttributes& given)
    : theme(sharedTheme), file(source), outer(includer), prefix(std::move(idPrefix)) {
  // Each parameter is stored before the next is read, so after title="Hi" the default "$title!"
  // gives "Hi!". A given value was already filled in by the includer and is taken as it is; what
  // remains in `given` goes to the included root's fields.
  for (const auto declared : file.Root().attributes()) {
    const char* name = declared.name();
    parameters.push_back(
        {name, given.Has(name) ? given.Take(name) : Substitute(declared.value(), PlaceOf(file.Root()))});
  }
  ids.reserve(nodesWithIds.size());
  for (const auto node : nodesWithIds) ids.push_back(Substitute(node.attribute("id").value(), PlaceOf(node)));
}

std::vector<pugi::xml_node> FileScope::NodesWithIds(const Theme& theme, pugi::xml_node root) {
  std::vector<pugi::xml_node> nodes;
  const auto collect = [&](const auto& self, pugi::xml_node element) -> void {
    for (const auto child : element.children()) {
      const std::string_view kind = child.name();
      const bool holdsNodes = kind == "Node" || kind == "Include" || kind == "Template" || kind == "Set";
      // Components are not searched, so an `id` inside one does not count. Elements that `if`
      // drops do count, since the list serves uses with different parameters.
      if (!holdsNodes && !theme.Element(kind)) continue;
      if (child.attribute("id")) nodes.push_back(child);
      self(self, child);
    }
  };
  collect(collect, root);
  return nodes;
}

XmlAttributes FileScope::AttributesOf(pugi::xml_node element) const {
  XmlAttributes attributes;
  AddAttributes(attributes, element, PlaceOf(element), 0);
  return attributes;
}

bool FileScope::Keeps(pugi::xml_node element) const {
  const auto onlyIf = element.attribute("if");
  const auto unless = element.attribute("unless");
  return (!onlyIf || IsTrue(Substitute(onlyIf.value(), PlaceOf(element)))) &&
         (!unless || !IsTrue(Substitute(unless.value(), PlaceOf(element))));
}

void FileScope::AddAttributes(XmlAttributes& attributes, pugi::xml_node element, const Place& place,
                              int styleDepth) const {
  if (styleDepth > kDeepestStyle) place.Fail("a style uses itself");
  // Styles go in first, in their order, so that a later style and then the element's own
  // attributes replace what they gave.
  if (const auto styles = element.attribute("style")) {
    for (const Value& style : Value(Value::Kind::Attribute, Substitute(styles.value(), place)).AsList()) {
      AddAttributes(attributes, theme.Style(style.Text(), place), place, styleDepth + 1);
    }
  }
  for (const auto attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    const std::string_view written = attribute.value();
    if (name == "style" || name == "if" || name == "unless" || (styleDepth > 0 && name == "name")) continue;
    std::string value = Substitute(written, place);
    // With an empty parameter, width="$width" is left out, so a style's value or an included
    // file's default stays; a written width="" is kept.
    const bool isEmptyParameter = value.empty() && written.starts_with('$');
    if (!isEmptyParameter) attributes.Set(name, MakeReferencesAbsolute(std::move(value)));
  }
}

std::string FileScope::Substitute(std::string_view text, const Place& place) const {
  constexpr std::string_view kSigns = "$@";
  std::string result;
  for (size_t at = 0; at < text.size(); ++at) {
    // What lies up to the next sign stays as it is.
    const size_t signAt = std::min(text.find_first_of(kSigns, at), text.size());
    result.append(text.substr(at, signAt - at));
    at = signAt;
    if (at == text.size()) break;
    const char sign = text[at];
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    if (next == sign) {
      result += text[++at];
    } else {
      const bool braced = next == '{';
      const std::string_view name = NameAt(text, at + (braced ? 2 : 1));
      result += sign == '$' ? Parameter(name, place) : theme.Constant(name, place);
      // Ends on the last character used, for the loop to step past: in "${count}px" `at` goes from
      // 0 to 7, the closing brace.
      at += name.size() + (braced ? 2 : 0);
      if (result.size() > kLongestAttribute) {
        place.Fail(fmt::format("an attribute grows to more than {} characters", kLongestAttribute));
      }
    }
  }
  return result;
}

const std::string& FileScope::Parameter(std::string_view name, const Place& place) const {
  const auto found = std::ranges::find(parameters, name, &XmlAttribute::name);
  if (found == parameters.end()) place.Fail(fmt::format("the file declares no parameter ${}", name));
  return found->value;
}

// Inside the include `price`, "#amount.Show" becomes "#:price/amount.Show"; the nearest file that
// has the id wins. Unknown ids stay as they are, and so do absolute ones, as no name follows their
// "#". A reference handed on as a parameter therefore keeps meaning the includer's id.
std::string FileScope::MakeReferencesAbsolute(std::string text) const {
  for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
    const std::string_view id = NameAt(text, at + 1);
    const FileScope* scope = id.empty() ? nullptr : this;
    while (scope && std::ranges::find(scope->ids, id) == scope->ids.end()) scope = scope->outer;
    if (scope) text.insert(at + 1, ':' + scope->prefix);
  }
  return text;
}

}  // namespace vornic
