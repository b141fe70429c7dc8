/*
 * Keeps the list of fields and operations of each described type, and uses it to read objects from
 * values and write them back. A type's describe function fills the lists while its TypeInfo is
 * constructed, with inherited entries carrying the casts that lead to the base object. A separate
 * registry finds types by name.
 */
#include "platform/content/type_info.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace vornic {
namespace {

// Taking unsigned char matters, because tolower is undefined for negative char values.
bool EqualInAnyCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Keeps names unique: a later entry replaces the earlier one at the same position. A class that
// inherits first and then adds a field of the same name therefore overrides the inherited one.
template <class Info>
void Put(std::vector<TypeInfo::Entry<Info>>& entries, TypeInfo::Entry<Info> entry) {
  const auto same = std::ranges::find_if(entries, [&](const auto& old) { return old.info->name == entry.info->name; });
  if (same == entries.end()) {
    entries.push_back(std::move(entry));
  } else {
    *same = std::move(entry);
  }
}

template <class Info>
void PutInherited(std::vector<TypeInfo::Entry<Info>>& entries, const std::vector<TypeInfo::Entry<Info>>& inherited,
                  TypeInfo::Upcast upcast) {
  for (auto entry : inherited) {
    // The newest cast goes in front, so the path runs from the derived type down to the declaring
    // base. If C inherits B and B inherits A, a field of A has the path C to B, B to A in C's
    // list.
    entry.path.insert(entry.path.begin(), upcast);
    Put(entries, std::move(entry));
  }
}

auto& RegisteredTypes() {
  static std::map<std::string, RegisteredType, std::less<>> types;
  return types;
}

}  // namespace

FieldInfo::FieldInfo() = default;
FieldInfo::~FieldInfo() = default;

OperationInfo::OperationInfo(std::initializer_list<const std::type_info*> parameters)
    : parameter(parameters.size() > 0 ? *parameters.begin() : nullptr) {}
OperationInfo::~OperationInfo() = default;

TypeInfo::TypeInfo(void (*describe)(TypeInfo&)) { describe(*this); }
TypeInfo::~TypeInfo() = default;

void TypeInfo::Inherit(const TypeInfo& base, Upcast upcast) {
  PutInherited(fields, base.fields, upcast);
  PutInherited(operations, base.operations, upcast);
}

FieldInfo& TypeInfo::AddField(const char* name, FieldInfo* field) {
  // The own list keeps the object even if a later entry of that name replaces it in the lookup
  // list, which holds plain pointers.
  ownFields.emplace_back(field)->name = name;
  Put(fields, {field, {}});
  return *field;
}

void TypeInfo::AddOperation(const char* name, OperationInfo* operation) {
  ownOperations.emplace_back(operation)->name = name;
  Put(operations, {operation, {}});
}

const TypeInfo::Entry<FieldInfo>* TypeInfo::FindField(std::string_view name, bool anyCase) const {
  for (const auto& field : fields) {
    if (anyCase ? EqualInAnyCase(field.info->name, name) : field.info->name == name) return &field;
  }
  return nullptr;
}

const TypeInfo::Entry<OperationInfo>* TypeInfo::FindOperation(std::string_view name) const {
  const auto found = std::ranges::find_if(operations, [&](const auto& entry) { return entry.info->name == name; });
  return found == operations.end() ? nullptr : &*found;
}

// Fields that the value doesn't mention keep what they had. A lenient context matches names in any
// case and skips unknown ones; otherwise an unknown name throws, with the members before it
// already read.
void TypeInfo::Read(void* object, const Value& value, ReadContext& context) const {
  for (const auto& [name, member] : value.Members()) {
    const auto* field = FindField(name, context.lenient);
    if (!field && context.lenient) continue;
    if (!field) throw ContentError(fmt::format("unknown field `{}`", name));
    try {
      field->info->Read(field->Locate(object), member, context);
    } catch (const std::runtime_error& error) {
      throw ContentError(error.what()).In(name);
    }
  }
}

Value TypeInfo::Write(const void* object) const {
  Value record(Value::Kind::Object);
  for (const auto& field : fields) {
    record.Add(field.info->name, field.info->Write(field.Locate(const_cast<void*>(object))));
  }
  return record;
}

// The first registration of a name stays; a later one under the same name is ignored.
void TypeRegistry::Add(RegisteredType type) { RegisteredTypes().try_emplace(type.name, type); }

const RegisteredType* TypeRegistry::Find(std::string_view name) {
  const auto found = RegisteredTypes().find(name);
  return found == RegisteredTypes().end() ? nullptr : &found->second;
}

}  // namespace vornic
