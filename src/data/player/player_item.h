#pragma once

#include <cstdint>
#include <string>

#include "data/attributes.h"
#include "data/player/level_cache.h"
#include "data/player/player_formation.h"
#include "data/player/record.h"

namespace vornic {

class BaseActorItem;
class BaseItem;
class CharacterItem;
class EquipmentItem;
class ItemTier;
class MaterialItem;
class SpecificItemEvolve;

/// What is stored of an owned item.
struct IPlayerItem : PlayerOwned {
  VORNIC_PROPERTY(std::string, Id, id);
  VORNIC_PROPERTY(std::string, DataId, dataId);
  VORNIC_PROPERTY(int, Amount, amount, 1);
  VORNIC_PROPERTY(int, Exp, exp);
  /// For equipment: the id of the character that wears it, and where.
  VORNIC_PROPERTY(std::string, EquipItemId, equipItemId);
  VORNIC_PROPERTY(std::string, EquipPosition, equipPosition);
  VORNIC_PROPERTY(CalculatedAttributes, RandomedAttributes, randomedAttributes);

  static void Describe(Schema<IPlayerItem>& schema);
};

/// One owned character, piece of equipment or stack of a material, and all that follows from its definition. Without
/// a definition it is level 1 of 1, and every other value is null, zero or empty.
class PlayerItem final : public OwnedRecord<PlayerItem, IPlayerItem>, public WalkedLevel<PlayerItem> {
 public:
  /// A record that nobody owns, with a fresh id. Throws `MissingReference` without a definition.
  static Ptr CreateActorItemWithLevel(const BaseActorItem* itemData, int level);
  /// The units in all of the player's stored stacks of that item.
  static int CountItem(const std::string& playerId, const std::string& dataId);
  static int CountItem(const std::string& playerId, const BaseItem* item);

  const BaseItem* ItemData() const;
  /// Characters and equipment are materials too.
  const MaterialItem* MaterialData() const;
  const BaseActorItem* ActorItemData() const;
  const CharacterItem* CharacterData() const;
  const EquipmentItem* EquipmentData() const;
  const ItemTier* Tier() const;

  int MaxLevel() const override;
  bool IsReachMaxLevel() const { return Level() >= MaxLevel(); }

  const SpecificItemEvolve* SpecificEvolveInfo() const;
  const BaseItem* EvolveItem() const;
  int EvolvePrice() const;
  /// Amounts by item id. The reference holds until the data id changes.
  const OrderedMap<std::string, int>& EvolveMaterials() const;

  int SellPrice() const;
  /// Charged once for every unit of material.
  int LevelUpPrice() const;
  /// What one unit gives as level-up material.
  int RewardExp() const;

  /// What this character wears, by equip position, as the store has it: a record given a wearer in place counts once
  /// it is stored again, as every answer of the service is.
  OrderedMap<std::string, Ptr> EquippedItems() const;
  Ptr EquippedByItem() const;
  CalculatedAttributes EquipmentBonus() const;
  /// Without what it wears.
  CalculatedAttributes Attributes() const;
  /// With what it wears.
  int BattlePoint() const;

  /// The slots of its own player that hold this character.
  PlayerFormation::List InTeamFormations() const;
  bool IsInTeamFormation(const std::string& formationName) const;
  /// Worn, or in a formation of any player.
  bool IsInUse() const;

  bool CanLevelUp() const;
  bool CanEvolve() const { return IsReachMaxLevel() && EvolveItem() != nullptr; }
  // One whose definition is gone stays in the bag: it is worth nothing, so it is neither sold nor fed.
  bool CanSell() const { return ItemData() && !IsInUse(); }
  bool CanBeMaterial() const { return ItemData() && !IsInUse(); }
  bool CanBeEquipped() const { return EquipmentData() != nullptr; }

  // These two make a changed copy and leave this record as it is.
  Ptr CreateLevelUpItem(int increaseExp) const;
  Ptr CreateEvolveItem() const;

 private:
  friend WalkedLevel<PlayerItem>;
  const LevelProgress& CalculateLevelAndRemainExp() const;
  OrderedMap<std::string, int> MakeEvolveMaterialsMap() const;
  int AtLevel(Int32Attribute ItemTier::*table) const;

  mutable OrderedMap<std::string, int> evolveMaterials;
  mutable const SpecificItemEvolve* evolveMaterialsSource = nullptr;
  /// The definition last found, and what it was found in.
  struct FoundDefinition {
    const BaseItem* item = nullptr;
    const vornic::GameDatabase* database = nullptr;
    uint64_t itemsRevision = 0;
    std::string dataId;
  };
  mutable FoundDefinition definition;
};

using PlayerItemEvent = Event<PlayerItem::Ptr>;

}  // namespace vornic
