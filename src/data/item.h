#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/attributes.h"
#include "data/base_game_data.h"
#include "data/item_evolve.h"
#include "data/random_attributes.h"

namespace vornic {

class BaseAttackAnimationData;
class BaseSkill;
class Elemental;
class JsonObject;

/// The level cap, experience and prices that items of one grade share.
class ItemTier : public BaseGameData {
 public:
  int maxLevel = 0;
  /// The experience from each level to the next.
  Int32Attribute expTable;
  Int32Attribute sellPriceTable;
  /// Charged for each unit of material.
  Int32Attribute levelUpPriceTable;
  /// What one unit gives as level-up material.
  Int32Attribute rewardExpTable;
  int evolvePrice = 0;
  std::uint16_t sortWeight = 0;

  static void Describe(Schema<ItemTier>& schema);

  virtual std::string ToJson() const;
};

/// The definition of anything that a player can own.
class BaseItem : public BaseGameData {
 public:
  const ItemTier* itemTier = nullptr;
  int maxStack = 1;
  mutable std::string type;

  static void Describe(Schema<BaseItem>& schema);

  /// The authored `type`, which the name of the class fills when it was left empty.
  const std::string& Type() const;
  virtual int MaxStack() const { return maxStack; }
  /// Throws `MissingReference` without a tier.
  virtual std::string ToJson() const;

 protected:
  virtual const char* ClassName() const = 0;
  /// Adds the keys that follow those of every item.
  virtual void WriteJson(JsonObject&) const {}
};

/// An item that can be sold or fed to another. Characters and equipment are materials too.
class MaterialItem : public BaseItem {
 public:
  bool useFixSellPrice = false;
  int fixSellPrice = 0;
  bool useFixRewardExp = false;
  int fixRewardExp = 0;

  static void Describe(Schema<MaterialItem>& schema);

 protected:
  const char* ClassName() const override { return "MaterialItem"; }
  void WriteJson(JsonObject& json) const override;
};

/// A character or an equipment: it has attributes, levels up and evolves, and never stacks.
class BaseActorItem : public MaterialItem {
 public:
  bool useFixLevelUpPrice = false;
  int fixLevelUpPrice = 0;
  Attributes attributes;
  RandomAttributes randomAttributes;

  static void Describe(Schema<BaseActorItem>& schema);

  int MaxStack() const override { return 1; }
  virtual const SpecificItemEvolve* GetSpecificItemEvolve() const = 0;

 protected:
  void WriteJson(JsonObject& json) const override;
};

/// A character that fights for or against the player.
class CharacterItem : public BaseActorItem {
 public:
  const Elemental* elemental = nullptr;
  std::vector<const BaseAttackAnimationData*> attackAnimations;
  std::vector<const BaseSkill*> skills;
  AnyTemplate model;
  CharacterItemEvolve evolveInfo;

  static void Describe(Schema<CharacterItem>& schema);

  const SpecificItemEvolve* GetSpecificItemEvolve() const override { return &evolveInfo; }

 protected:
  const char* ClassName() const override { return "CharacterItem"; }
};

/// A model that is shown in one of the wearer's slots.
struct EquipItemModelTemplate {
  std::string slotId;
  AnyTemplate modelTemplate;

  static void Describe(Schema<EquipItemModelTemplate>& schema);
};

/// Something that a character wears.
class EquipmentItem : public BaseActorItem {
 public:
  /// Added at every level.
  CalculatedAttributes extraAttributes;
  std::vector<const BaseSkill*> skills;
  std::vector<std::string> equippablePositions;
  EquipmentItemEvolve evolveInfo;
  std::vector<EquipItemModelTemplate> equipModelTemplates;

  static void Describe(Schema<EquipmentItem>& schema);

  const SpecificItemEvolve* GetSpecificItemEvolve() const override { return &evolveInfo; }

 protected:
  const char* ClassName() const override { return "EquipmentItem"; }
  void WriteJson(JsonObject& json) const override;
};

}  // namespace vornic
