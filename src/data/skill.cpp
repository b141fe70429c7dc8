/*
 * Describes skills, their attacks and their buffs to the schema, and works out their values for a
 * given level. Values that grow are stored as a base and an increase, and the getters combine them
 * on each call without caching. Two helpers do this: one for fractional values and attribute sets,
 * one for whole turns. The records keep no level of their own, so the caller passes it every time.
 */
#include "data/skill.h"

#include "data/animation_data.h"
#include "data/random_number_utils.h"
#include "platform/content/schema.h"
#include "platform/core/numbers.h"

namespace vornic {
namespace {

// Multiplies by the level itself, not by the level minus one: a base of 0.2 with an increase of
// 0.05 gives 0.25 at level 1 and 0.35 at level 3. The result is not clamped, so a chance can pass
// 1 or drop below 0. T needs a product with a float and a sum.
template <class T>
T AtLevel(const T& base, const T& increaseEachLevel, int level) {
  return base + increaseEachLevel * static_cast<float>(level);
}

int TurnsAtLevel(int base, float increaseEachLevel, int level) {
  // The growth is cut to a whole number before it is added, so small increases show only at some
  // levels: base 2 with 0.5 stays 2 at level 1 and becomes 3 at levels 2 and 3. SaturatingAdd
  // stands in for a plain sum because int overflow is undefined.
  return SaturatingAdd(base, TruncateToInt(increaseEachLevel * static_cast<float>(level)));
}

}  // namespace

void BaseSkillBuff::Describe(Schema<BaseSkillBuff>& schema) {
  schema.Field("icon", &BaseSkillBuff::icon);
  schema.Field("type", &BaseSkillBuff::type);
  schema.Field("buffEffects", &BaseSkillBuff::buffEffects);
  schema.Field("applyChance", &BaseSkillBuff::applyChance);
  schema.Field("applyChanceIncreaseEachLevel", &BaseSkillBuff::applyChanceIncreaseEachLevel);
  schema.Field("attributes", &BaseSkillBuff::attributes);
  schema.Field("attributesIncreaseEachLevel", &BaseSkillBuff::attributesIncreaseEachLevel);
  schema.Field("pAtkHealRate", &BaseSkillBuff::pAtkHealRate);
  schema.Field("pAtkHealRateIncreaseEachLevel", &BaseSkillBuff::pAtkHealRateIncreaseEachLevel);
  schema.Field("mAtkHealRate", &BaseSkillBuff::mAtkHealRate);
  schema.Field("mAtkHealRateIncreaseEachLevel", &BaseSkillBuff::mAtkHealRateIncreaseEachLevel);
  schema.Field("clearBuffs", &BaseSkillBuff::clearBuffs);
  schema.Field("clearNerfs", &BaseSkillBuff::clearNerfs);
  schema.Field("isStun", &BaseSkillBuff::isStun);
}

float BaseSkillBuff::GetApplyChance(int level) const {
  return AtLevel(applyChance, applyChanceIncreaseEachLevel, level);
}

bool BaseSkillBuff::RandomToApply(int seed, int level) const {
  // With a chance of 0.3 growing by 0.1, level 2 gives 0.5, so a roll of 0.4 applies the buff.
  // Buffs tested with the same seed share the same roll; independent outcomes need different
  // seeds.
  return RandomNumberUtils::RandomFloat(seed, 0, 1) <= GetApplyChance(level);
}

CalculatedAttributes BaseSkillBuff::GetAttributes(int level) const {
  // The whole attribute set is scaled and added at once through the operators of
  // CalculatedAttributes.
  return AtLevel(attributes, attributesIncreaseEachLevel, level);
}

float BaseSkillBuff::GetPAtkHealRate(int level) const {
  return AtLevel(pAtkHealRate, pAtkHealRateIncreaseEachLevel, level);
}

float BaseSkillBuff::GetMAtkHealRate(int level) const {
  return AtLevel(mAtkHealRate, mAtkHealRateIncreaseEachLevel, level);
}

void SkillBuff::Describe(Schema<SkillBuff>& schema) {
  schema.Base<BaseSkillBuff>();
  schema.Field("buffScope", &SkillBuff::buffScope);
  schema.Field("applyTurns", &SkillBuff::applyTurns);
  schema.Field("applyTurnsIncreaseEachLevel", &SkillBuff::applyTurnsIncreaseEachLevel);
}

int SkillBuff::GetApplyTurns(int level) const { return TurnsAtLevel(applyTurns, applyTurnsIncreaseEachLevel, level); }

void SkillAttackDamage::Describe(Schema<SkillAttackDamage>& schema) {
  schema.Field("fixDamage", &SkillAttackDamage::fixDamage);
  schema.Field("fixDamageIncreaseEachLevel", &SkillAttackDamage::fixDamageIncreaseEachLevel);
  schema.Field("pAtkDamageRate", &SkillAttackDamage::pAtkDamageRate);
  schema.Field("pAtkDamageRateIncreaseEachLevel", &SkillAttackDamage::pAtkDamageRateIncreaseEachLevel);
  schema.Field("mAtkDamageRate", &SkillAttackDamage::mAtkDamageRate);
  schema.Field("mAtkDamageRateIncreaseEachLevel", &SkillAttackDamage::mAtkDamageRateIncreaseEachLevel);
  // The hit count has no increase beside it and is the same at every level.
  schema.Field("hitCount", &SkillAttackDamage::hitCount);
}

// The fixed part and the two rates are returned separately; combining them with attack values is
// left to the caller.
float SkillAttackDamage::GetFixDamage(int level) const { return AtLevel(fixDamage, fixDamageIncreaseEachLevel, level); }

float SkillAttackDamage::GetPAtkDamageRate(int level) const {
  return AtLevel(pAtkDamageRate, pAtkDamageRateIncreaseEachLevel, level);
}

float SkillAttackDamage::GetMAtkDamageRate(int level) const {
  return AtLevel(mAtkDamageRate, mAtkDamageRateIncreaseEachLevel, level);
}

void SkillAttack::Describe(Schema<SkillAttack>& schema) {
  schema.Field("attackScope", &SkillAttack::attackScope);
  schema.Field("attackAnimation", &SkillAttack::attackAnimation);
  schema.Field("attackDamage", &SkillAttack::attackDamage);
  schema.Field("provokingChance", &SkillAttack::provokingChance);
  schema.Field("provokingTurns", &SkillAttack::provokingTurns);
}

void BaseSkill::Describe(Schema<BaseSkill>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("isPassive", &BaseSkill::isPassive);
  schema.Field("castAnimation", &BaseSkill::castAnimation);
}

void Skill::Describe(Schema<Skill>& schema) {
  schema.Base<BaseSkill>();
  schema.Field("usageScope", &Skill::usageScope);
  schema.Field("coolDownTurns", &Skill::coolDownTurns);
  schema.Field("coolDownIncreaseEachLevel", &Skill::coolDownIncreaseEachLevel);
  schema.Field("attacks", &Skill::attacks);
  schema.Field("buffs", &Skill::buffs);
  schema.Field("reviveCharacter", &Skill::reviveCharacter);
}

std::vector<const BaseSkillBuff*> Skill::GetBuffs() const {
  std::vector<const BaseSkillBuff*> list;
  // The pointers refer to elements of this skill's own list, so they hold only while the skill
  // lives and buffs is not resized. Every buff is listed in order, with none filtered out, because
  // the battle uses the position as an index.
  for (const SkillBuff& buff : buffs) list.push_back(&buff);
  return list;
}

// A negative increase shortens the wait: 5 turns with -0.5 give 3 at level 4.
int Skill::GetCoolDownTurns(int level) const { return TurnsAtLevel(coolDownTurns, coolDownIncreaseEachLevel, level); }

}  // namespace vornic
