/*
 * Works out battle results from the calculated attributes of both sides, keeping no state between
 * calls. GetDamage weakens the physical and magical attack separately, joins them, then applies
 * the element, a random variation and the fixed damage before splitting the sum over the hits. The
 * checks for hit, crit, block and counter each compare one seeded draw with a chance, while the
 * matching damage methods only rescale a damage that the caller passes in. The variation range
 * comes from the global game database.
 */
#include "data/gameplay_rule.h"

#include <algorithm>

#include "data/elemental.h"
#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/player/player_item.h"
#include "data/random_number_utils.h"
#include "platform/core/numbers.h"

namespace vornic {
namespace {

/// What is left of an attack after the defence and the reductions; more than full reduction leaves less than 0.
float AfterDefence(float attack, float defence, float reductionRate) {
  // A defence of 0 leaves the attack whole and 100 halves it, so 200 becomes 100. The floor of 1
  // keeps a defence of -100 or lower from dividing by zero or turning the sign.
  const float damage = attack * (100 / std::max(defence + 100, 1.0F));
  return damage - reductionRate * damage;
}

// Gives the share of the damage to add on top. Without a database there is no range to draw from,
// so the share is 0.
float AttackVariation(int seed) {
  const GameDatabase* database = GameGlobals::GameDatabase();
  return database ? RandomNumberUtils::RandomFloat(seed, database->minAtkVaryRate, database->maxAtkVaryRate) : 0;
}

// Equality counts as success, so a chance of 1 succeeds even when the draw is exactly 1.
bool Roll(int seed, float chance) { return RandomNumberUtils::RandomFloat(seed, 0, 1) <= chance; }

}  // namespace

float BaseGameplayRule::GetDamage(int seed, const Elemental* attackerElemental, const Elemental* defenderElemental,
                                  const CalculatedAttributes& attackerAttributes,
                                  const CalculatedAttributes& defenderAttributes, float& stealHp, float pAtkRate,
                                  float mAtkRate, int hitCount, int fixDamage) const {
  const CalculatedAttributes& atk = attackerAttributes;
  const CalculatedAttributes& def = defenderAttributes;
  const float physical = AfterDefence(atk.pAtk * pAtkRate, def.pDef, def.pDmgReductionRate + def.allDmgReductionRate);
  const float magical = AfterDefence(atk.mAtk * mAtkRate, def.mDef, def.mDmgReductionRate + def.allDmgReductionRate);
  // Overwrites the caller's value. It is taken before the element, the variation, the fixed damage
  // and the split, so it covers the whole attack and not one hit.
  stealHp = atk.bloodStealRateByPAtk * physical + atk.bloodStealRateByMAtk * magical;

  // Each part is floored by itself, so that an over-reduced one cannot eat into the other: -20 and
  // 50 make 50, not 30.
  float total = std::max(physical, 0.0F) + std::max(magical, 0.0F);
  if (attackerElemental) total *= attackerElemental->CacheElementEffectiveness().Get(defenderElemental, 1);
  // The variation is rounded up before the fixed damage joins it. A total of 90 with a variation
  // of 0.125 gives 11.25, so 12, and a fixed damage of 10 makes 22; over two hits each deals (90 +
  // 22) / 2 = 56.
  const int extra = SaturatingAdd(CeilToInt(total * AttackVariation(seed)), fixDamage);
  // A hit count below 1 is treated as 1, which also avoids dividing by zero. The outer floor
  // catches a negative fixed damage that outweighs the total.
  return std::max((total + static_cast<float>(extra)) / static_cast<float>(std::max(hitCount, 1)), 0.0F);
}

bool BaseGameplayRule::IsCrit(int seed, const CalculatedAttributes& attackerAttributes,
                              const CalculatedAttributes&) const {
  return Roll(seed, attackerAttributes.critChance);
}

float BaseGameplayRule::GetCritDamage(int, const CalculatedAttributes& attackerAttributes, const CalculatedAttributes&,
                                      float damage) const {
  // The rate is the whole factor and not a bonus: 1.5 turns 40 into 60, and 0 removes the damage.
  return attackerAttributes.critDamageRate * damage;
}

bool BaseGameplayRule::IsBlock(int seed, const CalculatedAttributes&,
                               const CalculatedAttributes& defenderAttributes) const {
  return Roll(seed, defenderAttributes.blockChance);
}

float BaseGameplayRule::GetBlockDamage(const CalculatedAttributes&, const CalculatedAttributes& defenderAttributes,
                                       float damage) const {
  // The rate divides, so 2 halves the damage and a rate below 1 raises it. Zero or less leaves the
  // damage as it was.
  return defenderAttributes.blockDamageRate > 0 ? damage / defenderAttributes.blockDamageRate : damage;
}

bool BaseGameplayRule::IsCounter(int seed, const CalculatedAttributes&,
                                 const CalculatedAttributes& defenderAttributes) const {
  return Roll(seed, defenderAttributes.counterChance);
}

float BaseGameplayRule::GetCounterDamage(const CalculatedAttributes& attackerAttributes, const CalculatedAttributes&,
                                         float damage) const {
  // The roles swap between the two counter methods: IsCounter reads the chance of the side being
  // struck, and that side is then passed here as the attacker.
  return attackerAttributes.counterDamageRate * damage;
}

bool BaseGameplayRule::IsHit(int seed, const CalculatedAttributes& attackerAttributes,
                             const CalculatedAttributes& defenderAttributes) const {
  const float accuracy = attackerAttributes.acc;
  const float evasion = defenderAttributes.eva;
  // An accuracy of 50 against an evasion of 100 hits half the time, and accuracy at or above
  // evasion gives a chance of at least 1. When either is not positive the ratio is skipped and the
  // chance is 1.
  return Roll(seed, accuracy > 0 && evasion > 0 ? accuracy / evasion : 1);
}

int BaseGameplayRule::GetBattlePoint(const PlayerItem& item) const {
  const CalculatedAttributes own = item.Attributes();
  // Health weighs a twenty-fifth of the other attributes, so 1000 hp adds 40 points. The sum is
  // cut to a whole number only at the end, and crit, block and counter values do not count.
  return TruncateToInt(own.hp / 25 + own.pAtk + own.pDef + own.mAtk + own.mDef + own.spd + own.acc + own.eva);
}

}  // namespace vornic
