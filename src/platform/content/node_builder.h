#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/description.h"
#include "platform/core/node.h"

namespace vornic {

/// The nodes and declared templates that one copy of a scene or template can refer to by id.
class IdScope : public std::enable_shared_from_this<IdScope> {
 public:
  struct Target {
    const NodeDescription* description;
    Handle<Node> node;
    IdScope* scope;
  };

  IdScope(std::shared_ptr<IdScope> outerScope, bool trial) : isTrial(trial), outer(std::move(outerScope)) {}

  void Add(const NodeDescription& description, Node* node);
  /// Takes "#id". Throws `ContentError` when nothing has that id.
  const Target& Resolve(std::string_view reference) const;

  /// A trial copy is built only to check the content.
  const bool isTrial;

 private:
  std::shared_ptr<IdScope> outer;
  std::unordered_map<std::string_view, Target> targets;
};

/// Builds nodes from their descriptions: first the whole tree, then every field, and only then wakes it.
class NodeBuilder {
 public:
  static void BuildScene(const NodeDescription& scene);
  static Node& BuildCopy(const TemplateSource& source, Node* parent, bool leaveInactive);

  /// Builds the nodes and the templates they declare without waking them, and throws them away again.
  /// Throws `ContentError` on the first thing that is wrong.
  static void Check(const NodeDescription& description);

 private:
  NodeBuilder(std::shared_ptr<IdScope> outer, bool trial);
  static void Check(const NodeDescription& description, std::shared_ptr<IdScope> outer);

  Node* Construct(const NodeDescription& description, Node* parent);
  void ReadFields();

  ReadContext context;
  std::vector<std::pair<Component*, const ComponentDescription*>> components;
  std::vector<const NodeDescription*> declaredTemplates;
};

}  // namespace vornic
