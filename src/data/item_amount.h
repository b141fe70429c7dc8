#pragma once

#include <string>
#include <vector>

#include "platform/core/ordered_map.h"

namespace vornic {

class BaseItem;
class CharacterItem;
class EquipmentItem;
template <class T>
class Schema;

/// So many of an item of kind T.
template <class T>
class BaseItemAmount {
 public:
  const T* item = nullptr;
  int amount = 0;

  BaseItemAmount() = default;
  BaseItemAmount(const T* definition, int count) : item(definition), amount(count) {}
  virtual ~BaseItemAmount() = default;
  static void Describe(Schema<BaseItemAmount>& schema);
  bool operator==(const BaseItemAmount&) const = default;

  /// Empty without an item.
  std::string Id() const;
  /// An item of another kind leaves this without one. Throws `MissingReference` when the game database lacks the id.
  void SetId(const std::string& id);
  /// Whether it names no item, or none of it.
  bool IsEmpty() const { return Id().empty() || amount <= 0; }
  virtual std::string ToJson() const;
};

/// An amount that is given only with some chance.
template <class T>
class BaseItemDrop : public BaseItemAmount<T> {
 public:
  /// From 0 to 1.
  float randomRate = 0;

  BaseItemDrop() = default;
  BaseItemDrop(const T* definition, int count, float rate) : BaseItemAmount<T>(definition, count), randomRate(rate) {}
  static void Describe(Schema<BaseItemDrop>& schema);
  bool operator==(const BaseItemDrop&) const = default;

  std::string ToJson() const override;
};

using ItemAmount = BaseItemAmount<BaseItem>;
using CharacterItemAmount = BaseItemAmount<CharacterItem>;
using EquipmentItemAmount = BaseItemAmount<EquipmentItem>;
using ItemDrop = BaseItemDrop<BaseItem>;
using CharacterItemDrop = BaseItemDrop<CharacterItem>;
using EquipmentItemDrop = BaseItemDrop<EquipmentItem>;

/// The amounts summed by item id, leaving out the entries without an item.
OrderedMap<std::string, int> SumItemAmounts(const std::vector<ItemAmount>& amounts);

}  // namespace vornic
