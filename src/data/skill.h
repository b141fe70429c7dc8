#pragma once

#include <vector>

#include "data/attributes.h"
#include "data/base_game_data.h"
#include "data/character_effect_data.h"

namespace vornic {

class BaseAttackAnimationData;
class BaseSkillCastAnimationData;

// Throughout, an increase for each level counts the first level too.

enum class BuffType { Buff, Nerf };
constexpr auto EnumNames(BuffType) { return "Buff Nerf"; }

/// Whom the player may pick as the target of a skill.
enum class SkillUsageScope { Self, Ally, Enemy, All, DeadAlly };
constexpr auto EnumNames(SkillUsageScope) { return "Self Ally Enemy All DeadAlly"; }

/// Whom one attack of a skill hits.
enum class AttackScope {
  SelectedTarget,
  SelectedAndOneRandomTargets,
  SelectedAndTwoRandomTargets,
  SelectedAndThreeRandomTargets,
  OneRandomEnemy,
  TwoRandomEnemies,
  ThreeRandomEnemies,
  FourRandomEnemies,
  AllEnemies
};
constexpr auto EnumNames(AttackScope) {
  return "SelectedTarget SelectedAndOneRandomTargets SelectedAndTwoRandomTargets SelectedAndThreeRandomTargets "
         "OneRandomEnemy TwoRandomEnemies ThreeRandomEnemies FourRandomEnemies AllEnemies";
}

/// Who receives one buff of a skill.
enum class BuffScope {
  Self,
  SelectedTarget,
  SelectedAndOneRandomTargets,
  SelectedAndTwoRandomTargets,
  SelectedAndThreeRandomTargets,
  OneRandomAlly,
  TwoRandomAllies,
  ThreeRandomAllies,
  FourRandomAllies,
  AllAllies,
  OneRandomEnemy,
  TwoRandomEnemies,
  ThreeRandomEnemies,
  FourRandomEnemies,
  AllEnemies,
  All
};
constexpr auto EnumNames(BuffScope) {
  return "Self SelectedTarget SelectedAndOneRandomTargets SelectedAndTwoRandomTargets SelectedAndThreeRandomTargets "
         "OneRandomAlly TwoRandomAllies ThreeRandomAllies FourRandomAllies AllAllies "
         "OneRandomEnemy TwoRandomEnemies ThreeRandomEnemies FourRandomEnemies AllEnemies All";
}

/// What a buff or a nerf does to the character it lies on.
class BaseSkillBuff {
 public:
  Picture icon;
  BuffType type = BuffType::Buff;
  CharacterEffectData buffEffects;
  float applyChance = 0;
  float applyChanceIncreaseEachLevel = 0;
  CalculatedAttributes attributes;
  CalculatedAttributes attributesIncreaseEachLevel;
  /// Shares of the caster's attack; a negative one harms.
  float pAtkHealRate = 0;
  float pAtkHealRateIncreaseEachLevel = 0;
  float mAtkHealRate = 0;
  float mAtkHealRateIncreaseEachLevel = 0;
  /// How many of the receiver's buffs and nerfs it removes.
  int clearBuffs = 0;
  int clearNerfs = 0;
  bool isStun = false;

  virtual ~BaseSkillBuff() = default;
  static void Describe(Schema<BaseSkillBuff>& schema);

  float GetApplyChance(int level) const;
  bool RandomToApply(int seed, int level) const;
  CalculatedAttributes GetAttributes(int level) const;
  float GetPAtkHealRate(int level) const;
  float GetMAtkHealRate(int level) const;

 protected:
  BaseSkillBuff() = default;
};

/// A buff of the turn-based battle: who receives it and for how many turns.
class SkillBuff : public BaseSkillBuff {
 public:
  BuffScope buffScope = BuffScope::Self;
  int applyTurns = 1;
  float applyTurnsIncreaseEachLevel = 0;

  static void Describe(Schema<SkillBuff>& schema);

  int GetApplyTurns(int level) const;
};

/// How hard one attack of a skill hits.
struct SkillAttackDamage {
  float fixDamage = 0;
  float fixDamageIncreaseEachLevel = 0;
  float pAtkDamageRate = 0;
  float pAtkDamageRateIncreaseEachLevel = 0;
  float mAtkDamageRate = 0;
  float mAtkDamageRateIncreaseEachLevel = 0;
  int hitCount = 0;

  static void Describe(Schema<SkillAttackDamage>& schema);

  float GetFixDamage(int level) const;
  float GetPAtkDamageRate(int level) const;
  float GetMAtkDamageRate(int level) const;
};

/// One attack of a skill.
struct SkillAttack {
  AttackScope attackScope = AttackScope::SelectedTarget;
  const BaseAttackAnimationData* attackAnimation = nullptr;
  SkillAttackDamage attackDamage;
  float provokingChance = 0;
  int provokingTurns = 0;

  static void Describe(Schema<SkillAttack>& schema);
};

/// A skill of a character or an equipment.
class BaseSkill : public BaseGameData {
 public:
  bool isPassive = false;
  const BaseSkillCastAnimationData* castAnimation = nullptr;

  static void Describe(Schema<BaseSkill>& schema);

  /// A buff's position here is the index by which the battle knows it.
  virtual std::vector<const BaseSkillBuff*> GetBuffs() const = 0;
};

/// A skill of the turn-based battle: attacks and buffs, with a cool-down in turns.
class Skill : public BaseSkill {
 public:
  SkillUsageScope usageScope = SkillUsageScope::Self;
  int coolDownTurns = 0;
  float coolDownIncreaseEachLevel = 0;
  std::vector<SkillAttack> attacks;
  std::vector<SkillBuff> buffs;
  bool reviveCharacter = false;

  static void Describe(Schema<Skill>& schema);

  std::vector<const BaseSkillBuff*> GetBuffs() const override;
  int GetCoolDownTurns(int level) const;
};

}  // namespace vornic
