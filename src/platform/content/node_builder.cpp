/*
 * Builds live nodes from expanded descriptions. `Construct` makes the whole tree and enters its
 * ids in the builder's scope, then `ReadFields` fills the components, so their fields can refer to
 * nodes that stand later in the file; waking comes last. `Check` takes the same path in a trial
 * scope and throws the nodes away.
 */
#include "platform/content/node_builder.h"

#include <fmt/core.h>

#include "platform/content/schema.h"
#include "platform/core/scene_tree.h"

namespace vornic {
namespace {

using Role = NodeDescription::Role;

void Apply(const std::vector<FieldSetting>& settings, void* object, ReadContext& context) {
  for (const auto& [field, value, place] : settings) {
    try {
      field->info->Read(field->Locate(object), value, context);
    } catch (const std::runtime_error& error) {
      place.Fail(fmt::format("{}: {}", field->info->name, error.what()));
    }
  }
}

const TemplateSource& RequireSource(const std::shared_ptr<const TemplateSource>& source) {
  if (!source) throw MissingReference("A required template has not been set");
  return *source;
}

}  // namespace

// The map's keys are views of the description's own strings, so the description must stay in place
// as long as the scope. A declared template is entered with a null node.
void IdScope::Add(const NodeDescription& description, Node* node) {
  for (const std::string& id : description.ids) {
    if (!targets.try_emplace(id, Target{&description, node, this}).second) {
      description.place.Fail(fmt::format("the id \"{}\" is used twice", id));
    }
  }
}

const IdScope::Target& IdScope::Resolve(std::string_view reference) const {
  const bool isAbsolute = reference.starts_with("#:");
  // Searches from the innermost scope outwards. A "#id" without the colon was found in no file
  // while expanding, so it goes straight to the error.
  for (const IdScope* scope = isAbsolute ? this : nullptr; scope; scope = scope->outer.get()) {
    const auto found = scope->targets.find(reference.substr(2));
    if (found != scope->targets.end()) return found->second;
  }
  if (!reference.starts_with('#')) throw ContentError(fmt::format("expected #id, found \"{}\"", reference));
  throw ContentError(fmt::format("nothing has the id \"{}\"", reference.substr(isAbsolute ? 2 : 1)));
}

NodeBuilder::NodeBuilder(std::shared_ptr<IdScope> outer, bool trial) {
  context.scope = std::make_shared<IdScope>(std::move(outer), trial);
}

Node* NodeBuilder::Construct(const NodeDescription& description, Node* parent) {
  if (description.role == Role::Slot) return nullptr;
  if (description.role == Role::DeclaredTemplate) {
    context.scope->Add(description, nullptr);
    declaredTemplates.push_back(&description.children.front());
    return nullptr;
  }

  Node* node = new Node(description.name, parent);
  context.scope->Add(description, node);
  // The node's own fields are read before its children exist, so they can refer only to ids
  // entered so far.
  Apply(description.settings, node, context);
  for (const auto& component : description.components) {
    // Components are attached in the description's order, and bindings later pair the two by
    // index.
    components.emplace_back(&node->Attach(component.type->makeComponent()), &component);
  }
  for (const auto& child : description.children) Construct(child, node);
  return node;
}

void NodeBuilder::ReadFields() {
  for (const auto& [component, description] : components) {
    Apply(description->settings, dynamic_cast<void*>(component), context);
  }
}

void NodeBuilder::BuildScene(const NodeDescription& scene) {
  NodeBuilder builder(nullptr, false);
  std::vector<Node*> roots;
  for (const auto& child : scene.children) roots.push_back(builder.Construct(child, nullptr));
  std::erase(roots, nullptr);
  builder.ReadFields();

  std::vector<Component*> waking;
  for (Node* root : roots) root->PropagateActivity(waking);
  SceneTree::Refresh(waking);
}

Node& NodeBuilder::BuildCopy(const TemplateSource& source, Node* parent, bool leaveInactive) {
  NodeBuilder builder(source.outer, false);
  Node& root = *builder.Construct(*source.root, parent);
  builder.ReadFields();
  // Set after the authored fields, so it wins over them, and before activity is refreshed, so the
  // copy does not wake first.
  if (leaveInactive) root.activeSelf = false;
  root.RefreshActivity();
  return root;
}

void NodeBuilder::Check(const NodeDescription& description) { Check(description, nullptr); }

void NodeBuilder::Check(const NodeDescription& description, std::shared_ptr<IdScope> outer) {
  const std::unique_ptr<Node> holder(new Node("", nullptr));
  // Takes the holder out of its list of siblings, so the trial tree stays apart from the real one;
  // the pointer deletes it even when a check throws.
  std::erase(holder->Siblings(), holder.get());

  NodeBuilder builder(std::move(outer), true);
  builder.Construct(description, holder.get());
  builder.ReadFields();
  // The surrounding trial nodes still exist here, so a declared template can refer to them as a
  // real copy would.
  for (const NodeDescription* declared : builder.declaredTemplates) Check(*declared, builder.context.scope);
}

Node& AnyTemplate::InstantiateNode(Node* parent) const {
  return NodeBuilder::BuildCopy(RequireSource(source), parent, false);
}

Node& AnyTemplate::InstantiateInactive(Node* parent) const {
  return NodeBuilder::BuildCopy(RequireSource(source), parent, true);
}

void ThrowTemplateLacksComponent() { throw MissingReference("The template's root lacks the required component"); }

}  // namespace vornic
