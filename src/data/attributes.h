#pragma once

#include <string>

#include "data/growth_curve.h"

namespace vornic {

/// The fighting qualities of a character or an equipment at one level.
struct CalculatedAttributes {
  // These eleven count as whole numbers when they are scaled, drawn or shown, the three reductions too.
  float hp = 0;
  float pAtk = 0;
  float pDef = 0;
  float pDmgReductionRate = 0;
  float mAtk = 0;
  float mDef = 0;
  float mDmgReductionRate = 0;
  float allDmgReductionRate = 0;
  float spd = 0;
  float eva = 0;
  float acc = 0;

  // The battle raises the stat of the same name by this share.
  float hpRate = 0;
  float pAtkRate = 0;
  float pDefRate = 0;
  float mAtkRate = 0;
  float mDefRate = 0;
  float spdRate = 0;
  float evaRate = 0;
  float accRate = 0;

  float critChance = 0;
  float critDamageRate = 0;
  float blockChance = 0;
  /// Divides the blocked damage.
  float blockDamageRate = 0;
  float resistanceChance = 0;
  float bloodStealRateByPAtk = 0;
  float bloodStealRateByMAtk = 0;
  float counterChance = 0;
  float counterDamageRate = 0;

  static void Describe(Schema<CalculatedAttributes>& schema);

  CalculatedAttributes Clone() const { return *this; }
  CalculatedAttributes& operator+=(const CalculatedAttributes& other);
  CalculatedAttributes operator+(const CalculatedAttributes& other) const;
  CalculatedAttributes operator-(const CalculatedAttributes& other) const;
  /// Rounds the whole-number fields up.
  CalculatedAttributes operator*(float multiplier) const;
  bool operator==(const CalculatedAttributes&) const = default;

  /// One localized line for each field that is not zero here or in the bonus.
  std::string GetDescription(const CalculatedAttributes& bonusAttributes) const;
};

/// The authored curves of the stats that grow with the level.
struct Attributes {
  Int32Attribute hp;
  Int32Attribute pAtk;
  Int32Attribute pDef;
  SingleAttribute pDmgReductionRate;
  Int32Attribute mAtk;
  Int32Attribute mDef;
  SingleAttribute mDmgReductionRate;
  SingleAttribute allDmgReductionRate;
  Int32Attribute spd;
  Int32Attribute eva;
  Int32Attribute acc;
  SingleAttribute critChance;
  SingleAttribute critDamageRate;
  SingleAttribute blockChance;
  SingleAttribute blockDamageRate;
  SingleAttribute resistanceChance;
  SingleAttribute bloodStealRateByPAtk;
  SingleAttribute bloodStealRateByMAtk;
  SingleAttribute counterChance;
  SingleAttribute counterDamageRate;

  static void Describe(Schema<Attributes>& schema);

  Attributes Clone() const { return *this; }
  CalculatedAttributes CreateCalculationAttributes(int currentLevel, int maxLevel) const;
  /// Curves that end where these would be at the new maximum level.
  Attributes CreateOverrideMaxLevelAttributes(int defaultMaxLevel, int newMaxLevel) const;
  Attributes operator*(float multiplier) const;
  bool operator==(const Attributes&) const = default;
};

}  // namespace vornic
