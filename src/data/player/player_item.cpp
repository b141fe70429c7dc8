/*
 * Works out what an owned item is worth and can do from its few stored fields and its definition
 * in the game data. Most answers start at `ItemData`, which finds the definition by data id and
 * keeps it; a cast or the tier then narrows it, and the level, walked from the experience, picks
 * values from the tier's tables. Who wears what is stored on the worn item alone, so the wearer's
 * side is answered through an index over the whole store. Several const methods fill caches, each
 * with its own check for when it is out of date.
 */
#include "data/player/player_item.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "data/gameplay_rule.h"
#include "data/item.h"
#include "data/player/definitions.h"
#include "platform/core/guid.h"
#include "platform/core/numbers.h"
#include "platform/core/object.h"
#include "platform/core/reset.h"

namespace vornic {

PlayerItem::Ptr PlayerItem::CreateActorItemWithLevel(const BaseActorItem* itemData, int level) {
  if (!itemData) throw MissingReference("The character or equipment to create has not been set");

  auto item = std::make_shared<PlayerItem>();
  item->id = NewGuid();
  item->dataId = itemData->Id();
  // The level is not stored, only the experience that leads to it. Without a tier there is no
  // table, so the experience keeps its default.
  if (const ItemTier* tier = itemData->itemTier) item->exp = ExpToReach(level, tier->expTable, tier->maxLevel);
  return item;
}

int PlayerItem::CountItem(const std::string& playerId, const std::string& dataId) {
  int count = 0;
  for (const auto& [key, item] : DataMap()) {
    // Stacks of 30 and 12 give 42. The sum stops at the largest int and does not overflow.
    if (item->playerId == playerId && item->dataId == dataId) count = SaturatingAdd(count, item->amount);
  }
  return count;
}

int PlayerItem::CountItem(const std::string& playerId, const BaseItem* item) {
  return item ? CountItem(playerId, item->Id()) : 0;
}

const BaseItem* PlayerItem::ItemData() const {
  // Nearly every value starts here, many times a frame in a battle, so the look-up is kept until the data changes.
  const vornic::GameDatabase* database = GameDatabase();
  const uint64_t itemsRevision = database ? database->Items.Revision() : 0;
  // Any of three changes makes the kept pointer useless: another database, a changed item table,
  // or a new data id written to this record in place. A failed search is kept as well, so an
  // unknown id is not looked up at every call.
  if (definition.database != database || definition.itemsRevision != itemsRevision || definition.dataId != dataId) {
    definition = {FindDefinition(&GameDatabase::Items, dataId), database, itemsRevision, dataId};
  }
  return definition.item;
}
// Casting null gives null, so these four need no check of their own for a missing definition.
const MaterialItem* PlayerItem::MaterialData() const { return dynamic_cast<const MaterialItem*>(ItemData()); }
const BaseActorItem* PlayerItem::ActorItemData() const { return dynamic_cast<const BaseActorItem*>(ItemData()); }
const CharacterItem* PlayerItem::CharacterData() const { return dynamic_cast<const CharacterItem*>(ItemData()); }
const EquipmentItem* PlayerItem::EquipmentData() const { return dynamic_cast<const EquipmentItem*>(ItemData()); }

const ItemTier* PlayerItem::Tier() const {
  const BaseItem* item = ItemData();
  return item ? item->itemTier : nullptr;
}

int PlayerItem::MaxLevel() const {
  const ItemTier* tier = Tier();
  return tier ? tier->maxLevel : 1;
}

const LevelProgress& PlayerItem::CalculateLevelAndRemainExp() const {
  const ItemTier* tier = Tier();
  // Without a tier this still goes through the cache, because the returned reference needs an
  // object that outlives the call. The cap of 1 agrees with `MaxLevel`, so such an item counts as
  // fully levelled.
  return tier ? levelCache.Walk(exp, &tier->expTable, tier->maxLevel) : levelCache.Walk(exp, nullptr, 1);
}

int PlayerItem::AtLevel(Int32Attribute ItemTier::*table) const {
  const ItemTier* tier = Tier();
  return tier ? (tier->*table).Calculate(Level(), tier->maxLevel) : 0;
}

const SpecificItemEvolve* PlayerItem::SpecificEvolveInfo() const {
  const BaseActorItem* actor = ActorItemData();
  return actor ? actor->GetSpecificItemEvolve() : nullptr;
}

const BaseItem* PlayerItem::EvolveItem() const {
  const SpecificItemEvolve* evolve = SpecificEvolveInfo();
  return evolve ? evolve->GetEvolveItem() : nullptr;
}

int PlayerItem::EvolvePrice() const {
  const ItemTier* tier = Tier();
  return tier ? tier->evolvePrice : 0;
}

const OrderedMap<std::string, int>& PlayerItem::EvolveMaterials() const {
  // A new record has no source and an empty map, which already is the right answer for an item
  // that cannot evolve. The source is noted only after the map is made, so if making it throws,
  // the next call tries again.
  if (const SpecificItemEvolve* evolve = SpecificEvolveInfo(); evolve != evolveMaterialsSource) {
    evolveMaterials = MakeEvolveMaterialsMap();
    evolveMaterialsSource = evolve;
  }
  return evolveMaterials;
}

OrderedMap<std::string, int> PlayerItem::MakeEvolveMaterialsMap() const {
  OrderedMap<std::string, int> materials;
  // Having a target also proves that `SpecificEvolveInfo` is not null, which the loop relies on.
  if (!EvolveItem()) return materials;

  for (const ItemAmount& required : SpecificEvolveInfo()->requiredMaterials) {
    const std::string itemId = required.item ? required.item->Id() : "";
    // A material listed twice, with 3 and 2, becomes one entry of 5. Entries without an item are
    // left out.
    if (!itemId.empty()) materials.Set(itemId, SaturatingAdd(materials.Get(itemId), required.amount));
  }
  return materials;
}

int PlayerItem::SellPrice() const {
  const MaterialItem* material = MaterialData();
  if (!material) return 0;
  return material->useFixSellPrice ? material->fixSellPrice : AtLevel(&ItemTier::sellPriceTable);
}

// Asks for an actor item and not just a material, so a plain material costs 0 here although it can
// have a sell price and reward experience.
int PlayerItem::LevelUpPrice() const {
  const BaseActorItem* actor = ActorItemData();
  if (!actor) return 0;
  return actor->useFixLevelUpPrice ? actor->fixLevelUpPrice : AtLevel(&ItemTier::levelUpPriceTable);
}

int PlayerItem::RewardExp() const {
  const MaterialItem* material = MaterialData();
  if (!material) return 0;
  return material->useFixRewardExp ? material->fixRewardExp : AtLevel(&ItemTier::rewardExpTable);
}

namespace {

/// The stored records that are worn, by wearer, each list in the store's order. It is made again from the store after
/// any record was stored or removed, so a battle that asks every frame walks the bag only once.
class WearerIndex {
 public:
  const PlayerItem::List& WornBy(const std::string& wearerId) {
    const PlayerItem::Store& store = PlayerItem::DataMap();
    // `built` is needed beside the revision, which starts at 0 here and could equal the store's
    // before anything was indexed.
    if (!built || store.Revision() != revision) Build(store);
    const auto found = byWearer.find(wearerId);
    // The list belongs to the index and is emptied at the next build, so finish with it before
    // storing or removing records.
    return found == byWearer.end() ? nothing : found->second;
  }

  void Forget() {
    byWearer.clear();
    built = false;
  }

 private:
  void Build(const PlayerItem::Store& store) {
    byWearer.clear();
    for (const auto& [key, item] : store) {
      if (!item->equipItemId.empty()) byWearer[item->equipItemId].push_back(item);
    }
    revision = store.Revision();
    built = true;
  }

  std::unordered_map<std::string, PlayerItem::List> byWearer;
  const PlayerItem::List nothing;
  uint64_t revision = 0;
  bool built = false;
};

WearerIndex& Wearers() {
  static WearerIndex index;
  // Registered after the index is made, on first use. Until then there is nothing to forget.
  static const OnReset forget([] { index.Forget(); });
  return index;
}

}  // namespace

OrderedMap<std::string, PlayerItem::Ptr> PlayerItem::EquippedItems() const {
  OrderedMap<std::string, Ptr> worn;
  // Arena opponents have no id, and neither has the wearer of anything that is not worn.
  if (id.empty() || !CharacterData()) return worn;

  // A record taken off in place, without being stored again, no longer counts.
  for (const Ptr& item : Wearers().WornBy(id)) {
    // The index may still list an item whose wearer was changed in place, so the item's own field
    // decides.
    if (item->equipItemId == id) worn.Set(item->equipPosition, item);
  }
  return worn;
}

PlayerItem::Ptr PlayerItem::EquippedByItem() const {
  // Null also when the wearer's id is no longer in the store; `IsInUse` then does not count the
  // piece as worn.
  return !equipItemId.empty() && EquipmentData() ? DataMap().Get(equipItemId) : nullptr;
}

CalculatedAttributes PlayerItem::EquipmentBonus() const {
  CalculatedAttributes bonus;
  for (const auto& [position, item] : EquippedItems()) bonus = bonus + item->Attributes();
  return bonus;
}

CalculatedAttributes PlayerItem::Attributes() const {
  const BaseActorItem* actor = ActorItemData();
  if (!actor) return {};

  const EquipmentItem* equipment = EquipmentData();
  // The database cannot be null here, because the actor's definition was just found in it.
  // Equipment adds its own extra attributes, other actor items the base that characters share.
  const CalculatedAttributes& flat = equipment ? equipment->extraAttributes : GameDatabase()->characterBaseAttributes;
  return actor->attributes.CreateCalculationAttributes(Level(), MaxLevel()) + flat + randomedAttributes;
}

int PlayerItem::BattlePoint() const {
  const BaseGameplayRule* rule = GameplayRule();
  if (!rule || !ActorItemData()) return 0;

  int points = rule->GetBattlePoint(*this);
  // A character of 500 with pieces of 120 and 80 comes to 700.
  for (const auto& [position, item] : EquippedItems()) points = SaturatingAdd(points, rule->GetBattlePoint(*item));
  return points;
}

PlayerFormation::List PlayerItem::InTeamFormations() const {
  // A character without an id would otherwise match slots whose item id is empty.
  if (id.empty() || !CharacterData()) return {};
  return PlayerFormation::FindAll(
      [this](const PlayerFormation& slot) { return slot.playerId == playerId && slot.itemId == id; });
}

bool PlayerItem::IsInTeamFormation(const std::string& formationName) const {
  return std::ranges::any_of(InTeamFormations(), [&](const auto& slot) { return slot->dataId == formationName; });
}

bool PlayerItem::IsInUse() const { return PlayerFormation::ContainsDataWithItemId(id) || EquippedByItem() != nullptr; }

bool PlayerItem::CanLevelUp() const { return !IsReachMaxLevel() && ActorItemData() != nullptr; }

PlayerItem::Ptr PlayerItem::CreateLevelUpItem(int increaseExp) const {
  Ptr raised = Clone();
  // Experience past the last level is not cut off here. The level cache compares the experience,
  // so the copy's level is walked anew.
  raised->exp = SaturatingAdd(exp, increaseExp);
  return raised;
}

PlayerItem::Ptr PlayerItem::CreateEvolveItem() const {
  Ptr evolved = Clone();
  // Does not ask `CanEvolve`, so check that first: without a next form the data id stays, yet the
  // experience may still be reset below.
  if (const BaseItem* form = EvolveItem()) evolved->dataId = form->Id();
  if (GameDatabase() && GameDatabase()->resetItemLevelAfterEvolve) evolved->exp = 0;
  return evolved;
}

}  // namespace vornic
