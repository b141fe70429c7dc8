#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/ordered_map.h"
#include "platform/core/reset.h"

/// Declares a stored value: the public field with its default, its getter and its setter.
#define VORNIC_PROPERTY(Type, Name, field, ...)                \
  Type field{__VA_ARGS__};                                     \
  ::vornic::PropertyValue<Type> Name() const { return field; } \
  void Set##Name(Type value) { field = std::move(value); }     \
  static_assert(true)

namespace vornic {

class BaseGameplayRule;
class GameDatabase;
template <class... Args>
class Event;
template <class T>
class Schema;

template <class T>
using PropertyValue = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

/// The way from a record to the shared game data. Both are null before start-up.
class BasePlayerData {
 public:
  static const vornic::GameDatabase* GameDatabase();
  static const BaseGameplayRule* GameplayRule();

 protected:
  BasePlayerData() = default;
};

/// The copying of every kind of record. A kind's `Interface` is the plain struct of the values that it stores and
/// sends; storage rows derive from it too, and whatever a record or a row adds to it is never copied.
template <class Self, class Interface>
class Record : public Interface, public BasePlayerData {
 public:
  using Ptr = std::shared_ptr<Self>;
  using List = std::vector<Ptr>;
  using Fields = Interface;

  template <std::derived_from<Interface> From, std::derived_from<Interface> To>
  static To& CloneTo(const From& from, To& to) {
    static_cast<Interface&>(to) = from;
    // A row may store the id that a record only derives.
    if constexpr (requires { to.SetId(from.Id()); }) to.SetId(from.Id());
    return to;
  }

  /// A new shared record with the values of a record or a row.
  template <std::derived_from<Interface> From>
  static Ptr CloneFrom(const From& from) {
    auto record = std::make_shared<Self>();
    CloneTo(from, *record);
    return record;
  }

  Ptr Clone() const { return CloneFrom(*this); }
};

/// A kind of record of which the game keeps one store, keyed by the id that a record had when it was put in.
template <class Self, class Interface>
class StoredRecord : public Record<Self, Interface> {
 public:
  using Store = PlaceReusingMap<std::string, std::shared_ptr<Self>>;

  static Store& DataMap() {
    static Store store;
    static const OnReset emptyStore(&ClearData);
    return store;
  }

  /// Ignores a missing record and one without an id.
  static void SetData(std::shared_ptr<Self> data) {
    std::string key = data ? data->Id() : "";
    if (!key.empty()) DataMap().Set(std::move(key), std::move(data));
  }
  static void SetDataRange(const std::vector<std::shared_ptr<Self>>& list) {
    for (const auto& data : list) SetData(data);
  }
  static bool RemoveData(const std::string& id) { return DataMap().Remove(id); }
  static void RemoveDataRange(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) RemoveData(id);
  }
  static void ClearData() { DataMap().Clear(); }

  /// The stored records that pass the test, in the store's order.
  template <class Test>
  static std::vector<std::shared_ptr<Self>> FindAll(Test passes) {
    std::vector<std::shared_ptr<Self>> found;
    for (const auto& [key, data] : DataMap()) {
      if (passes(*data)) found.push_back(data);
    }
    return found;
  }
};

/// A stored kind whose records belong to a player or a clan. Operations without an owner act for the current one.
template <class Self, class Interface>
class OwnedRecord : public StoredRecord<Self, Interface> {
 public:
  using StoredRecord<Self, Interface>::RemoveDataRange;

  static void RemoveDataRange(const std::string& ownerId) {
    std::vector<std::string> keys;
    for (const auto& [key, data] : Self::DataMap()) {
      if (data->OwnerId() == ownerId) keys.push_back(key);
    }
    RemoveDataRange(keys);
  }
  static void RemoveDataRange() { RemoveDataRange(Interface::CurrentOwnerId()); }
};

/// An owned kind whose id is made of the owner's id and further parts, so that it can be looked up by those.
template <class Self, class Interface, class... Parts>
class KeyedRecord : public OwnedRecord<Self, Interface> {
 public:
  /// Null when there is none.
  static std::shared_ptr<Self> TryGetData(const std::string& ownerId, const Parts&... parts) {
    return Self::DataMap().Get(Interface::GetId(ownerId, parts...));
  }
  static std::shared_ptr<Self> TryGetData(const Parts&... parts) {
    return TryGetData(Interface::CurrentOwnerId(), parts...);
  }
};

/// An owned kind with at most one record for each owner and game-data id.
template <class Self, class Interface>
using EntryRecord = KeyedRecord<Self, Interface, std::string>;

/// What every record that belongs to a player stores.
struct PlayerOwned {
  VORNIC_PROPERTY(std::string, PlayerId, playerId);

  static const std::string& CurrentOwnerId();
  const std::string& OwnerId() const { return playerId; }
};

/// The base of the interfaces whose id is joined from their other values.
struct DerivedId {
  static std::string GetId(const std::string& ownerId, const std::string& part) { return ownerId + "_" + part; }
  /// Does nothing: the id follows the values it is made of.
  void SetId(const std::string&) {}
};

/// What a player has of one game-data entry.
struct PlayerEntry : PlayerOwned, DerivedId {
  VORNIC_PROPERTY(std::string, DataId, dataId);

  static void Describe(Schema<PlayerEntry>& schema);
  std::string Id() const { return GetId(playerId, dataId); }
};

/// What a clan has of one game-data entry.
struct ClanEntry : DerivedId {
  VORNIC_PROPERTY(std::string, ClanId, clanId);
  VORNIC_PROPERTY(std::string, DataId, dataId);

  static void Describe(Schema<ClanEntry>& schema);
  /// The clan id in the current player's record; empty without a player.
  static std::string CurrentOwnerId();
  const std::string& OwnerId() const { return clanId; }
  std::string Id() const { return GetId(clanId, dataId); }
};

}  // namespace vornic
