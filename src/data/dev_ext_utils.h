/*
 * Lets separate code attach operations to a class's methods by name. The two adding methods wrap a
 * plain function into a `Method` of one common shape, together with a test for the classes it
 * fits. The invoking templates pack their arguments as untyped addresses with type information,
 * and the wrapper checks their number and types before it calls the function. Arguments are not
 * copied on the way, so an operation that takes a reference can change the caller's variable.
 */
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "data/extensible.h"

namespace vornic {

/// Names the base operation that an operation extends.
class DevExtMethodsAttribute {
 public:
  explicit DevExtMethodsAttribute(std::string name) : baseMethodName(std::move(name)) {}

  const std::string& BaseMethodName() const { return baseMethodName; }

 private:
  std::string baseMethodName;
};

/// Runs the operations that extensions have tagged for a class, in the order they were entered. They must be entered
/// before the first call, which looks them up for good. A failing one is logged and ends its run.
class DevExtUtils {
 public:
  // `Find` compares these values only as a whole, which tells instance operations from static ones
  // when a list is first built.
  static constexpr int InstanceMethodBindingFlags = 52;
  static constexpr int StaticMethodBindingFlags = 56;

  /// Extends the objects of Owner and of the classes derived from it. The operation returns nothing, or the object
  /// that a chain goes on with.
  template <class Owner, class Result, class... Params>
  static void AddInstanceMethod(DevExtMethodsAttribute tag, Result (*operation)(const Owner&, Params...)) {
    // Captures nothing, because `Method::extends` is a plain function pointer.
    const auto extends = [](const std::type_info&, const Extensible* object) {
      return dynamic_cast<const Owner*>(object) != nullptr;
    };
    Add({std::move(tag), InstanceMethodBindingFlags, extends,
         [operation](const Extensible* object, const Arguments& args) -> const Extensible* {
           // Checked again although `Find` has matched the class: in a chain, the object may by
           // now be the result of an earlier operation, of another class or null.
           const auto* owner = dynamic_cast<const Owner*>(object);
           if (!owner) throw std::invalid_argument("The extension does not fit its object");
           const auto call = [&](Params... params) { return operation(*owner, params...); };
           if constexpr (std::is_void_v<Result>) {
             Apply<Params...>(call, args);
             // In a chain this null becomes the next object, so an operation must return an object
             // for the chain to go on.
             return nullptr;
           } else {
             return Apply<Params...>(call, args);
           }
         }});
  }

  /// Extends the class Owner alone.
  template <class Owner, class... Params>
  static void AddStaticMethod(DevExtMethodsAttribute tag, void (*operation)(Params...)) {
    const auto extends = [](const std::type_info& type, const Extensible*) { return type == typeid(Owner); };
    Add({std::move(tag), StaticMethodBindingFlags, extends,
         [operation](const Extensible*, const Arguments& args) -> const Extensible* {
           Apply<Params...>(operation, args);
           return nullptr;
         }});
  }

  template <class... Args>
  static void InvokeInstanceDevExtMethods(const Extensible* obj, const std::string& baseMethodName, Args&&... args) {
    // `typeid(*obj)` gives the class of the object itself, so matches are cached per concrete
    // class. It would throw on a null pointer, hence the test.
    if (obj) InvokeDevExtMethods(typeid(*obj), obj, baseMethodName, InstanceMethodBindingFlags, {Pass(args)...});
  }

  /// Calls each operation on the result of the one before. Throws `std::bad_cast` when the last result is no T.
  template <class T, class... Args>
  static const T* InvokeInstanceDevExtMethodsLoopItself(const T* obj, const std::string& baseMethodName,
                                                        Args&&... args) {
    if (!obj) return nullptr;
    const Extensible* result =
        InvokeDevExtMethodsLoopItself(typeid(*obj), obj, baseMethodName, InstanceMethodBindingFlags, {Pass(args)...});
    // The cast goes to a reference because a failed pointer cast would give null instead of
    // throwing. A null result is passed on as null.
    return result ? &dynamic_cast<const T&>(*result) : nullptr;
  }

  template <class... Args>
  static void InvokeStaticDevExtMethods(const std::type_info& type, const std::string& baseMethodName, Args&&... args) {
    InvokeDevExtMethods(type, nullptr, baseMethodName, StaticMethodBindingFlags, {Pass(args)...});
  }

 private:
  // Holds an address and owns nothing, so it is valid only during the call that packed it.
  // `isConst` keeps what the untyped pointer and `typeid` both lose.
  struct Argument {
    const void* value;
    const std::type_info* type;
    bool isConst;
  };
  using Arguments = std::vector<Argument>;

  struct Method {
    DevExtMethodsAttribute tag;
    int bindingFlags;
    bool (*extends)(const std::type_info& type, const Extensible* object);
    std::function<const Extensible*(const Extensible*, const Arguments&)> call;
  };
  struct Registry;

  template <class T>
  static Argument Pass(T& value) {
    // The type is taken as passed: a string literal arrives as a character array and does not fit
    // a `std::string` parameter.
    return {&value, &typeid(std::remove_const_t<T>), std::is_const_v<T>};
  }

  template <class Param>
  static auto& Take(const Argument& argument) {
    using T = std::conditional_t<std::is_reference_v<Param>, std::remove_reference_t<Param>, const Param>;
    // No conversions take place. An `int` is refused for a `long` parameter, and a const `int` for
    // `int&`, while a parameter by value or by const reference accepts both const and non-const
    // arguments of its type.
    if (*argument.type != typeid(T) || (argument.isConst && !std::is_const_v<T>)) ThrowWrongArguments();
    return *static_cast<T*>(const_cast<void*>(argument.value));
  }

  template <class... Params, class Call>
  static auto Apply(const Call& call, const Arguments& args) {
    // Must come before the indexing below, which does not check its range.
    if (args.size() != sizeof...(Params)) ThrowWrongArguments();
    return [&]<size_t... Index>(std::index_sequence<Index...>) { return call(Take<Params>(args[Index])...); }
    (std::index_sequence_for<Params...>());
  }

  [[noreturn]] static void ThrowWrongArguments();
  static Registry& TheRegistry();
  static void Add(Method method);
  static const std::vector<Method>& Find(const std::type_info& type, const Extensible* obj,
                                         const std::string& baseMethodName, int bindingFlags);
  static void InvokeDevExtMethods(const std::type_info& type, const Extensible* obj, const std::string& baseMethodName,
                                  int bindingFlags, const Arguments& args);
  static const Extensible* InvokeDevExtMethodsLoopItself(const std::type_info& type, const Extensible* obj,
                                                         const std::string& baseMethodName, int bindingFlags,
                                                         const Arguments& args);
};

}  // namespace vornic
