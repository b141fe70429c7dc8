/*
 * Expands scene and template files into trees of node descriptions. `Add` registers the files;
 * `ExpandScene` or `ExpandTemplate` resets the counters, and then `ExpandContents` and
 * `ExpandNode` call each other down the tree, with `ExpandInclude` stepping into another file
 * under a new `FileScope`. The name and node count of the running expansion are shared by its
 * threads, so one object runs one expansion at a time, while the depth is kept per thread. The
 * theme must be added before anything is expanded, since it decides which elements are includes.
 */
#include "platform/content/scene_files.h"

#include <fmt/core.h>

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

#include "platform/content/schema.h"
#include "platform/core/node.h"
#include "platform/core/side_by_side.h"

namespace vornic {
namespace {

using Role = NodeDescription::Role;

// What one scene or template may expand into. The shipped content keeps far inside: its largest scene has some 4,400
// nodes, 16 deep. Without a bound, a template that includes the next one twice, and that one the next twice, grows
// beyond any memory.
constexpr size_t kMostNodes = 50'000;
constexpr int kDeepestNodes = 64;
/// An element with this many parts of its scene among its children, as the screens of a scene are, has its children
/// expanded side by side on several threads.
constexpr size_t kPartsSideBySide = 8;
constexpr size_t kMostThreads = 8;

/// How deep the node that this thread expands lies.
thread_local int depth = 0;
/// Whether this thread expands a part of a scene side by side with others, and so starts no further threads.
thread_local bool sideBySide = false;

Value AttributeValue(std::string text) { return Value(Value::Kind::Attribute, std::move(text)); }

/// Takes the value only when the type has the field.
bool TrySet(std::vector<FieldSetting>& settings, const TypeInfo& type, std::string_view name, Value& value,
            const Place& place) {
  const auto* field = type.FindField(name);
  if (!field) return false;
  // A setting that is given again moves to the end, so that it also wins over fields that overlap with it.
  std::erase_if(settings, [field](const FieldSetting& setting) { return setting.field == field; });
  settings.push_back({field, std::move(value), place});
  return true;
}

/// Gives the attribute to the node itself, or else to its first component that has such a field.
void Route(NodeDescription& node, XmlAttribute& attribute, const Place& place) {
  Value value = AttributeValue(std::move(attribute.value));
  // For "Label.text" the dot is at 5: only components of type "Label" are tried, with the field
  // "text". A plain "text" goes to the node if it has such a field, and otherwise to the
  // components in order.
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
  // An `Item` with only value="3" is the plain text 3; with weight="2" besides, it becomes a
  // record of two fields.
  const bool isPlain = element.first_attribute() == element.last_attribute() && !element.first_child();
  if (isPlain && attributes.Has("value")) return AttributeValue(attributes.Take("value"));

  // Decided before conditions are looked at, so a list whose items are all dropped is an empty
  // list and not an empty record.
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
  // `Component` with a `type` is the long form of naming the element after the type; `type` is
  // taken out so that it is not read as a field.
  const std::string name = element.name() == std::string_view("Component") ? attributes.Take("type") : element.name();
  const RegisteredType* type = TypeRegistry::Find(name);
  if (!type || !type->makeComponent) place.Fail(fmt::format("unknown component <{}>", name));

  // Inside an include or a `Set`, settings go to the component of that type that is already there.
  // Elsewhere each element adds a component, so a node can have two of one type.
  const auto same = std::ranges::find(node.components, type, &ComponentDescription::type);
  ComponentDescription& component =
      merge && same != node.components.end() ? *same : node.components.emplace_back(ComponentDescription{type, {}});
  const auto set = [&](std::string_view field, Value value, const Place& at) {
    if (!TrySet(component.settings, type->info(), field, value, at)) {
      at.Fail(fmt::format("<{}> has no field `{}`", name, field));
    }
  };
  for (auto& [field, text] : attributes) set(field, AttributeValue(std::move(text)), place);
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
  // A slot among the direct children is taken before one deeper down, and only one is filled.
  // Filling [A, B] into [Title, Slot, Footer] gives [Title, A, B, Footer]; an empty filling just
  // removes the slot.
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
  // Only a file directly in the folder is a scene: "scenes/shop.xml" has one slash, while
  // "scenes/shop/counter.xml" has two and is read as a template, a part for scenes to include.
  const bool isScene = path.starts_with("scenes/") && std::ranges::count(path, '/') == 1;
  auto xml = std::make_unique<XmlFile>(path, std::move(source), isTheme ? "Theme" : isScene ? "Scene" : "Template");
  if (isTheme) theme = Theme(*xml);
  if (parseNow) xml->Root();
  files[path].xml = std::move(xml);
}

void SceneFiles::ForgetParsed() {
  // The theme's styles are its own parsed elements.
  for (auto& [path, file] : files) {
    if (path == "theme.xml") continue;
    // The list points into the parsed file, so it must go with it. No lock is taken, so no
    // expansion may be running.
    file.nodesWithIds.reset();
    file.xml->Forget();
  }
}

FileScope SceneFiles::ScopeOf(File& file, const FileScope* includer, std::string prefix, XmlAttributes& given) {
  const pugi::xml_node root = file.xml->Root();
  {
    // Threads that include the same file at once would otherwise both fill the list.
    const std::scoped_lock lock(file.finding);
    if (!file.nodesWithIds) file.nodesWithIds = FileScope::NodesWithIds(theme, root);
  }
  return FileScope(theme, *file.xml, *file.nodesWithIds, includer, std::move(prefix), given);
}

std::vector<std::string> SceneFiles::UnusedTemplates() const {
  constexpr std::string_view kFolder = "templates/";
  std::vector<std::string> names;
  for (const auto& [path, file] : files) {
    if (!file.used && path.starts_with(kFolder)) {
      // Cuts "templates/ui/button.xml" to "ui/button", the form `ExpandTemplate` takes. The result
      // means something only after the scenes and templates have been expanded, as that sets
      // `used`.
      names.push_back(path.substr(kFolder.size(), path.rfind('.') - kFolder.size()));
    }
  }
  return names;
}

NodeDescription SceneFiles::ExpandScene(const std::string& name) {
  BeginExpansion("scenes/" + name + ".xml");
  File& file = files.at(expanding);
  XmlAttributes none;
  NodeDescription scene;
  scene.children = ExpandContents(scene, file.xml->Root(), ScopeOf(file, nullptr, "", none), false);
  if (!scene.components.empty()) file.xml->PlaceOf(file.xml->Root()).Fail("a component stands outside any node");
  return scene;
}

NodeDescription SceneFiles::ExpandTemplate(const std::string& name) {
  BeginExpansion("templates/" + name + ".xml");
  File& file = files.at(expanding);
  file.used = true;
  XmlAttributes none;
  NodeDescription root = ExpandRoot(file.xml->Root(), ScopeOf(file, nullptr, "", none));
  if (root.name.empty()) root.name = name.substr(name.rfind('/') + 1);
  return root;
}

void SceneFiles::BeginExpansion(const std::string& path) {
  expanding = path;
  *expandedNodes = 0;
  // An expansion that failed has left the depth raised.
  depth = 0;
}

void SceneFiles::EnterNode(pugi::xml_node element, const FileScope& scope) {
  // The count runs over the whole expansion, includes and all threads together; it does not go
  // down again, while the caller lowers the depth when the node is done.
  if (++*expandedNodes > kMostNodes) {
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
  // Counted after `if` and `unless`, so a file may hold two variants of its root with opposite
  // conditions. The wrapper catches components beside the node, and a slot or declared template
  // cannot be a root.
  if (roots.size() != 1 || roots.front().role != Role::Node || !wrapper.components.empty()) {
    scope.PlaceOf(holder).Fail("a template holds exactly one node");
  }
  return std::move(roots.front());
}

std::vector<NodeDescription> SceneFiles::ExpandContents(NodeDescription& node, pugi::xml_node element,
                                                        const FileScope& scope, bool mergeComponents) {
  std::vector<Content> contents;
  size_t parts = 0;
  for (const auto child : element.children()) {
    // Dropped elements are never expanded, so they cost no nodes. The `Set` elements of an include
    // wait for `ApplyInnerSettings`.
    if (!scope.Keeps(child) || (mergeComponents && child.name() == std::string_view("Set"))) continue;
    const std::string_view kind = child.name();
    const bool isNode = IsNodeElement(kind);
    contents.push_back({child, isNode});
    parts += kind == "Include" && child.attribute("file");
  }
  // Seven such includes are expanded in turn, eight by threads, unless this thread is already at
  // work in such a run.
  if (parts >= kPartsSideBySide && !sideBySide) return ExpandSideBySide(node, contents, scope, mergeComponents);

  std::vector<NodeDescription> children;
  for (const auto& [child, isNode] : contents) {
    if (isNode) {
      children.push_back(ExpandNode(child, scope));
    } else {
      AddComponent(node, child, scope, mergeComponents);
    }
  }
  return children;
}

std::vector<NodeDescription> SceneFiles::ExpandSideBySide(NodeDescription& node, const std::vector<Content>& contents,
                                                          const FileScope& scope, bool mergeComponents) {
  // Each thread writes only at the index it took, so no lock is needed and the order of the
  // results does not depend on the threads.
  std::vector<NodeDescription> nodes(contents.size());
  std::vector<std::exception_ptr> failures(contents.size());
  std::atomic<size_t> next = 0;
  // The depth is per thread, so the helpers must be given the caller's.
  const int startDepth = depth;
  const auto work = [&] {
    const int depthBefore = std::exchange(depth, startDepth);
    const bool sideBySideBefore = std::exchange(sideBySide, true);
    for (size_t at = next++; at < contents.size(); at = next++) {
      if (!contents[at].isNode) continue;
      try {
        nodes[at] = ExpandNode(contents[at].element, scope);
      } catch (...) {
        // The other elements are still expanded, since another thread may yet find a fault earlier
        // in the file. The failure leaves this thread's depth raised, but what it takes next
        // stands further down, so a depth fault that follows from this is not the one reported.
        failures[at] = std::current_exception();
      }
    }
    depth = depthBefore;
    sideBySide = sideBySideBefore;
  };
  // The components go to the node in their order, here, while the threads expand the child nodes.
  const auto addComponents = [&] {
    for (size_t at = 0; at < contents.size(); ++at) {
      if (contents[at].isNode) continue;
      try {
        AddComponent(node, contents[at].element, scope, mergeComponents);
      } catch (...) {
        failures[at] = std::current_exception();
        break;
      }
    }
  };
  // The standard allows 0 here when the number is unknown, which becomes 1.
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  WorkSideBySide(std::min(threads, contents.size()), work, addComponents);
  // The fault that comes first in the file, as one thread would have met it.
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  std::vector<NodeDescription> children;
  children.reserve(contents.size());
  for (size_t at = 0; at < contents.size(); ++at) {
    if (contents[at].isNode) children.push_back(std::move(nodes[at]));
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
    // An include without an id is told apart by where it stands in its file, which one use of the file expands once.
    const std::string prefix = scope.AbsoluteId(id.empty() ? fmt::format("~{}", element.offset_debug()) : id) + '/';
    // An include `price` inside `shop` gets the prefix "shop/price/", so two uses of one file do
    // not share ids.
    node = ExpandInclude(element, attributes, prefix, scope);
  }

  node.place = scope.PlaceOf(element);
  if (!id.empty()) {
    node.ids.push_back(scope.AbsoluteId(id));
    node.name = id;
  }
  // For an include, `attributes` has lost the file name and the parameters by now; the rest
  // overrides fields of the included root.
  for (auto& attribute : attributes) Route(node, attribute, node.place);
  // A failure ends the whole expansion, so only a node that is done steps back out.
  if (!isInclude) --depth;
  return node;
}

NodeDescription SceneFiles::ExpandInclude(pugi::xml_node element, XmlAttributes& attributes, const std::string& prefix,
                                          const FileScope& scope) {
  const std::string* shorthand = theme.Element(element.name());
  // A shorthand for "ui/button" leads to "templates/ui/button.xml"; `file` looks among the scenes
  // and `template` among the templates.
  const std::string path = shorthand                ? "templates/" + *shorthand + ".xml"
                           : attributes.Has("file") ? "scenes/" + attributes.Take("file") + ".xml"
                                                    : "templates/" + attributes.Take("template") + ".xml";
  const auto found = files.find(path);
  if (found == files.end()) scope.PlaceOf(element).Fail(fmt::format("there is no file {}", path));
  File& file = found->second;
  // Looks through all the files being included around this one, so a longer circle is found as
  // well.
  if (scope.IsInside(*file.xml)) scope.PlaceOf(element).Fail(fmt::format("{} includes itself", path));
  file.used = true;

  NodeDescription root = ExpandRoot(file.xml->Root(), ScopeOf(file, &scope, prefix, attributes));
  // What stands inside the include was written in the including file, so it is expanded with that
  // file's parameters and ids. Its components merge into the included root.
  auto children = ExpandContents(root, element, scope, true);
  // A slot that is itself among the children takes the old slot's place and waits for the next
  // includer.
  if (!FillSlot(root, children)) Insert(root, root.children.end(), children);
  ApplyInnerSettings(root, element, prefix, scope);
  return root;
}

void SceneFiles::ApplyInnerSettings(NodeDescription& root, pugi::xml_node include, const std::string& prefix,
                                    const FileScope& scope) {
  for (const auto setting : include.children("Set")) {
    if (!scope.Keeps(setting)) continue;
    XmlAttributes attributes = scope.AttributesOf(setting);
    // In the include `price`, node="amount" means "price/amount", and node="icon/frame" reaches
    // into the include `icon` within it.
    const std::string id = attributes.Take("node");
    NodeDescription* node = FindById(root, prefix + id);
    if (!node) scope.PlaceOf(setting).Fail(fmt::format("the included file has no id \"{}\"", id));
    auto children = ExpandContents(*node, setting, scope, true);
    Insert(*node, node->children.end(), children);
    // Components were added above, so an attribute can also go to one that this `Set` brings.
    for (auto& attribute : attributes) Route(*node, attribute, scope.PlaceOf(setting));
  }
}

}  // namespace vornic
