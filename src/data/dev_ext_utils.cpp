/*
 * Keeps the registered extension operations and runs those that match a class, a base method name
 * and a kind of method. `Add` fills one list; both invoking methods ask `Find` for the matches,
 * which are worked out once and then served from a cache of copies.
 */
#include "data/dev_ext_utils.h"

#include <map>
#include <typeindex>

#include "platform/core/log.h"
#include "platform/core/reset.h"

namespace vornic {

struct DevExtUtils::Registry {
  std::vector<Method> methods;
  /// The binding flags are no part of the key: the list that was found first serves every later call.
  std::map<std::pair<std::type_index, std::string>, std::vector<Method>> cacheDevExtMethods;
};

DevExtUtils::Registry& DevExtUtils::TheRegistry() {
  static Registry registry;
  // List and cache go together: a cache that outlived the list would still run its copies of the
  // operations.
  static const OnReset forgetExtensions([] { registry = {}; });
  return registry;
}

void DevExtUtils::ThrowWrongArguments() { throw std::invalid_argument("The extension takes other arguments"); }

void DevExtUtils::Add(Method method) { TheRegistry().methods.push_back(std::move(method)); }

const std::vector<DevExtUtils::Method>& DevExtUtils::Find(const std::type_info& type, const Extensible* obj,
                                                          const std::string& baseMethodName, int bindingFlags) {
  Registry& registry = TheRegistry();
  // The entry is made even when nothing matches, so a class without extensions is scanned only
  // once too.
  const auto [entry, isNew] = registry.cacheDevExtMethods.try_emplace({type, baseMethodName});
  if (!isNew) return entry->second;
  for (const Method& method : registry.methods) {
    if (method.bindingFlags == bindingFlags && method.tag.BaseMethodName() == baseMethodName &&
        method.extends(type, obj)) {
      entry->second.push_back(method);
    }
  }
  // The reference survives further lookups made by a running operation, as `std::map` does not
  // move its entries.
  return entry->second;
}

void DevExtUtils::InvokeDevExtMethods(const std::type_info& type, const Extensible* obj,
                                      const std::string& baseMethodName, int bindingFlags, const Arguments& args) {
  RunGuarded([&] {
    for (const Method& method : Find(type, obj, baseMethodName, bindingFlags)) method.call(obj, args);
  });
}

const Extensible* DevExtUtils::InvokeDevExtMethodsLoopItself(const std::type_info& type, const Extensible* obj,
                                                             const std::string& baseMethodName, int bindingFlags,
                                                             const Arguments& args) {
  RunGuarded([&] {
    // When an operation throws, the assignment does not happen and `obj` keeps the last result
    // reached.
    for (const Method& method : Find(type, obj, baseMethodName, bindingFlags)) obj = method.call(obj, args);
  });
  return obj;
}

}  // namespace vornic
