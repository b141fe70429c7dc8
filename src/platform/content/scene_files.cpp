#include "platform/content/scene_files.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/content/schema.h"
#include "platform/core/node.h"

namespace vornic {
namespace {

using Role = NodeDescription::Role;

// What one scene or template may expand into. The shipped content keeps far inside: its largest scene has some 4,400
// nodes, 16 deep. Without a bound, a template that includes the next one twice, and that one the next twice, grows
// beyond any memory.
constexpr size_t kMostNodes = 50'000;
constexpr int kDeepestNodes = 64;

Value AttributeValue(std::string text) { return Value(Value::Kind::Attribute, std::move(text)); }

bool TrySet(std::vector<FieldSetting>& settings, const TypeInfo& type, std::string_view name, const Value& value,
            const Place& place) {
  const auto* field = type.FindField(name);
  if (!field) return false;
  // A setting that is given again moves to the end, so that it also wins over fields that overlap with it.
  std::erase_if(settings, [field](const FieldSetting& setting) { return setting.field == field; });
  settings.push_back({field, value, place});
  return true;
}

/// Gives the attribute to the node itself, or else to its first component that has such a field.
void Route(NodeDescription& node, const XmlAttribute& attribute, const Place& place) {
  const Value value = AttributeValue(attribute.value);
  const size_t dot = attribute.name.find('.');
  const bool isQualified = dot != std::string::npos;
  const std::string_view field = std::string_view(attribute.name).substr(isQualified ? dot + 1 : 0);
  if (!isQualified && TrySet(node.settings, TypeOf<Node>(), field, value, place)) return;
  for (auto& [type, settings] : node.components) {
    if (isQualified && type->name != attribute.name.substr(0, dot)) continue;
    if (TrySet(settings, type->info(), field, value, place)) return;
  }
  place.Fail(fmt::format("unknown field `{}`", attribute.name));
}

/// A field written as an element: a list of <Item>s, a plain <Item value=""/>, or a record.
Value ElementValue(pugi::xml_node element, const FileScope& scope) {
  XmlAttributes attributes = scope.AttributesOf(element);
  const bool isPlain = element.first_attribute() == element.last_attribute() && !element.first_child();
  if (isPlain && attributes.Has("value")) return AttributeValue(attributes.Take("value"));

  const bool isList = element.child("Item");
  Value value(isList ? Value::Kind::Array : Value::Kind::Object);
  for (const auto& [name, text] : attributes) {
    if (isList) scope.PlaceOf(element).Fail(fmt::format("a list has no field `{}`", name));
    value.Add(name, AttributeValue(text));
  }
  for (const auto child : element.children()) {
    if (!scope.Keeps(child)) continue;
    if (isList) {
      value.Append(ElementValue(child, scope));
    } else {
      value.Add(child.name(), ElementValue(child, scope));
    }
  }
  return value;
}

void AddComponent(NodeDescription& node, pugi::xml_node element, const FileScope& scope, bool merge) {
  const Place place = scope.PlaceOf(element);
  XmlAttributes attributes = scope.AttributesOf(element);
  const std::string name = element.name() == std::string_view("Component") ? attributes.Take("type") : element.name();
  const RegisteredType* type = TypeRegistry::Find(name);
  if (!type || !type->makeComponent) place.Fail(fmt::format("unknown component <{}>", name));

  const auto same = std::ranges::find(node.components, type, &ComponentDescription::type);
  ComponentDescription& component =
      merge && same != node.components.end() ? *same : node.components.emplace_back(ComponentDescription{type, {}});
  const auto set = [&](std::string_view field, const Value& value, const Place& at) {
    if (!TrySet(component.settings, type->info(), field, value, at)) {
      at.Fail(fmt::format("<{}> has no field `{}`", name, field));
    }
  };
  for (const auto& [field, text] : attributes) set(field, AttributeValue(text), place);
  for (const auto child : element.children()) {
    if (scope.Keeps(child)) set(child.name(), ElementValue(child, scope), scope.PlaceOf(child));
  }
}

NodeDescription* FindById(NodeDescription& node, const std::string& id) {
  if (std::ranges::find(node.ids, id) != node.ids.end()) {
    return node.role == Role::DeclaredTemplate ? &node.children.front() : &node;
  }
  for (auto& child : node.children) {
    if (auto* found = FindById(child, id)) return found;
  }
  return nullptr;
}

void Insert(NodeDescription& parent, std::vector<NodeDescription>::iterator where,
            std::vector<NodeDescription>& nodes) {
  parent.children.insert(where, std::make_move_iterator(nodes.begin()), std::make_move_iterator(nodes.end()));
}

bool FillSlot(NodeDescription& node, std::vector<NodeDescription>& filling) {
  const auto slot = std::ranges::find(node.children, Role::Slot, &NodeDescription::role);
  if (slot == node.children.end()) {
    return std::ranges::any_of(node.children, [&](NodeDescription& child) { return FillSlot(child, filling); });
  }
  Insert(node, node.children.erase(slot), filling);
  return true;
}

}  // namespace

void SceneFiles::Add(const std::string& path, std::string source, bool parseNow) {
  const bool isTheme = path == "theme.xml";
  const bool isScene = path.starts_with("scenes/") && std::ranges::count(path, '/') == 1;
  auto xml = std::make_unique<XmlFile>(path, std::move(source), isTheme ? "Theme" : isScene ? "Scene" : "Template");
  if (isTheme) theme = Theme(*xml);
  if (parseNow) xml->Root();
  files[path].xml = std::move(xml);
}

void SceneFiles::ForgetParsed() {
  // The theme's styles are its own parsed elements.
  for (auto& [path, file] : files) {
    if (path != "theme.xml") file.xml->Forget();
  }
}

std::vector<std::string> SceneFiles::UnusedTemplates() const {
  constexpr std::string_view kFolder = "templates/";
  std::vector<std::string> names;
  for (const auto& [path, file] : files) {
    if (!file.used && path.starts_with(kFolder)) {
      names.push_back(path.substr(kFolder.size(), path.rfind('.') - kFolder.size()));
    }
  }
  return names;
}

NodeDescription SceneFiles::ExpandScene(const std::string& name) {
  BeginExpansion("scenes/" + name + ".xml");
  const XmlFile& file = *files.at(expanding).xml;
  XmlAttributes none;
  NodeDescription scene;
  scene.children = ExpandContents(scene, file.Root(), FileScope(theme, file, nullptr, "", none), false);
  if (!scene.components.empty()) file.PlaceOf(file.Root()).Fail("a component stands outside any node");
  return scene;
}

NodeDescription SceneFiles::ExpandTemplate(const std::string& name) {
  BeginExpansion("templates/" + name + ".xml");
  File& file = files.at(expanding);
  file.used = true;
  XmlAttributes none;
  NodeDescription root = ExpandRoot(file.xml->Root(), FileScope(theme, *file.xml, nullptr, "", none));
  if (root.name.empty()) root.name = name.substr(name.rfind('/') + 1);
  return root;
}

void SceneFiles::BeginExpansion(const std::string& path) {
  expanding = path;
  expandedNodes = 0;
  depth = 0;
}

void SceneFiles::EnterNode(pugi::xml_node element, const FileScope& scope) {
  if (++expandedNodes > kMostNodes) {
    scope.PlaceOf(element).Fail(fmt::format("{} grows to more than {} nodes", expanding, kMostNodes));
  }
  if (++depth > kDeepestNodes) {
    scope.PlaceOf(element).Fail(fmt::format("{} nests nodes more than {} deep", expanding, kDeepestNodes));
  }
}

bool SceneFiles::IsNodeElement(std::string_view kind) const {
  return kind == "Node" || kind == "Include" || kind == "Template" || kind == "Slot" || theme.Element(kind);
}

NodeDescription SceneFiles::ExpandRoot(pugi::xml_node holder, const FileScope& scope) {
  NodeDescription wrapper;
  auto roots = ExpandContents(wrapper, holder, scope, false);
  if (roots.size() != 1 || roots.front().role != Role::Node || !wrapper.components.empty()) {
    scope.PlaceOf(holder).Fail("a template holds exactly one node");
  }
  return std::move(roots.front());
}

std::vector<NodeDescription> SceneFiles::ExpandContents(NodeDescription& node, pugi::xml_node element,
                                                        const FileScope& scope, bool mergeComponents) {
  std::vector<NodeDescription> children;
  for (const auto child : element.children()) {
    if (!scope.Keeps(child) || (mergeComponents && child.name() == std::string_view("Set"))) continue;
    if (IsNodeElement(child.name())) {
      children.push_back(ExpandNode(child, scope));
    } else {
      AddComponent(node, child, scope, mergeComponents);
    }
  }
  return children;
}

NodeDescription SceneFiles::ExpandNode(pugi::xml_node element, const FileScope& scope) {
  const std::string_view kind = element.name();
  // An include becomes the root node of the file it includes, which is counted there.
  const bool isInclude = kind != "Node" && kind != "Slot" && kind != "Template";
  if (!isInclude) EnterNode(element, scope);
  XmlAttributes attributes = scope.AttributesOf(element);
  const std::string id = attributes.Take("id");

  NodeDescription node;
  if (kind == "Node") {
    node.children = ExpandContents(node, element, scope, false);
  } else if (kind == "Slot") {
    node.role = Role::Slot;
  } else if (kind == "Template") {
    node.role = Role::DeclaredTemplate;
    node.children.push_back(ExpandRoot(element, scope));
    if (node.children.front().name.empty()) node.children.front().name = id;
  } else {
    const std::string prefix = scope.AbsoluteId(id.empty() ? fmt::format("~{}", ++unnamedIncludes) : id) + '/';
    node = ExpandInclude(element, attributes, prefix, scope);
  }

  node.place = scope.PlaceOf(element);
  if (!id.empty()) {
    node.ids.push_back(scope.AbsoluteId(id));
    node.name = id;
  }
  for (const auto& attribute : attributes) Route(node, attribute, node.place);
  // A failure ends the whole expansion, so only a node that is done steps back out.
  if (!isInclude) --depth;
  return node;
}

NodeDescription SceneFiles::ExpandInclude(pugi::xml_node element, XmlAttributes& attributes, const std::string& prefix,
                                          const FileScope& scope) {
  const std::string* shorthand = theme.Element(element.name());
  const std::string path = shorthand                ? "templates/" + *shorthand + ".xml"
                           : attributes.Has("file") ? "scenes/" + attributes.Take("file") + ".xml"
                                                    : "templates/" + attributes.Take("template") + ".xml";
  const auto found = files.find(path);
  if (found == files.end()) scope.PlaceOf(element).Fail(fmt::format("there is no file {}", path));
  const XmlFile& file = *found->second.xml;
  if (scope.IsInside(file)) scope.PlaceOf(element).Fail(fmt::format("{} includes itself", path));
  found->second.used = true;

  NodeDescription root = ExpandRoot(file.Root(), FileScope(theme, file, &scope, prefix, attributes));
  auto children = ExpandContents(root, element, scope, true);
  if (!FillSlot(root, children)) Insert(root, root.children.end(), children);
  ApplyInnerSettings(root, element, prefix, scope);
  return root;
}

void SceneFiles::ApplyInnerSettings(NodeDescription& root, pugi::xml_node include, const std::string& prefix,
                                    const FileScope& scope) {
  for (const auto setting : include.children("Set")) {
    if (!scope.Keeps(setting)) continue;
    XmlAttributes attributes = scope.AttributesOf(setting);
    const std::string id = attributes.Take("node");
    NodeDescription* node = FindById(root, prefix + id);
    if (!node) scope.PlaceOf(setting).Fail(fmt::format("the included file has no id \"{}\"", id));
    auto children = ExpandContents(*node, setting, scope, true);
    Insert(*node, node->children.end(), children);
    for (const auto& attribute : attributes) Route(*node, attribute, scope.PlaceOf(setting));
  }
}

}  // namespace vornic
