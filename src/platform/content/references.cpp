/*
 * Reads the authored texts that point at something else: references to nodes and components,
 * template names, and event bindings. Ids go through the local `Resolve`, which also checks that a
 * node or a template was meant. A trial copy is where the content is checked, so some mismatches
 * throw there and are passed over in a real copy. Bindings are split, parsed, looked up on the
 * target and added to the event as listeners.
 */
#include <cxxabi.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

#include "platform/content/content.h"
#include "platform/content/node_builder.h"
#include "platform/content/schema.h"

namespace vornic {
namespace {

using Role = NodeDescription::Role;

std::string ClassName(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                    &std::free);
  std::string_view text = name ? name.get() : type.name();
  if (text.starts_with("vornic::")) text.remove_prefix(text.find("::") + 2);
  return std::string(text);
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  // For text of blanks alone both searches give npos: the first is cut to the length, and npos + 1
  // is 0, so the result is empty.
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(kBlanks)));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string_view Shown(std::string_view reference) { return reference.substr(reference.starts_with("#:") ? 2 : 0); }

const IdScope::Target& Resolve(std::string_view reference, const ReadContext& context, Role role) {
  // Values read outside a scene have no scope, so they cannot use ids.
  if (!context.scope) throw ContentError(fmt::format("only a scene can refer to \"{}\"", reference));
  const IdScope::Target& target = context.scope->Resolve(reference);
  if (target.description->role != role) {
    const char* is = role == Role::Node ? "a template, not a node" : "a node, not a template";
    throw ContentError(fmt::format("\"{}\" is {}", Shown(reference), is));
  }
  return target;
}

/// "#id.Operation", "#id.Type.Operation", either with an optional "(argument)".
struct Binding {
  explicit Binding(std::string_view text) {
    // The argument is cut off first, so its dots do not count: "#bar.Slider.SetValue(0.5)" gives
    // the argument "0.5", then the node "#bar", the type "Slider" and the operation "SetValue". An
    // empty "()" gives an argument that is present but empty. All parts are views into the text,
    // which must outlive them.
    if (const size_t open = text.find('('); open != std::string_view::npos && text.ends_with(')')) {
      argument = Trimmed(text.substr(open + 1, text.size() - open - 2));
      text = text.substr(0, open);
    }
    const size_t first = text.find('.');
    const size_t last = text.rfind('.');
    if (first == std::string_view::npos) throw ContentError(fmt::format("expected #id.Operation, found \"{}\"", text));
    node = text.substr(0, first);
    if (last > first) type = text.substr(first + 1, last - first - 1);
    operation = text.substr(last + 1);
  }

  std::string_view node;
  std::string_view type;
  std::string_view operation;
  std::optional<std::string_view> argument;
};

/// The operation that a binding calls: its owner, whose end ends the binding, and the base of it to call it on.
struct BoundOperation {
  Object* owner;
  void* object;
  const OperationInfo* info;
};

BoundOperation FindOperation(const Binding& binding, const IdScope::Target& target) {
  const auto& described = target.description->components;
  // Descriptions and components are paired by index. Without a type, the first component that has
  // the operation is taken; the node's own operations come last.
  for (size_t i = 0; i < described.size() && i < target.node->Components().size(); ++i) {
    if (!binding.type.empty() && binding.type != described[i].type->name) continue;
    if (const auto* operation = described[i].type->info().FindOperation(binding.operation)) {
      Component* component = target.node->Components()[i].get();
      return {component, operation->Locate(dynamic_cast<void*>(component)), operation->info};
    }
  }
  if (const auto* operation = TypeOf<Node>().FindOperation(binding.operation)) {
    return {target.node, target.node, operation->info};
  }
  throw ContentError(fmt::format("\"{}\" has no operation `{}`", Shown(binding.node), binding.operation));
}

void Bind(EventBase& event, const Binding& binding, ReadContext& context, const std::type_info* eventArgument) {
  const IdScope::Target& target = Resolve(binding.node, context, Role::Node);
  // The node may have ended since its scope was built, as when a declared template is copied
  // later; the binding is then dropped.
  if (!target.node) return;
  const BoundOperation bound = FindOperation(binding, target);
  const std::type_info* parameter = bound.info->parameter;

  if (parameter && binding.argument) {
    const auto argument =
        bound.info->ReadArgument(Value(Value::Kind::Attribute, std::string(*binding.argument)), context);
    // The argument is read once and used for every call. If it refers to an object, the handle
    // stops the calls after that object has ended.
    event.AddAuthoredListener(bound.owner, [bound, argument, alive = Handle(argument.object)](const void* const*) {
      if (!argument.object || alive) bound.info->Call(bound.object, argument.value.get());
    });
    return;
  }
  if (!parameter && binding.argument && !binding.argument->empty()) {
    throw ContentError(fmt::format("`{}` takes no argument", binding.operation));
  }
  if (parameter && (!eventArgument || *eventArgument != *parameter)) {
    throw ContentError(fmt::format("`{}` needs an argument ({})", binding.operation, ClassName(*parameter)));
  }
  event.AddAuthoredListener(bound.owner,
                            [bound](const void* const* arguments) { bound.info->Call(bound.object, arguments[0]); });
}

// Works on the description alone: it makes a passing component of each type just to ask `matches`.
bool RootMatches(const NodeDescription& root, bool (*matches)(Object*)) {
  return std::ranges::any_of(
      root.components, [matches](const auto& component) { return matches(component.type->makeComponent().get()); });
}

}  // namespace

Object* ReadReference(const Value& value, ReadContext& context, bool (*matches)(Object*), const std::type_info& kind) {
  if (value.IsNull() || value.AsString().empty()) return nullptr;
  Node* node = Resolve(value.Text(), context, Role::Node).node;
  if (!node || matches(node)) return node;
  for (const auto& component : node->Components()) {
    if (matches(component.get())) return component.get();
  }
  // A real copy gets null here; the missing component was for the trial to report.
  if (!context.scope->isTrial) return nullptr;
  throw ContentError(fmt::format("\"{}\" has no {}", Shown(value.Text()), ClassName(kind)));
}

AnyTemplate ReadTemplate(const Value& value, ReadContext& context, bool (*rootMatches)(Object*),
                         const std::type_info& kind) {
  if (value.IsNull() || value.AsString().empty()) return {};
  const std::string& name = value.Text();
  TemplateSource source{};
  if (name.starts_with('#')) {
    const IdScope::Target& target = Resolve(name, context, Role::DeclaredTemplate);
    // Holding the scope keeps the surrounding ids alive for copies made after this builder is
    // gone.
    source = {&target.description->children.front(), target.scope->shared_from_this()};
  } else if (Content::LoadedScope() == Content::Scope::DataOnly) {
    // No templates are loaded with data alone, so a name gives an empty template instead of an
    // error.
    return {};
  } else {
    source.root = Content::FindTemplateRoot(name);
    if (!source.root) throw ContentError(fmt::format("there is no template \"{}\"", name));
  }

  // Real copies skip this test; it runs in the trial and for values outside a scene.
  const bool checks = rootMatches && (!context.scope || context.scope->isTrial);
  if (checks && !RootMatches(*source.root, rootMatches)) {
    throw ContentError(fmt::format("the template \"{}\" has no {} on its root", Shown(name), ClassName(kind)));
  }
  return AnyTemplate(std::make_shared<TemplateSource>(std::move(source)));
}

void ReadBindings(EventBase& event, const Value& value, ReadContext& context,
                  std::initializer_list<const std::type_info*> eventArguments) {
  std::string_view rest = value.AsString();
  while (!rest.empty()) {
    const std::string_view text = rest.substr(0, rest.find(';'));
    // Drops the piece and its semicolon; the last piece may have none. Blank pieces are skipped,
    // so "#a.Show; ;#b.Hide;" makes two bindings.
    rest.remove_prefix(std::min(rest.size(), text.size() + 1));
    if (Trimmed(text).empty()) continue;
    Bind(event, Binding(Trimmed(text)), context, eventArguments.size() > 0 ? *eventArguments.begin() : nullptr);
  }
}

}  // namespace vornic
