/*
 * Describes a crafting recipe and offers its materials in two forms: summed by id through a lazily
 * built cache, and entry by entry in the JSON.
 */
#include "data/item_craft_formula.h"

#include "data/json_text.h"
#include "platform/content/schema.h"

namespace vornic {

void ItemCraftFormula::Describe(Schema<ItemCraftFormula>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("requirementType", &ItemCraftFormula::requirementType);
  schema.Field("price", &ItemCraftFormula::price);
  schema.Field("resultItem", &ItemCraftFormula::resultItem);
  schema.Field("materials", &ItemCraftFormula::materials);
}

const OrderedMap<std::string, int>& ItemCraftFormula::CacheMaterials() const {
  if (!cacheMaterials) MakeCacheMaterials();
  return *cacheMaterials;
}

// Also replaces a cache that already exists. Call it after changing materials, since
// CacheMaterials does not notice the change.
void ItemCraftFormula::MakeCacheMaterials() const { cacheMaterials = SumItemAmounts(materials); }

std::string ItemCraftFormula::ToJson() const {
  // Without a usable result or any material entry, the whole recipe becomes an empty object.
  if (!resultItem.item || resultItem.amount < 1 || materials.empty()) return "{}";
  JsonList consumed;
  for (const ItemAmount& material : materials) {
    // Unusable entries are skipped, but repeated items stay separate here, unlike in the cache.
    if (material.item && material.amount >= 1) consumed.Add(material);
  }
  return JsonObject()
      .Add("id", Id())
      .Add("requirementType", requirementType)
      .Add("price", price)
      .Add("resultItem", resultItem)
      .Add("materials", consumed)
      .ToJson();
}

}  // namespace vornic
