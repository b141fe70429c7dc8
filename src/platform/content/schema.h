#pragma once

#include <limits>
#include <optional>
#include <type_traits>
#include <typeinfo>

#include "platform/content/assets.h"
#include "platform/content/type_info.h"
#include "platform/core/math.h"
#include "platform/core/ordered_map.h"

namespace vornic {

/// Reads a field of type T from a `Value`, and for data that goes on the wire also writes it.
template <class T>
struct Codec;

template <class T>
concept Writable = requires(const T& value) {
  Codec<T>::Write(value);
};

template <class T>
concept Described = requires(Schema<T>& schema) {
  T::Describe(schema);
};

template <class T>
const TypeInfo& TypeOf();

/// The one list of a class's authored fields and bindable operations, which the class fills in its static `Describe`:
///
///     schema.Base<UIBase>();
///     schema.Field("uiPrice", &UITicketBooth::uiPrice);
///     schema.Operation("OnClickBuy", &UITicketBooth::OnClickBuy);
///
/// `Base` is never implied, and a derived class that adds nothing needs no `Describe` of its own.
template <class T>
class Schema {
 public:
  explicit Schema(TypeInfo& typeInfo) : info(typeInfo) {}

  template <class Parent>
  void Base() {
    info.Inherit(TypeOf<Parent>(), [](void* object) -> void* { return static_cast<Parent*>(static_cast<T*>(object)); });
  }

  template <class M, class Owner>
  FieldInfo& Field(const char* name, M Owner::*member) {
    return info.AddField(name, new MemberField<M>(member));
  }

  /// A field that is read through a setter and written through a getter.
  template <class Getter, class Owner, class Param>
  FieldInfo& Property(const char* name, Getter getter, void (Owner::*setter)(Param)) {
    return info.AddField(name, new PropertyField<Getter, Param>(getter, setter));
  }

  /// Lets a scene file bind the member to an event. Its one parameter, if any, takes the constant or reference written
  /// in the binding, or else the event's own argument. Pick among overloads with `Overload<Params...>(&T::Member)`.
  template <class Result, class Owner, class... Params>
  void Operation(const char* name, Result (Owner::*member)(Params...)) {
    static_assert(sizeof...(Params) <= 1, "A bound operation takes at most one argument");
    info.AddOperation(name, new MemberOperation<Result, Params...>(member));
  }

 private:
  template <class M>
  struct MemberField final : FieldInfo {
    explicit MemberField(M T::*pointer) : member(pointer) {}
    void Read(void* object, const Value& value, ReadContext& context) const override {
      Codec<M>::Read(static_cast<T*>(object)->*member, value, context);
    }
    Value Write([[maybe_unused]] const void* object) const override {
      if constexpr (Writable<M>) return Codec<M>::Write(static_cast<const T*>(object)->*member);
      return Value();
    }
    M T::*member;
  };

  template <class Getter, class Param>
  struct PropertyField final : FieldInfo {
    using M = std::decay_t<Param>;
    PropertyField(Getter get, void (T::*set)(Param)) : getter(get), setter(set) {}
    void Read(void* object, const Value& value, ReadContext& context) const override {
      M read{};
      Codec<M>::Read(read, value, context);
      (static_cast<T*>(object)->*setter)(std::move(read));
    }
    Value Write([[maybe_unused]] const void* object) const override {
      if constexpr (Writable<M>) return Codec<M>::Write((static_cast<const T*>(object)->*getter)());
      return Value();
    }
    Getter getter;
    void (T::*setter)(Param);
  };

  template <class Result, class... Params>
  struct MemberOperation final : OperationInfo {
    explicit MemberOperation(Result (T::*pointer)(Params...))
        : OperationInfo({&typeid(std::decay_t<Params>)...}), member(pointer) {}
    void Call(void* object, [[maybe_unused]] const void* argument) const override {
      (static_cast<T*>(object)->*member)(*static_cast<const std::decay_t<Params>*>(argument)...);
    }
    Argument ReadArgument([[maybe_unused]] const Value& value, [[maybe_unused]] ReadContext& context) const override {
      Argument argument;
      ((argument = ReadOne<std::decay_t<Params>>(value, context)), ...);
      return argument;
    }
    template <class P>
    static Argument ReadOne(const Value& value, ReadContext& context) {
      if constexpr (requires(P & read) { Codec<P>::Read(read, value, context); }) {
        auto read = std::make_shared<P>();
        Codec<P>::Read(*read, value, context);
        if constexpr (std::is_convertible_v<P, const Object*>) return {read, *read};
        return {read, nullptr};
      }
      throw ContentError("this operation's argument cannot be written in a file");
    }
    Result (T::*member)(Params...);
  };

  TypeInfo& info;
};

/// Picks one overload of a member function: `Overload<>(&UIMessageDialog::Show)`.
template <class... Params, class Result, class Owner>
constexpr auto Overload(Result (Owner::*member)(Params...)) {
  return member;
}

/// The class whose `Describe` T has, be it T's own or an inherited one.
template <class Describer>
Describer* DescriberOf(void (*)(Schema<Describer>&));

template <class T>
concept HasSchema = requires {
  DescriberOf(&T::Describe);
};

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info([](TypeInfo& filling) {
    Schema<T> schema(filling);
    if constexpr (Described<T>) {
      T::Describe(schema);
    } else {
      schema.template Base<std::remove_pointer_t<decltype(DescriberOf(&T::Describe))>>();
    }
  });
  return info;
}

/// Reads a record or any other field type. Throws `ContentError`.
template <class T>
void ReadValue(T& target, const Value& value, ReadContext& context) {
  Codec<T>::Read(target, value, context);
}

template <class T>
Value WriteValue(const T& source) {
  return Codec<T>::Write(source);
}

#define VORNIC_DECLARE_CODEC(Type)                                            \
  template <>                                                                 \
  struct Codec<Type> {                                                        \
    static void Read(Type& target, const Value& value, ReadContext& context); \
    static Value Write(const Type& source);                                   \
  }

VORNIC_DECLARE_CODEC(bool);
VORNIC_DECLARE_CODEC(float);
VORNIC_DECLARE_CODEC(double);
VORNIC_DECLARE_CODEC(std::string);
VORNIC_DECLARE_CODEC(Value);
// Vectors are lists of numbers, in which one number stands for all; a rotation is its Euler angles.
VORNIC_DECLARE_CODEC(Vector2);
VORNIC_DECLARE_CODEC(Vector3);
VORNIC_DECLARE_CODEC(Vector4);
VORNIC_DECLARE_CODEC(Quaternion);
// "#rrggbb" or "#rrggbbaa".
VORNIC_DECLARE_CODEC(Color);
VORNIC_DECLARE_CODEC(Picture);
VORNIC_DECLARE_CODEC(Sound);

/// A whole number, which must fit the type.
template <std::integral T>
struct Codec<T> {
  static void Read(T& target, const Value& value, ReadContext&) {
    constexpr auto max = std::min<uint64_t>(std::numeric_limits<T>::max(), std::numeric_limits<int64_t>::max());
    target = static_cast<T>(value.AsInteger(std::numeric_limits<T>::min(), max));
  }
  static Value Write(T source) { return Value::Integer(static_cast<int64_t>(source)); }
};

/// An enumeration reads from its number, or from a name when `EnumNames(E)` is declared beside it and returns the names
/// of the values 0, 1, 2... separated by blanks: `constexpr auto EnumNames(BuffType) { return "Buff Nerf"; }`.
template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
  using Number = std::underlying_type_t<T>;
  static void Read(T& target, const Value& value, ReadContext& context) {
    Number number{};
    if constexpr (requires { EnumNames(target); }) {
      if (IsEnumName(value)) return void(target = static_cast<T>(IndexOfEnumName(EnumNames(target), value)));
    }
    Codec<Number>::Read(number, value, context);
    target = static_cast<T>(number);
  }
  static Value Write(T source) { return Codec<Number>::Write(static_cast<Number>(source)); }
};

template <HasSchema T>
struct Codec<T> {
  static void Read(T& target, const Value& value, ReadContext& context) { TypeOf<T>().Read(&target, value, context); }
  static Value Write(const T& source) { return TypeOf<T>().Write(&source); }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(std::vector<T>& target, const Value& value, ReadContext& context) {
    target.clear();
    ReadElements(value, context, &target, [](void* list, const Value& element, ReadContext& inner) {
      Codec<T>::Read(static_cast<std::vector<T>*>(list)->emplace_back(), element, inner);
    });
  }
  static Value Write(const std::vector<T>& source) requires Writable<T> {
    Value array(Value::Kind::Array);
    for (const T& element : source) array.Append(Codec<T>::Write(element));
    return array;
  }
};

template <class T, NewKeys Placement>
struct Codec<OrderedMap<std::string, T, Placement>> {
  using Map = OrderedMap<std::string, T, Placement>;
  static void Read(Map& target, const Value& value, ReadContext& context) {
    target.Clear();
    if (value.IsNull()) return;
    for (const auto& [key, member] : value.Members()) Codec<T>::Read(target.Set(key, T()), member, context);
  }
  static Value Write(const Map& source) requires Writable<T> {
    Value object(Value::Kind::Object);
    for (const auto& [key, member] : source) object.Add(key, Codec<T>::Write(member));
    return object;
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(std::optional<T>& target, const Value& value, ReadContext& context) {
    target.reset();
    if (!value.IsNull()) Codec<T>::Read(target.emplace(), value, context);
  }
  static Value Write(const std::optional<T>& source) requires Writable<T> {
    return source ? Codec<T>::Write(*source) : Value();
  }
};

/// A nested record that is shared; null leaves it unset.
template <HasSchema T>
requires std::is_default_constructible_v<T>
struct Codec<std::shared_ptr<T>> {
  static void Read(std::shared_ptr<T>& target, const Value& value, ReadContext& context) {
    target = value.IsNull() ? nullptr : std::make_shared<T>();
    if (target) Codec<T>::Read(*target, value, context);
  }
  static Value Write(const std::shared_ptr<T>& source) { return source ? Codec<T>::Write(*source) : Value(); }
};

/// A data asset, by its name.
template <std::derived_from<DataAsset> T>
struct Codec<T*> {
  static void Read(T*& target, const Value& value, ReadContext&) {
    target = static_cast<T*>(ReadAsset(value, [](DataAsset* asset) { return dynamic_cast<T*>(asset) != nullptr; }));
  }
};

/// A node or the component of kind T on it, as "#id". Only for arguments of operations: a field holds a `Handle`.
template <std::derived_from<Object> T>
struct Codec<T*> {
  static void Read(T*& target, const Value& value, ReadContext& context) {
    const auto matches = [](Object* object) { return dynamic_cast<T*>(object) != nullptr; };
    target = static_cast<T*>(ReadReference(value, context, matches, typeid(T)));
  }
};

template <class T>
struct Codec<Handle<T>> {
  static void Read(Handle<T>& target, const Value& value, ReadContext& context) {
    T* object = nullptr;
    Codec<T*>::Read(object, value, context);
    target = object;
  }
};

/// "#id" of a template declared in the scene, or the name of a template file.
template <>
struct Codec<AnyTemplate> {
  static void Read(AnyTemplate& target, const Value& value, ReadContext& context) {
    target = ReadTemplate(value, context, nullptr, typeid(Node*));
  }
};

template <class T>
struct Codec<Template<T>> {
  static void Read(Template<T>& target, const Value& value, ReadContext& context) {
    const auto matches = [](Object* object) { return dynamic_cast<T*>(object) != nullptr; };
    target = Template<T>(ReadTemplate(value, context, matches, typeid(T)));
  }
};

/// Bindings such as "#booth.Hide; #header.SetActive(false)".
template <class... Args>
struct Codec<Event<Args...>> {
  static void Read(Event<Args...>& target, const Value& value, ReadContext& context) {
    ReadBindings(target, value, context, {&typeid(Args)...});
  }
};

/// Makes a component class known to scene files, or a data asset class to data files, under that name.
template <class T>
void RegisterType(const char* name) {
  if constexpr (std::derived_from<T, DataAsset>) {
    TypeRegistry::Add(
        {name, &TypeOf<T>, nullptr, []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); }});
  } else {
    TypeRegistry::Add({name, &TypeOf<T>, &T::template Make<T>, nullptr});
  }
}

}  // namespace vornic
