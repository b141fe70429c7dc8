/*
 * Describes evolutions and the records used to author them. SpecificItemEvolve holds the materials
 * and writes the JSON, asking the virtual GetEvolveItem for the target, so characters and
 * equipment share one ToJson.
 */
#include "data/item_evolve.h"

#include "data/item.h"
#include "data/json_text.h"
#include "platform/content/schema.h"

namespace vornic {

void SpecificItemEvolve::Describe(Schema<SpecificItemEvolve>& schema) {
  schema.Field("requiredMaterials", &SpecificItemEvolve::requiredMaterials);
}

std::string SpecificItemEvolve::ToJson() const {
  const BaseItem* evolved = GetEvolveItem();
  // An item that cannot evolve still gets an evolveItem key, with an empty id.
  return JsonObject()
      .Add("requiredMaterials", requiredMaterials)
      .Add("evolveItem", evolved ? evolved->Id() : "")
      .ToJson();
}

template <class T>
void SpecificItemEvolveOf<T>::Describe(Schema<SpecificItemEvolveOf>& schema) {
  schema.template Base<SpecificItemEvolve>();
  schema.Field("evolveItem", &SpecificItemEvolveOf::evolveItem);
}

template <class T>
const BaseItem* SpecificItemEvolveOf<T>::GetEvolveItem() const {
  // Converting to the base pointer needs the full item classes, which the header only declares;
  // item.h is included here for that.
  return evolveItem;
}

// Another kind of item needs its own line here, and must derive from BaseItem.
template class SpecificItemEvolveOf<CharacterItem>;
template class SpecificItemEvolveOf<EquipmentItem>;

// In a new record the four rates start at 1, which changes nothing as a factor, and the price
// starts at 0.
void GenericItemEvolve::Describe(Schema<GenericItemEvolve>& schema) {
  schema.Field("price", &GenericItemEvolve::price);
  schema.Field("expRate", &GenericItemEvolve::expRate);
  schema.Field("sellPriceRate", &GenericItemEvolve::sellPriceRate);
  schema.Field("levelUpPriceRate", &GenericItemEvolve::levelUpPriceRate);
  schema.Field("rewardExpRate", &GenericItemEvolve::rewardExpRate);
}

// Here attributesRate starts at 0, unlike the rates of GenericItemEvolve, so a new record does not
// start with a neutral factor.
void CreateEvolveItemData::Describe(Schema<CreateEvolveItemData>& schema) {
  schema.Field("title", &CreateEvolveItemData::title);
  schema.Field("description", &CreateEvolveItemData::description);
  schema.Field("icon", &CreateEvolveItemData::icon);
  schema.Field("icon2", &CreateEvolveItemData::icon2);
  schema.Field("itemTier", &CreateEvolveItemData::itemTier);
  schema.Field("attributesRate", &CreateEvolveItemData::attributesRate);
}

}  // namespace vornic
