/*
 * Carries out a player's requests on items: levelling up, evolving, selling, equipping,
 * unequipping and crafting. The rules look up the player's records through the ledger, plan in an
 * `ItemChanges` what the request takes, and then store that plan. Where a rule can refuse, its
 * checks come before the first payment or item write, so keep that order when adding a step.
 * Levelling up and evolving end in one shared step that pays, stores and counts, while equipping
 * and unequipping share another that rewrites the wearer. The `ItemResult` gathers the changed
 * records and balances along the way.
 */
#include <algorithm>

#include "data/game_database.h"
#include "data/item.h"
#include "data/item_craft_formula.h"
#include "localserver/local_rules.h"
#include "platform/core/numbers.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;
using Helpers = OfflineAchievementHelpers;

// The product of two ints fits in 64 bits, so only the running sum has to saturate.
void AddProduct(int64_t& sum, int64_t units, int each) { sum = SaturatingAdd(sum, units * each); }

/// Pays for an improved item, stores it after its materials, and counts the step if it is a character or equipment.
ItemResult StoreImproved(Ledger& ledger, const PlayerItem& improved, int64_t price, ItemChanges materials,
                         Helpers::Counter forCharacter, Helpers::Counter forEquipment) {
  // Nothing here tests the balance, so callers must have passed `CanPay` for the same price.
  ItemResult result;
  result.updateCurrencies = {ledger.Pay(improved.playerId, Ledger::Database().softCurrency.id, price)};
  PlayerItem::CloneTo(improved, materials.updateItems.emplace_back());
  ledger.StoreItems(std::move(materials), result);

  // An item without actor data gets a type that matches neither test, so it is stored but not
  // counted.
  const std::string type = improved.ActorItemData() ? improved.ActorItemData()->Type() : "";
  if (type == "CharacterItem") ledger.CountAchievement(improved.playerId, forCharacter);
  if (type == "EquipmentItem") ledger.CountAchievement(improved.playerId, forEquipment);
  return result;
}

// Takes the record by value, so the caller's copy keeps its old wearer. One record names one
// wearer and position, so writing new ones also takes the item off whoever wore it before.
void StoreWearer(Ledger& ledger, DbPlayerItem equipment, const std::string& characterId, const std::string& position,
                 ItemResult& result) {
  equipment.equipItemId = characterId;
  equipment.equipPosition = position;
  ledger.StoreItems({.updateItems = {std::move(equipment)}}, result);
}

}  // namespace

// Price and experience both grow with the units really taken, not with those offered. With 3 units
// used, a level-up price of 100 and 50 experience per unit, the player pays 300 and the item gains
// 150.
ItemResult LocalRules::LevelUpItem(const DbPlayer& player, const std::string& itemId, const AmountMap& materials) {
  const auto stored = GetPlayerItem(player.id, itemId);
  if (!stored) return Refuse<ItemResult>(INVALID_PLAYER_ITEM_DATA);

  // An item at its level cap is fed and charged all the same.
  const PlayerItem::Ptr target = stored->ToRecord();
  ItemChanges changes;
  int64_t price = 0;
  int64_t exp = 0;
  // Passing the target's id keeps an item from being fed to itself, which would plan both its
  // removal and its update.
  for (const auto& [item, offered] : FindOffered(player.id, materials, target->id)) {
    const PlayerItem::Ptr material = item.ToRecord();
    if (!material->CanBeMaterial()) continue;
    const int used = changes.Take(item, offered);
    AddProduct(price, used, target->LevelUpPrice());
    AddProduct(exp, used, material->RewardExp());
  }
  // Until here the takings exist only in `changes`, so refusing simply drops them.
  if (!CanPay(player.id, Database().softCurrency.id, price)) return Refuse<ItemResult>(NOT_ENOUGH_SOFT_CURRENCY);

  return StoreImproved(*this, *target->CreateLevelUpItem(Granted(SaturateToInt(exp))), price, std::move(changes),
                       Helpers::UpdateCountLevelUpCharacter, Helpers::UpdateCountLevelUpEquipment);
}

ItemResult LocalRules::EvolveItem(const DbPlayer& player, const std::string& itemId, const AmountMap& materials) {
  const auto stored = GetPlayerItem(player.id, itemId);
  if (!stored) return Refuse<ItemResult>(INVALID_PLAYER_ITEM_DATA);
  const PlayerItem::Ptr target = stored->ToRecord();
  if (!target->CanEvolve()) return Refuse<ItemResult>(CANNOT_EVOLVE);
  // The plan is made first but judged last: a player short of both money and materials is told
  // about the money.
  auto changes = HaveEnoughMaterials(FindOffered(player.id, materials, target->id), target->EvolveMaterials());
  const int price = target->EvolvePrice();
  if (!CanPay(player.id, Database().softCurrency.id, price)) return Refuse<ItemResult>(NOT_ENOUGH_SOFT_CURRENCY);
  if (!changes) return Refuse<ItemResult>(NOT_ENOUGH_ITEMS);

  const PlayerItem::Ptr evolved = target->CreateEvolveItem();
  // `StoreItems` unlocks the records that it creates, while the evolved item goes in as an update.
  // That is why the unlock below is a call of its own.
  ItemResult result = StoreImproved(*this, *evolved, price, std::move(*changes), Helpers::UpdateCountEvolveCharacter,
                                    Helpers::UpdateCountEvolveEquipment);
  // The new form has been obtained, as much as an item that comes into the bag.
  HelperUnlockItem(player.id, evolved->dataId);
  return result;
}

ItemResult LocalRules::SellItems(const DbPlayer& player, const AmountMap& items) {
  ItemChanges changes;
  int64_t gain = 0;
  // Items that cannot be sold are passed over without an error, and the rest of the request goes
  // through. Selling 3 of a stack of 5 at 20 each adds 60 and leaves a stack of 2.
  for (const auto& [item, offered] : FindOffered(player.id, items)) {
    const PlayerItem::Ptr sold = item.ToRecord();
    if (sold->CanSell()) AddProduct(gain, changes.Take(item, offered), sold->SellPrice());
  }

  ItemResult result;
  result.updateCurrencies = {AddCurrency(player.id, Database().softCurrency.id, gain)};
  StoreItems(std::move(changes), result);
  return result;
}

ItemResult LocalRules::EquipItem(const DbPlayer& player, const std::string& characterId, const std::string& equipmentId,
                                 const std::string& equipPosition) {
  const auto character = GetPlayerItem(player.id, characterId);
  const auto equipment = GetPlayerItem(player.id, equipmentId);
  if (!character || !equipment) return Refuse<ItemResult>(INVALID_PLAYER_ITEM_DATA);
  const EquipmentItem* equipmentData = equipment->ToRecord()->EquipmentData();
  if (!character->ToRecord()->CharacterData() || !equipmentData) return Refuse<ItemResult>(INVALID_ITEM_DATA);
  const auto& positions = equipmentData->equippablePositions;
  if (std::find(positions.begin(), positions.end(), equipPosition) == positions.end()) {
    return Refuse<ItemResult>(INVALID_EQUIP_POSITION);
  }

  ItemResult result;
  // The slot is cleared before it is filled. If the same equipment is already in it, the record is
  // written twice, and the second write, from the copy read above, leaves it worn. In the other
  // order it would end up taken off.
  if (const auto worn = GetPlayerItemByEquipper(player.id, character->id, equipPosition))
    StoreWearer(*this, *worn, "", "", result);
  StoreWearer(*this, *equipment, character->id, equipPosition, result);
  return result;
}

ItemResult LocalRules::UnEquipItem(const DbPlayer& player, const std::string& equipmentId) {
  const auto equipment = GetPlayerItem(player.id, equipmentId);
  if (!equipment) return Refuse<ItemResult>(INVALID_PLAYER_ITEM_DATA);

  ItemResult result;
  // No test is made that the item is worn; a record that is not worn is written and answered just
  // the same.
  StoreWearer(*this, *equipment, "", "", result);
  return result;
}

ItemResult LocalRules::CraftItem(const DbPlayer& player, const std::string& itemCraftId, const AmountMap& materials) {
  const ItemCraftFormula* formula = Database().ItemCrafts.Get(itemCraftId);
  // The product must be known before anything is taken, because `GrantReward` skips an unset or
  // unknown item silently and the materials would be gone for nothing.
  if (!formula || !formula->resultItem.item || !Database().Items.Contains(formula->resultItem.Id())) {
    return Refuse<ItemResult>(INVALID_ITEM_CRAFT_FORMULA_DATA);
  }
  auto changes = HaveEnoughMaterials(FindOffered(player.id, materials), formula->CacheMaterials());
  if (const char* error = ShopShortfall(player.id, formula->requirementType, formula->price))
    return Refuse<ItemResult>(error);
  if (!changes) return Refuse<ItemResult>(NOT_ENOUGH_ITEMS);

  ItemResult result;
  // Materials go before the product comes in, because granting reads the stored stacks. If the
  // product is also a material, a plan made earlier would write back an outdated amount over the
  // new one.
  StoreItems(std::move(*changes), result);
  Pay(player.id, formula->requirementType, formula->price);
  // Both balances are answered whichever one paid, and also when the formula costs no currency.
  for (const Currency* currency : {&Database().softCurrency, &Database().hardCurrency}) {
    result.updateCurrencies.push_back(GetCurrency(player.id, currency->id).ToRecord());
  }
  GrantReward(player.id, formula->resultItem, "Result", result);
  return result;
}

}  // namespace vornic
