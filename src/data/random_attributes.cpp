/*
 * Draws a random bonus of stats within given bounds, and names those bounds for the schema and for
 * JSON. One table, ForEachPair, ties a name to its two bounds and to the stat that they raise; the
 * schema, the draw and the JSON text each walk it with a visitor of their own. The draw takes a
 * value for each pair, puts the results in random order and keeps the first few.
 */
#include "data/random_attributes.h"

#include <algorithm>
#include <vector>

#include "data/json_text.h"
#include "platform/content/schema.h"
#include "platform/core/random.h"

namespace vornic {
namespace {

using Block = CalculatedAttributes;
using Bounds = RandomAttributes;

/// Visits each pair of bounds with its name and the stat that it raises.
template <class Visit>
void ForEachPair(Visit visit) {
  // The bounds are int or float members, so a visitor needs auto parameters. The order of these
  // lines is also the order of the draws: moving one gives other bonuses for the same generator
  // state.
  visit("Hp", &Bounds::minHp, &Bounds::maxHp, &Block::hp);
  visit("PAtk", &Bounds::minPAtk, &Bounds::maxPAtk, &Block::pAtk);
  visit("PDef", &Bounds::minPDef, &Bounds::maxPDef, &Block::pDef);
  visit("PDmgReductionRate", &Bounds::minPDmgReductionRate, &Bounds::maxPDmgReductionRate, &Block::pDmgReductionRate);
  visit("MAtk", &Bounds::minMAtk, &Bounds::maxMAtk, &Block::mAtk);
  visit("MDef", &Bounds::minMDef, &Bounds::maxMDef, &Block::mDef);
  visit("MDmgReductionRate", &Bounds::minMDmgReductionRate, &Bounds::maxMDmgReductionRate, &Block::mDmgReductionRate);
  visit("AllDmgReductionRate", &Bounds::minAllDmgReductionRate, &Bounds::maxAllDmgReductionRate,
        &Block::allDmgReductionRate);
  visit("Spd", &Bounds::minSpd, &Bounds::maxSpd, &Block::spd);
  visit("Eva", &Bounds::minEva, &Bounds::maxEva, &Block::eva);
  visit("Acc", &Bounds::minAcc, &Bounds::maxAcc, &Block::acc);
  visit("CritChance", &Bounds::minCritChance, &Bounds::maxCritChance, &Block::critChance);
  visit("CritDamageRate", &Bounds::minCritDamageRate, &Bounds::maxCritDamageRate, &Block::critDamageRate);
  visit("BlockChance", &Bounds::minBlockChance, &Bounds::maxBlockChance, &Block::blockChance);
  visit("BlockDamageRate", &Bounds::minBlockDamageRate, &Bounds::maxBlockDamageRate, &Block::blockDamageRate);
  visit("ResistanceChance", &Bounds::minResistanceChance, &Bounds::maxResistanceChance, &Block::resistanceChance);
  visit("BloodStealRateByPAtk", &Bounds::minBloodStealRateByPAtk, &Bounds::maxBloodStealRateByPAtk,
        &Block::bloodStealRateByPAtk);
  visit("BloodStealRateByMAtk", &Bounds::minBloodStealRateByMAtk, &Bounds::maxBloodStealRateByMAtk,
        &Block::bloodStealRateByMAtk);
  visit("CounterChance", &Bounds::minCounterChance, &Bounds::maxCounterChance, &Block::counterChance);
  visit("CounterDamageRate", &Bounds::minCounterDamageRate, &Bounds::maxCounterDamageRate, &Block::counterDamageRate);
}

struct Candidate {
  float Block::*stat;
  float value;
  // Stays 0 until all the values are drawn; only then does each candidate get its key.
  float shuffleKey = 0;
};

}  // namespace

void RandomAttributes::Describe(Schema<RandomAttributes>& schema) {
  // These two limit how many stats are kept and raise none themselves, so they stand outside the
  // table.
  schema.Field("minType", &RandomAttributes::minType);
  schema.Field("maxType", &RandomAttributes::maxType);
  ForEachPair([&](const std::string& name, auto min, auto max, auto) {
    schema.Field(("min" + name).c_str(), min);
    schema.Field(("max" + name).c_str(), max);
  });
}

CalculatedAttributes RandomAttributes::GetCalculatedAttributes() const {
  std::vector<Candidate> candidates;
  ForEachPair([&](const char*, auto min, auto max, auto stat) {
    const auto value = static_cast<float>(Random::Range(this->*min, this->*max));
    // A draw of 0 raises nothing and would use up one of the kept places.
    if (value != 0) candidates.push_back({stat, value});
  });
  for (Candidate& candidate : candidates) candidate.shuffleKey = Random::Range(0.0F, 1.0F);
  // Sorting by random keys shuffles the candidates: hp, spd and eva with keys 0.7, 0.1 and 0.4
  // come out as spd, eva, hp, and a count of 2 then keeps spd and eva.
  std::ranges::stable_sort(candidates, {}, &Candidate::shuffleKey);

  Block bonus;
  // The maximum is excluded, so bounds of 1 and 3 give 1 or 2. The cap keeps the loop inside the
  // list when fewer candidates are left than the draw asks for.
  const int count = std::min(Random::Range(minType, maxType), static_cast<int>(candidates.size()));
  for (int kept = 0; kept < count; ++kept) bonus.*candidates[kept].stat = candidates[kept].value;
  return bonus;
}

std::string RandomAttributes::ToJson() const {
  JsonObject json;
  json.Add("minType", minType).Add("maxType", maxType);
  ForEachPair([&](const std::string& name, auto min, auto max, auto) {
    json.Add("min" + name, this->*min).Add("max" + name, this->*max);
  });
  return json.Add("end", 0).ToJson();
}

}  // namespace vornic
