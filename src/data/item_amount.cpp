/*
 * Pairs an item definition with a count, and for drops also a chance, and converts the pair to and
 * from ids. SetId looks the id up in the global game database, so that must be set beforehand.
 * SumItemAmounts merges a list into one total per id.
 */
#include "data/item_amount.h"

#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/item.h"
#include "data/json_text.h"
#include "platform/content/schema.h"
#include "platform/core/numbers.h"

namespace vornic {

template <class T>
void BaseItemAmount<T>::Describe(Schema<BaseItemAmount>& schema) {
  schema.Field("item", &BaseItemAmount::item);
  schema.Field("amount", &BaseItemAmount::amount);
}

template <class T>
std::string BaseItemAmount<T>::Id() const {
  return item ? item->Id() : "";
}

template <class T>
void BaseItemAmount<T>::SetId(const std::string& id) {
  const GameDatabase* database = GameGlobals::GameDatabase();
  const BaseItem* found = database ? database->Items.Get(id) : nullptr;
  // Thrown before the assignment, so a failed lookup leaves the old item in place. A missing
  // database ends here as well.
  if (!found) throw MissingReference("The game database has no item \"" + id + '"');
  // The cast gives null for the wrong kind: an equipment id set on a CharacterItemAmount clears
  // its item, while the amount stays.
  item = dynamic_cast<const T*>(found);
}

template <class T>
std::string BaseItemAmount<T>::ToJson() const {
  return IsEmpty() ? "{}" : JsonObject().Add("id", Id()).Add("amount", amount).ToJson();
}

template <class T>
void BaseItemDrop<T>::Describe(Schema<BaseItemDrop>& schema) {
  schema.template Base<BaseItemAmount<T>>();
  schema.Field("randomRate", &BaseItemDrop::randomRate);
}

template <class T>
std::string BaseItemDrop<T>::ToJson() const {
  // Only the item and the amount decide this, so a drop with a rate of 0 is still written in full.
  // The base depends on T, hence the explicit this.
  if (this->IsEmpty()) return "{}";
  return JsonObject().Add("id", this->Id()).Add("amount", this->amount).Add("randomRate", randomRate).ToJson();
}

// The templates are defined in this file, so each kind in use must be listed here.
template class BaseItemAmount<BaseItem>;
template class BaseItemAmount<CharacterItem>;
template class BaseItemAmount<EquipmentItem>;
template class BaseItemDrop<BaseItem>;
template class BaseItemDrop<CharacterItem>;
template class BaseItemDrop<EquipmentItem>;

OrderedMap<std::string, int> SumItemAmounts(const std::vector<ItemAmount>& amounts) {
  OrderedMap<std::string, int> sums;
  for (const ItemAmount& entry : amounts) {
    const std::string id = entry.Id();
    // Entries of 2 and 3 for the same id give 5, and a sum too large for an int stops at the
    // limit. Zero or negative amounts are not filtered out.
    if (!id.empty()) sums.Set(id, SaturatingAdd(sums.Get(id), entry.amount));
  }
  return sums;
}

}  // namespace vornic
