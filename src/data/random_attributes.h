#pragma once

#include <string>

#include "data/attributes.h"

namespace vornic {

/// The attributes that a random bonus can raise.
enum class AttributeType {
  Hp,
  PAtk,
  PDef,
  MAtk,
  MDef,
  Spd,
  Eva,
  Acc,
  CritChance,
  CritDamageRate,
  BlockChance,
  BlockDamageRate,
  ResistanceChance,
  BloodStealRateByPAtk,
  BloodStealRateByMAtk,
  PDmgReductionRate,
  MDmgReductionRate,
  AllDmgReductionRate,
  CounterChance,
  CounterDamageRate
};

/// The bounds of the bonus that each new copy of an item draws once. Whole-number bounds exclude their maximum.
struct RandomAttributes {
  /// How many attributes the bonus keeps.
  int minType = 0, maxType = 0;

  int minHp = 0, maxHp = 0;
  int minPAtk = 0, maxPAtk = 0;
  int minPDef = 0, maxPDef = 0;
  int minPDmgReductionRate = 0, maxPDmgReductionRate = 0;
  int minMAtk = 0, maxMAtk = 0;
  int minMDef = 0, maxMDef = 0;
  int minMDmgReductionRate = 0, maxMDmgReductionRate = 0;
  int minAllDmgReductionRate = 0, maxAllDmgReductionRate = 0;
  int minSpd = 0, maxSpd = 0;
  int minEva = 0, maxEva = 0;
  int minAcc = 0, maxAcc = 0;
  float minCritChance = 0, maxCritChance = 0;
  float minCritDamageRate = 0, maxCritDamageRate = 0;
  float minBlockChance = 0, maxBlockChance = 0;
  float minBlockDamageRate = 0, maxBlockDamageRate = 0;
  float minResistanceChance = 0, maxResistanceChance = 0;
  float minBloodStealRateByPAtk = 0, maxBloodStealRateByPAtk = 0;
  float minBloodStealRateByMAtk = 0, maxBloodStealRateByMAtk = 0;
  float minCounterChance = 0, maxCounterChance = 0;
  float minCounterDamageRate = 0, maxCounterDamageRate = 0;

  static void Describe(Schema<RandomAttributes>& schema);

  /// Draws a bonus from the global generator.
  CalculatedAttributes GetCalculatedAttributes() const;
  std::string ToJson() const;
};

}  // namespace vornic
