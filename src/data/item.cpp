/*
 * Binds the fields of tiers and items to their names in a schema, and writes the definitions as
 * JSON. Each Describe first takes in its base class, so a character's schema also covers the
 * actor, material and item fields. For items, BaseItem::ToJson writes the shared keys and then
 * calls the virtual WriteJson, where the derived classes add theirs. The JSON holds fewer fields
 * than the schema, so a new field has to be added in both places if it is to appear in both.
 */
#include "data/item.h"

#include "data/animation_data.h"
#include "data/elemental.h"
#include "data/json_text.h"
#include "data/required.h"
#include "data/skill.h"
#include "platform/content/schema.h"

namespace vornic {

void ItemTier::Describe(Schema<ItemTier>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("maxLevel", &ItemTier::maxLevel);
  schema.Field("expTable", &ItemTier::expTable);
  schema.Field("sellPriceTable", &ItemTier::sellPriceTable);
  schema.Field("levelUpPriceTable", &ItemTier::levelUpPriceTable);
  schema.Field("rewardExpTable", &ItemTier::rewardExpTable);
  schema.Field("evolvePrice", &ItemTier::evolvePrice);
  schema.Field("sortWeight", &ItemTier::sortWeight);
}

std::string ItemTier::ToJson() const {
  return JsonObject()
      .Add("id", Id())
      .Add("maxLevel", maxLevel)
      .Add("expTable", expTable)
      .Add("sellPriceTable", sellPriceTable)
      .Add("levelUpPriceTable", levelUpPriceTable)
      .Add("rewardExpTable", rewardExpTable)
      .Add("evolvePrice", evolvePrice)
      .Add("sortWeight", sortWeight)
      .ToJson();
}

void BaseItem::Describe(Schema<BaseItem>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("itemTier", &BaseItem::itemTier);
  schema.Field("maxStack", &BaseItem::maxStack);
  schema.Field("type", &BaseItem::type);
}

const std::string& BaseItem::Type() const {
  // Fills the mutable member even on a const item, so the first call may write and later ones only
  // read. ClassName is virtual, which is how a character left without a type gets "CharacterItem".
  if (type.empty()) type = ClassName();
  return type;
}

std::string BaseItem::ToJson() const {
  JsonObject json;
  // Type and MaxStack are called instead of reading the fields, so an empty type is filled in and
  // characters and equipment write 1 whatever maxStack holds.
  json.Add("id", Id())
      .Add("category", category)
      .Add("itemTier", Required(itemTier, "itemTier", Id()))
      .Add("type", Type())
      .Add("maxStack", MaxStack());
  WriteJson(json);
  return json.ToJson();
}

void MaterialItem::Describe(Schema<MaterialItem>& schema) {
  schema.Base<BaseItem>();
  schema.Field("useFixSellPrice", &MaterialItem::useFixSellPrice);
  schema.Field("fixSellPrice", &MaterialItem::fixSellPrice);
  schema.Field("useFixRewardExp", &MaterialItem::useFixRewardExp);
  schema.Field("fixRewardExp", &MaterialItem::fixRewardExp);
}

void MaterialItem::WriteJson(JsonObject& json) const {
  // The fixed amounts are added whatever their flags say, so a reader has to check the flag before
  // using the amount.
  json.Flag("useFixSellPrice", useFixSellPrice).Add("fixSellPrice", fixSellPrice);
  json.Flag("useFixRewardExp", useFixRewardExp).Add("fixRewardExp", fixRewardExp);
}

void BaseActorItem::Describe(Schema<BaseActorItem>& schema) {
  schema.Base<MaterialItem>();
  schema.Field("useFixLevelUpPrice", &BaseActorItem::useFixLevelUpPrice);
  schema.Field("fixLevelUpPrice", &BaseActorItem::fixLevelUpPrice);
  schema.Field("attributes", &BaseActorItem::attributes);
  schema.Field("randomAttributes", &BaseActorItem::randomAttributes);
}

// Replaces the material version instead of calling it, because the level-up price goes between the
// sell price and the reward experience. A key added to MaterialItem::WriteJson must be added here
// too if actors should have it.
void BaseActorItem::WriteJson(JsonObject& json) const {
  json.Flag("useFixSellPrice", useFixSellPrice).Add("fixSellPrice", fixSellPrice);
  json.Flag("useFixLevelUpPrice", useFixLevelUpPrice).Add("fixLevelUpPrice", fixLevelUpPrice);
  json.Flag("useFixRewardExp", useFixRewardExp).Add("fixRewardExp", fixRewardExp);
  // The result is dereferenced without a check, so an override of GetSpecificItemEvolve must not
  // return null. Characters and equipment both return the address of their own evolveInfo member.
  json.Add("evolveInfo", *GetSpecificItemEvolve()).Add("randomAttributes", randomAttributes);
}

// CharacterItem has no WriteJson of its own, so the element, animations, skills and model are in
// the schema but not in the JSON.
void CharacterItem::Describe(Schema<CharacterItem>& schema) {
  schema.Base<BaseActorItem>();
  schema.Field("elemental", &CharacterItem::elemental);
  schema.Field("attackAnimations", &CharacterItem::attackAnimations);
  schema.Field("skills", &CharacterItem::skills);
  schema.Field("model", &CharacterItem::model);
  schema.Field("evolveInfo", &CharacterItem::evolveInfo);
}

// A plain record without a base, described separately because equipment holds a list of them.
void EquipItemModelTemplate::Describe(Schema<EquipItemModelTemplate>& schema) {
  schema.Field("slotId", &EquipItemModelTemplate::slotId);
  schema.Field("modelTemplate", &EquipItemModelTemplate::modelTemplate);
}

void EquipmentItem::Describe(Schema<EquipmentItem>& schema) {
  schema.Base<BaseActorItem>();
  schema.Field("extraAttributes", &EquipmentItem::extraAttributes);
  schema.Field("skills", &EquipmentItem::skills);
  schema.Field("equippablePositions", &EquipmentItem::equippablePositions);
  schema.Field("evolveInfo", &EquipmentItem::evolveInfo);
  schema.Field("equipModelTemplates", &EquipmentItem::equipModelTemplates);
}

void EquipmentItem::WriteJson(JsonObject& json) const {
  // Calling the base version first keeps the price, evolution and random attribute keys, with the
  // positions after them.
  BaseActorItem::WriteJson(json);
  json.Add("equippablePositions", equippablePositions);
}

}  // namespace vornic
