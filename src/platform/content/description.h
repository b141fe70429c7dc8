#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/type_info.h"

namespace vornic {

class XmlFile;

/// Where something was written.
struct Place {
  const XmlFile* file = nullptr;
  ptrdiff_t offset = 0;

  /// "file:line".
  std::string ToString() const;
  [[noreturn]] void Fail(const std::string& message) const;
};

/// An authored value for one field, and where it was written.
struct FieldSetting {
  const TypeInfo::Entry<FieldInfo>* field;
  Value value;
  Place place;
};

/// A component of a node as a file describes it.
struct ComponentDescription {
  const RegisteredType* type;
  std::vector<FieldSetting> settings;
};

/// A node as a scene or template file describes it, with includes, styles and parameters already expanded. Ids are
/// absolute: the id `amount` inside the include `price` is "price/amount", and is referred to as "#:price/amount".
struct NodeDescription {
  /// A declared template is not built; its one child is the root of its copies.
  enum class Role { Node, DeclaredTemplate, Slot };

  Role role = Role::Node;
  Place place;
  std::string name;
  /// The root of an include has the include's id besides its own.
  std::vector<std::string> ids;
  std::vector<FieldSetting> settings;
  std::vector<ComponentDescription> components;
  std::vector<NodeDescription> children;
};

/// What a copy of a template is built from.
struct TemplateSource {
  const NodeDescription* root;
  /// The ids around a declared template.
  std::shared_ptr<IdScope> outer;
};

}  // namespace vornic
