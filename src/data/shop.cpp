/*
 * Describes what the shop sells, exports it as JSON and makes the random draws. Loot boxes, random
 * stores and fortune wheels each hand their list to WeightedRandomizer, which returns one entry by
 * value; the list keeps all its entries, so the same one can come up again. Records that hold a
 * single item write an empty object when that item is unset. Random store offers also have a codec
 * that joins the schema for reading with ToJson for writing.
 */
#include "data/shop.h"

#include <fmt/core.h>

#include "data/json_text.h"
#include "data/weighted_randomizer.h"
#include "platform/content/schema.h"
#include "platform/core/log.h"

namespace vornic {
namespace {

// Shared by the three store getters: it logs which text was asked for and hands back the caller's
// fallback. Each call logs again, so a screen that asks repeatedly repeats the warning.
std::string WithoutStore(const char* wanted, const char* fallback) {
  Log::Warning("Cannot get the product {}: store purchasing is not enabled", wanted);
  return fallback;
}

}  // namespace

void LootBoxPack::Describe(Schema<LootBoxPack>& schema) {
  // Bound as a property so that loaded values pass through SetOpenAmount and its limit; a plain
  // field would skip the check.
  schema.Property("openAmount", &LootBoxPack::OpenAmount, &LootBoxPack::SetOpenAmount);
  schema.Field("price", &LootBoxPack::price);
}

void LootBoxPack::SetOpenAmount(int amount) {
  // The check comes before the assignment, so a refused amount leaves the old one in place. 100 is
  // accepted and 101 throws; zero and negative amounts pass and are stored.
  if (amount > kMostOpenAmount) {
    throw ContentError(fmt::format("expected at most {} draws, found {}", kMostOpenAmount, amount));
  }
  openAmount = amount;
}

std::string LootBoxPack::ToJson() const {
  return JsonObject().Add("openAmount", openAmount).Add("price", price).ToJson();
}

void LootBoxReward::Describe(Schema<LootBoxReward>& schema) {
  schema.Field("rewardItem", &LootBoxReward::rewardItem);
  schema.Field("randomWeight", &LootBoxReward::randomWeight);
}

std::string LootBoxReward::ToJson() const {
  // Without an item there is no id or amount to report, so the weight is dropped as well.
  if (rewardItem.IsEmpty()) return "{}";
  return JsonObject().Add("id", Id()).Add("amount", Amount()).Add("randomWeight", randomWeight).ToJson();
}

void LootBox::Describe(Schema<LootBox>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("highlight", &LootBox::highlight);
  schema.Field("requirementType", &LootBox::requirementType);
  schema.Field("lootboxPacks", &LootBox::lootboxPacks);
  schema.Field("lootboxRewards", &LootBox::lootboxRewards);
  schema.Field("startLevel", &LootBox::startLevel);
  schema.Field("endLevel", &LootBox::endLevel);
}

// Makes one draw. Opening a pack of 10 takes ten calls, and openAmount is not consulted here.
LootBoxReward LootBox::RandomReward() const { return WeightedRandomizer::Draw(lootboxRewards); }

std::string LootBox::ToJson() const {
  return JsonObject()
      .Add("id", Id())
      .Add("requirementType", requirementType)
      .Add("startLevel", startLevel)
      .Add("endLevel", endLevel)
      .Add("lootboxPacks", lootboxPacks)
      .Add("lootboxRewards", lootboxRewards)
      .ToJson();
}

// The item can be reached in two ways: content sets it whole through "rewardItem", while wire data
// sets "id" and "amount" through the setters. Both end in the same rewardItem member. An id that
// the game database lacks makes SetId throw while reading.
void RandomStoreItem::Describe(Schema<RandomStoreItem>& schema) {
  schema.Field("rewardItem", &RandomStoreItem::rewardItem);
  schema.Property("id", &RandomStoreItem::Id, &RandomStoreItem::SetId);
  schema.Property("amount", &RandomStoreItem::Amount, &RandomStoreItem::SetAmount);
  schema.Field("requireCurrencyId", &RandomStoreItem::requireCurrencyId);
  schema.Field("requireCurrencyAmount", &RandomStoreItem::requireCurrencyAmount);
  schema.Field("randomWeight", &RandomStoreItem::randomWeight);
}

std::string RandomStoreItem::ToJson() const {
  if (rewardItem.IsEmpty()) return "{}";
  return JsonObject()
      .Add("id", Id())
      .Add("amount", Amount())
      .Add("requireCurrencyId", requireCurrencyId)
      .Add("requireCurrencyAmount", requireCurrencyAmount)
      .Add("randomWeight", randomWeight)
      .ToJson();
}

// Reading goes through the schema and so understands both the content form and the wire form.
void Codec<RandomStoreItem>::Read(RandomStoreItem& target, const Value& value, ReadContext& context) {
  TypeOf<RandomStoreItem>().Read(&target, value, context);
}

// Goes through ToJson so that the output carries "id" and "amount" in place of "rewardItem". A
// change to ToJson therefore changes the wire format too, and its keys must remain ones that
// Describe knows.
Value Codec<RandomStoreItem>::Write(const RandomStoreItem& source) { return Value::ParseJson(source.ToJson()); }

void RandomStore::Describe(Schema<RandomStore>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("items", &RandomStore::items);
  schema.Field("itemsAmount", &RandomStore::itemsAmount);
  schema.Field("refreshDuration", &RandomStore::refreshDuration);
  schema.Field("refreshCurrencyId", &RandomStore::refreshCurrencyId);
  schema.Field("refreshCurrencyAmount", &RandomStore::refreshCurrencyAmount);
}

// Makes a single draw and does not apply itemsAmount; a caller that fills a store draws that many
// times and may get the same offer twice.
RandomStoreItem RandomStore::RandomItem() const { return WeightedRandomizer::Draw(items); }

std::string RandomStore::ToJson() const {
  return JsonObject()
      .Add("id", Id())
      .Add("itemsAmount", itemsAmount)
      .Add("refreshDuration", refreshDuration)
      .Add("refreshCurrencyId", refreshCurrencyId)
      .Add("refreshCurrencyAmount", refreshCurrencyAmount)
      .Add("items", items)
      .ToJson();
}

// Both kinds of package take these fields in through Base, but each writes its own ToJson, so a
// new field has to be added to both exports by hand.
void BasePackage::Describe(Schema<BasePackage>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("highlight", &BasePackage::highlight);
  schema.Field("rewardSoftCurrency", &BasePackage::rewardSoftCurrency);
  schema.Field("rewardHardCurrency", &BasePackage::rewardHardCurrency);
  schema.Field("rewardItems", &BasePackage::rewardItems);
}

void IapPackage::Describe(Schema<IapPackage>& schema) {
  schema.Base<BasePackage>();
  schema.Field("productId", &IapPackage::productId);
}

std::string IapPackage::GetTitle() const { return WithoutStore("title", "Unknow"); }

std::string IapPackage::GetDescription() const { return WithoutStore("description", ""); }

std::string IapPackage::GetSellPrice() const { return WithoutStore("price", "N/A"); }

// Id() is overridden to return productId, so "id" and both store keys carry the same value.
std::string IapPackage::ToJson() const {
  return JsonObject()
      .Add("id", Id())
      .Add("rewardSoftCurrency", rewardSoftCurrency)
      .Add("rewardHardCurrency", rewardHardCurrency)
      .Add("rewardItems", rewardItems)
      .Add("googlePlayId", Id())
      .Add("appleAppstoreId", Id())
      .ToJson();
}

void InGamePackage::Describe(Schema<InGamePackage>& schema) {
  schema.Base<BasePackage>();
  schema.Field("requirementType", &InGamePackage::requirementType);
  schema.Field("price", &InGamePackage::price);
}

std::string InGamePackage::ToJson() const {
  return JsonObject()
      .Add("id", Id())
      .Add("requirementType", requirementType)
      .Add("price", price)
      .Add("rewardSoftCurrency", rewardSoftCurrency)
      .Add("rewardHardCurrency", rewardHardCurrency)
      .Add("rewardItems", rewardItems)
      .ToJson();
}

// rewardIndex is left out here and in ToJson because it follows from the sector's place in the
// list and is set again at each spin.
void FortuneWheelReward::Describe(Schema<FortuneWheelReward>& schema) {
  schema.Field("rewardItems", &FortuneWheelReward::rewardItems);
  schema.Field("rewardSoftCurrency", &FortuneWheelReward::rewardSoftCurrency);
  schema.Field("rewardHardCurrency", &FortuneWheelReward::rewardHardCurrency);
  schema.Field("randomWeight", &FortuneWheelReward::randomWeight);
}

std::string FortuneWheelReward::ToJson() const {
  return JsonObject()
      .Add("rewardSoftCurrency", rewardSoftCurrency)
      .Add("rewardHardCurrency", rewardHardCurrency)
      .Add("rewardItems", rewardItems)
      .Add("randomWeight", randomWeight)
      .ToJson();
}

void FortuneWheel::Describe(Schema<FortuneWheel>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("requirementType", &FortuneWheel::requirementType);
  schema.Field("price", &FortuneWheel::price);
  schema.Field("rewards", &FortuneWheel::rewards);
}

FortuneWheelReward FortuneWheel::RandomReward() const {
  int position = 0;
  // Numbering must come before the draw, since the returned copy takes its rewardIndex along. With
  // three sectors they become 0, 1 and 2, and drawing the last returns 2. The member is mutable,
  // so this const method still writes to the wheel's own records. An empty wheel numbers nothing,
  // and its empty record has index 0, just like a first sector.
  for (const FortuneWheelReward& sector : rewards) sector.rewardIndex = position++;
  return WeightedRandomizer::Draw(rewards);
}

// Sectors are written in list order, the same order that rewardIndex counts.
std::string FortuneWheel::ToJson() const {
  return JsonObject()
      .Add("id", Id())
      .Add("requirementType", requirementType)
      .Add("price", price)
      .Add("rewards", rewards)
      .ToJson();
}

}  // namespace vornic
