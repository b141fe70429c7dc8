#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vornic {

/// Where a new key goes after another was removed.
enum class NewKeys { GoLast, TakeFreedPlace };

/// A map that is walked in insertion order, as `for (const auto& [key, value] : map)`. Looking up never inserts.
/// Entries may be removed during a walk; adding one invalidates references to the others. `Revision` changes with every
/// call of `Set`, `Remove` and `Clear` that changes the map, to a value that no map of its type had before, so that
/// what is worked out from a map can tell when to work again, even when another map later takes its place in memory.
template <class Key, class Mapped, NewKeys Placement = NewKeys::GoLast>
class OrderedMap {
 public:
  using Entry = std::pair<Key, Mapped>;

  template <class Map, class Yielded>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = Yielded*;
    using reference = Yielded&;

    Iterator() = default;
    Iterator(Map* owner, size_t first) : map(owner), place(first) { SkipFreed(); }
    Yielded& operator*() const { return *map->places[place]; }
    Yielded* operator->() const { return &**this; }
    Iterator& operator++() {
      ++place;
      SkipFreed();
      return *this;
    }
    Iterator operator++(int) { return std::exchange(*this, std::next(*this)); }
    bool operator==(const Iterator& other) const {
      return AtEnd() == other.AtEnd() && (AtEnd() || place == other.place);
    }

   private:
    bool AtEnd() const { return map == nullptr || place >= map->places.size(); }
    void SkipFreed() {
      while (!AtEnd() && !map->places[place]) ++place;
    }

    Map* map = nullptr;
    size_t place = 0;
  };

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
  }

  size_t size() const { return index.size(); }
  bool empty() const { return index.empty(); }
  uint64_t Revision() const { return revision; }
  auto begin() { return Iterator<OrderedMap, Entry>(this, 0); }
  auto end() { return Iterator<OrderedMap, Entry>(); }
  auto begin() const { return Iterator<const OrderedMap, const Entry>(this, 0); }
  auto end() const { return Iterator<const OrderedMap, const Entry>(); }

  bool Contains(const Key& key) const { return index.contains(key); }
  /// Null when the key is absent.
  const Mapped* Find(const Key& key) const {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &places[found->second]->second;
  }
  Mapped* Find(const Key& key) { return const_cast<Mapped*>(std::as_const(*this).Find(key)); }
  /// A copy of the key's value, or the fall-back.
  Mapped Get(const Key& key, Mapped fallback = Mapped()) const {
    const Mapped* found = Find(key);
    return found ? *found : fallback;
  }
  const Mapped& At(const Key& key) const {
    const Mapped* found = Find(key);
    if (!found) throw std::out_of_range("The key is not in the map");
    return *found;
  }

  /// A key that is already there keeps its place.
  Mapped& Set(Key key, Mapped value) {
    revision = NextRevision();
    if (Mapped* found = Find(key)) return *found = std::move(value);
    const size_t place = TakePlace();
    index.emplace(key, place);
    return places[place].emplace(std::move(key), std::move(value)).second;
  }

  bool Remove(const Key& key) {
    const auto found = index.find(key);
    if (found == index.end()) return false;
    const size_t place = found->second;
    index.erase(found);
    places[place].reset();
    revision = NextRevision();
    freed.push_back(place);
    return true;
  }

  void Clear() {
    revision = NextRevision();
    places.clear();
    index.clear();
    freed.clear();
  }

  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    for (const auto& entry : *this) keys.push_back(entry.first);
    return keys;
  }
  std::vector<Mapped> Values() const {
    std::vector<Mapped> values;
    for (const auto& entry : *this) values.push_back(entry.second);
    return values;
  }

  /// Equal entries in the same order.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    return a.Keys() == b.Keys() && a.Values() == b.Values();
  }

 private:
  size_t TakePlace() {
    if (Placement == NewKeys::TakeFreedPlace && !freed.empty()) {
      const size_t place = freed.back();
      freed.pop_back();
      return place;
    }
    if (freed.size() > index.size()) CloseGaps();
    places.emplace_back();
    return places.size() - 1;
  }

  static uint64_t NextRevision() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  void CloseGaps() {
    std::erase_if(places, [](const std::optional<Entry>& place) { return !place; });
    for (size_t place = 0; place < places.size(); ++place) index[places[place]->first] = place;
    freed.clear();
  }

  std::vector<std::optional<Entry>> places;
  std::unordered_map<Key, size_t> index;
  std::vector<size_t> freed;
  uint64_t revision = 0;
};

/// The ordered map in which a new key takes the most recently freed place.
template <class Key, class Mapped>
using PlaceReusingMap = OrderedMap<Key, Mapped, NewKeys::TakeFreedPlace>;

}  // namespace vornic
