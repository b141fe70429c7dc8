#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/content/assets.h"
#include "platform/content/value.h"
#include "platform/core/event.h"

namespace vornic {

class Component;
class FieldAnnotation;
class IdScope;

/// What reading a value needs to know besides the value.
struct ReadContext {
  /// For data from a peer: members match in any letter case, unknown ones are ignored, null texts and lists read as
  /// empty and null elements are skipped. Authored data is read strictly.
  bool lenient = false;
  /// The ids that "#id" can name; only scenes and templates have them.
  std::shared_ptr<IdScope> scope;
};

/// One authored field of a class.
class FieldInfo {
 public:
  FieldInfo();
  virtual ~FieldInfo();
  virtual void Read(void* object, const Value& value, ReadContext& context) const = 0;
  virtual Value Write(const void* object) const = 0;

  /// Attaches a hint for authoring tools; the running game never looks at it.
  template <class Annotation>
  FieldInfo& With(Annotation annotation) {
    annotations.push_back(std::make_shared<Annotation>(std::move(annotation)));
    return *this;
  }

  std::string name;
  std::vector<std::shared_ptr<const FieldAnnotation>> annotations;
};

/// One operation that a scene file can bind to an event.
class OperationInfo {
 public:
  struct Argument {
    std::shared_ptr<const void> value;
    /// Set when the argument is a node or a component, which may be gone by the time of the call.
    const Object* object = nullptr;
  };

  explicit OperationInfo(std::initializer_list<const std::type_info*> parameters);
  virtual ~OperationInfo();
  virtual void Call(void* object, const void* argument) const = 0;
  virtual Argument ReadArgument(const Value& value, ReadContext& context) const = 0;

  std::string name;
  /// Null when it takes no argument.
  const std::type_info* parameter;
};

/// The fields and operations of one class, its bases' included. Classes fill it through `Schema`.
class TypeInfo {
 public:
  using Upcast = void* (*)(void*);

  /// A field or an operation, with the way from the object to the base that declares it.
  template <class Info>
  struct Entry {
    void* Locate(void* object) const {
      for (const Upcast upcast : path) object = upcast(object);
      return object;
    }
    const Info* info;
    std::vector<Upcast> path;
  };

  explicit TypeInfo(void (*describe)(TypeInfo&));
  ~TypeInfo();

  void Inherit(const TypeInfo& base, Upcast upcast);
  /// These two take ownership. A name that a base has too is replaced.
  FieldInfo& AddField(const char* name, FieldInfo* field);
  void AddOperation(const char* name, OperationInfo* operation);

  const std::vector<Entry<FieldInfo>>& Fields() const { return fields; }
  const Entry<FieldInfo>* FindField(std::string_view name, bool anyCase = false) const;
  const Entry<OperationInfo>* FindOperation(std::string_view name) const;

  /// Fields that the value leaves out keep what they hold.
  void Read(void* object, const Value& value, ReadContext& context) const;
  Value Write(const void* object) const;

 private:
  std::vector<Entry<FieldInfo>> fields;
  std::vector<Entry<OperationInfo>> operations;
  std::vector<std::unique_ptr<FieldInfo>> ownFields;
  std::vector<std::unique_ptr<OperationInfo>> ownOperations;
};

/// A class that content can name: either a component or a data asset.
struct RegisteredType {
  std::string name;
  const TypeInfo& (*info)();
  std::unique_ptr<Component> (*makeComponent)();
  std::unique_ptr<DataAsset> (*makeAsset)();
};

/// All classes that content can name. Registering a name again changes nothing.
class TypeRegistry {
 public:
  static void Add(RegisteredType type);
  static const RegisteredType* Find(std::string_view name);
};

// The parts of the codecs that do not depend on the field's type.
bool IsEnumName(const Value& value);
int IndexOfEnumName(std::string_view names, const Value& value);
void ReadElements(const Value& value, ReadContext& context, void* list,
                  void (*append)(void* list, const Value& element, ReadContext& context));
DataAsset* ReadAsset(const Value& value, bool (*matches)(DataAsset*));
Object* ReadReference(const Value& value, ReadContext& context, bool (*matches)(Object*), const std::type_info& kind);
AnyTemplate ReadTemplate(const Value& value, ReadContext& context, bool (*rootMatches)(Object*),
                         const std::type_info& kind);
void ReadBindings(EventBase& event, const Value& value, ReadContext& context,
                  std::initializer_list<const std::type_info*> eventArguments);

}  // namespace vornic
