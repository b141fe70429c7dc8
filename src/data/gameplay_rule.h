#pragma once

#include "data/attributes.h"
#include "platform/content/assets.h"

namespace vornic {

class Elemental;
class PlayerItem;

/// The battle formulas. A game replaces them by naming an asset of a derived class.
class BaseGameplayRule : public DataAsset {
 public:
  /// The damage of one of `hitCount` hits, never below 0. Either element may be null.
  virtual float GetDamage(int seed, const Elemental* attackerElemental, const Elemental* defenderElemental,
                          const CalculatedAttributes& attackerAttributes,
                          const CalculatedAttributes& defenderAttributes, float& stealHp, float pAtkRate = 1,
                          float mAtkRate = 1, int hitCount = 1, int fixDamage = 0) const;

  // Rolls with the same seed draw the same number, so the battle gives each its own.
  virtual bool IsCrit(int seed, const CalculatedAttributes& attackerAttributes,
                      const CalculatedAttributes& defenderAttributes) const;
  virtual float GetCritDamage(int seed, const CalculatedAttributes& attackerAttributes,
                              const CalculatedAttributes& defenderAttributes, float damage) const;
  virtual bool IsBlock(int seed, const CalculatedAttributes& attackerAttributes,
                       const CalculatedAttributes& defenderAttributes) const;
  virtual float GetBlockDamage(const CalculatedAttributes& attributes, const CalculatedAttributes& defenderAttributes,
                               float damage) const;
  virtual bool IsCounter(int seed, const CalculatedAttributes& attackerAttributes,
                         const CalculatedAttributes& defenderAttributes) const;
  /// Here the attacker is the one who strikes back.
  virtual float GetCounterDamage(const CalculatedAttributes& attackerAttributes,
                                 const CalculatedAttributes& defenderAttributes, float damage) const;
  virtual bool IsHit(int seed, const CalculatedAttributes& attackerAttributes,
                     const CalculatedAttributes& defenderAttributes) const;

  virtual int GetBattlePoint(const PlayerItem& item) const;
};

}  // namespace vornic
