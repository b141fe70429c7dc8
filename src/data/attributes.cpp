/*
 * Does arithmetic on blocks of stats, describes them in text and computes them from growth curves.
 * Two lists drive nearly everything: a table of all the calculated stats, and a visitor that pairs
 * each curve with the stat it fills. The operators, the schemas and the description loop over
 * these lists and don't name fields themselves. A level becomes a block through
 * `CreateCalculationAttributes`, and blocks are then added, subtracted or scaled.
 */
#include "data/attributes.h"

#include "data/localization/language_manager.h"
#include "platform/content/schema.h"
#include "platform/core/numbers.h"

namespace vornic {
namespace {

using Block = CalculatedAttributes;

// Decides two things for a stat: whether scaling rounds it up, and whether the description formats
// it as a rate.
enum class Form { Whole, Rate };

// One row of the table. The member pointer lets a loop reach the same field in any block.
struct Stat {
  const char* name;
  float Block::*value;
  const char* textKey;
  Form form;
};

// A field of `CalculatedAttributes` without a row here would be lost without an error: sums would
// keep the left side's value, scaling would reset it to 0, and it would be neither loaded nor
// described. The order of the rows is the order of the description's lines. The three reductions
// are `Whole` in spite of their names.
constexpr Stat kStats[] = {
    {"hp", &Block::hp, GameText::TITLE_ATTRIBUTE_HP, Form::Whole},
    {"pAtk", &Block::pAtk, GameText::TITLE_ATTRIBUTE_PATK, Form::Whole},
    {"pDef", &Block::pDef, GameText::TITLE_ATTRIBUTE_PDEF, Form::Whole},
    {"pDmgReductionRate", &Block::pDmgReductionRate, GameText::TITLE_ATTRIBUTE_PDMG_REDUCTION_RATE, Form::Whole},
    {"mAtk", &Block::mAtk, GameText::TITLE_ATTRIBUTE_MATK, Form::Whole},
    {"mDef", &Block::mDef, GameText::TITLE_ATTRIBUTE_MDEF, Form::Whole},
    {"mDmgReductionRate", &Block::mDmgReductionRate, GameText::TITLE_ATTRIBUTE_MDMG_REDUCTION_RATE, Form::Whole},
    {"allDmgReductionRate", &Block::allDmgReductionRate, GameText::TITLE_ATTRIBUTE_ALLDMG_REDUCTION_RATE, Form::Whole},
    {"spd", &Block::spd, GameText::TITLE_ATTRIBUTE_SPD, Form::Whole},
    {"eva", &Block::eva, GameText::TITLE_ATTRIBUTE_EVA, Form::Whole},
    {"acc", &Block::acc, GameText::TITLE_ATTRIBUTE_ACC, Form::Whole},
    {"hpRate", &Block::hpRate, GameText::TITLE_ATTRIBUTE_HP_RATE, Form::Rate},
    {"pAtkRate", &Block::pAtkRate, GameText::TITLE_ATTRIBUTE_PATK_RATE, Form::Rate},
    {"pDefRate", &Block::pDefRate, GameText::TITLE_ATTRIBUTE_PDEF_RATE, Form::Rate},
    {"mAtkRate", &Block::mAtkRate, GameText::TITLE_ATTRIBUTE_MATK_RATE, Form::Rate},
    {"mDefRate", &Block::mDefRate, GameText::TITLE_ATTRIBUTE_MDEF_RATE, Form::Rate},
    {"spdRate", &Block::spdRate, GameText::TITLE_ATTRIBUTE_SPD_RATE, Form::Rate},
    {"evaRate", &Block::evaRate, GameText::TITLE_ATTRIBUTE_EVA_RATE, Form::Rate},
    {"accRate", &Block::accRate, GameText::TITLE_ATTRIBUTE_ACC_RATE, Form::Rate},
    {"critChance", &Block::critChance, GameText::TITLE_ATTRIBUTE_CRIT_CHANCE, Form::Rate},
    {"critDamageRate", &Block::critDamageRate, GameText::TITLE_ATTRIBUTE_CRIT_DAMAGE_RATE, Form::Rate},
    {"blockChance", &Block::blockChance, GameText::TITLE_ATTRIBUTE_BLOCK_CHANCE, Form::Rate},
    {"blockDamageRate", &Block::blockDamageRate, GameText::TITLE_ATTRIBUTE_BLOCK_DAMAGE_RATE, Form::Rate},
    {"resistanceChance", &Block::resistanceChance, GameText::TITLE_ATTRIBUTE_RESISTANCE_CHANCE, Form::Rate},
    {"bloodStealRateByPAtk", &Block::bloodStealRateByPAtk, GameText::TITLE_ATTRIBUTE_BLOOD_STEAL_RATE_BY_PATK,
     Form::Rate},
    {"bloodStealRateByMAtk", &Block::bloodStealRateByMAtk, GameText::TITLE_ATTRIBUTE_BLOOD_STEAL_RATE_BY_MATK,
     Form::Rate},
    {"counterChance", &Block::counterChance, GameText::TITLE_ATTRIBUTE_COUNTER_CHANCE, Form::Rate},
    {"counterDamageRate", &Block::counterDamageRate, GameText::TITLE_ATTRIBUTE_COUNTER_DAMAGE_RATE, Form::Rate},
};

/// Visits each curve with its name and the stat that it gives.
template <class Visit>
void ForEachCurve(Visit visit) {
  // Keep each name, curve and stat in step, since a mismatched pair would still compile and fill
  // the wrong stat. `hpRate` and the seven other rates that raise a stat of the same name have no
  // curve and so no line here.
  visit("hp", &Attributes::hp, &Block::hp);
  visit("pAtk", &Attributes::pAtk, &Block::pAtk);
  visit("pDef", &Attributes::pDef, &Block::pDef);
  visit("pDmgReductionRate", &Attributes::pDmgReductionRate, &Block::pDmgReductionRate);
  visit("mAtk", &Attributes::mAtk, &Block::mAtk);
  visit("mDef", &Attributes::mDef, &Block::mDef);
  visit("mDmgReductionRate", &Attributes::mDmgReductionRate, &Block::mDmgReductionRate);
  visit("allDmgReductionRate", &Attributes::allDmgReductionRate, &Block::allDmgReductionRate);
  visit("spd", &Attributes::spd, &Block::spd);
  visit("eva", &Attributes::eva, &Block::eva);
  visit("acc", &Attributes::acc, &Block::acc);
  visit("critChance", &Attributes::critChance, &Block::critChance);
  visit("critDamageRate", &Attributes::critDamageRate, &Block::critDamageRate);
  visit("blockChance", &Attributes::blockChance, &Block::blockChance);
  visit("blockDamageRate", &Attributes::blockDamageRate, &Block::blockDamageRate);
  visit("resistanceChance", &Attributes::resistanceChance, &Block::resistanceChance);
  visit("bloodStealRateByPAtk", &Attributes::bloodStealRateByPAtk, &Block::bloodStealRateByPAtk);
  visit("bloodStealRateByMAtk", &Attributes::bloodStealRateByMAtk, &Block::bloodStealRateByMAtk);
  visit("counterChance", &Attributes::counterChance, &Block::counterChance);
  visit("counterDamageRate", &Attributes::counterDamageRate, &Block::counterDamageRate);
}

}  // namespace

void CalculatedAttributes::Describe(Schema<CalculatedAttributes>& schema) {
  for (const Stat& stat : kStats) schema.Field(stat.name, stat.value);
}

CalculatedAttributes& CalculatedAttributes::operator+=(const CalculatedAttributes& other) {
  for (const Stat& stat : kStats) this->*stat.value += other.*stat.value;
  return *this;
}

CalculatedAttributes CalculatedAttributes::operator+(const CalculatedAttributes& other) const {
  // `Clone()` makes a temporary that takes the sum, so neither operand changes.
  return Clone() += other;
}

// Nothing is clamped, so a stat that is larger in `other` comes out negative.
CalculatedAttributes CalculatedAttributes::operator-(const CalculatedAttributes& other) const {
  Block difference = *this;
  for (const Stat& stat : kStats) difference.*stat.value -= other.*stat.value;
  return difference;
}

CalculatedAttributes CalculatedAttributes::operator*(float multiplier) const {
  Block scaled;
  for (const Stat& stat : kStats) {
    const float product = this->*stat.value * multiplier;
    // With a multiplier of 0.5, an `hp` of 101 becomes 51, while a `critChance` of 0.25 becomes
    // exactly 0.125. Because of the rounding, the order of adding and scaling matters: two blocks
    // with `hp` 1 give 1 + 1 = 2 when halved first, but 1 when added first.
    scaled.*stat.value = stat.form == Form::Whole ? static_cast<float>(CeilToInt(product)) : product;
  }
  return scaled;
}

std::string CalculatedAttributes::GetDescription(const CalculatedAttributes& bonusAttributes) const {
  std::string lines;
  for (const Stat& stat : kStats) {
    const float value = this->*stat.value;
    const float bonus = bonusAttributes.*stat.value;
    // Both must be zero for the line to go. A value of 5 with a bonus of -5 is still listed, as
    // the two are tested apart and not as a sum.
    if (value == 0 && bonus == 0) continue;
    lines += LanguageManager::FormatAttribute(stat.textKey, value, bonus, stat.form == Form::Rate) + '\n';
  }
  return lines;
}

void Attributes::Describe(Schema<Attributes>& schema) {
  ForEachCurve([&](const char* name, auto curve, auto) { schema.Field(name, curve); });
}

CalculatedAttributes Attributes::CreateCalculationAttributes(int currentLevel, int maxLevel) const {
  Block block;
  // The visitor's parameters are `auto` because the curves have two types, `Int32Attribute` and
  // `SingleAttribute`; the cast brings both results to the block's float. Stats without a curve
  // keep their 0.
  ForEachCurve([&](const char*, auto curve, auto stat) {
    block.*stat = static_cast<float>((this->*curve).Calculate(currentLevel, maxLevel));
  });
  return block;
}

Attributes Attributes::CreateOverrideMaxLevelAttributes(int defaultMaxLevel, int newMaxLevel) const {
  Attributes changed = *this;
  // The new maximum level goes in as the current level, on the scale of the old maximum. Going
  // from 50 to 100 asks each curve for level 100 of 50, and that value becomes its new end. Values
  // are read from `this`, and only `maxValue` changes in the copy.
  ForEachCurve([&](const char*, auto curve, auto) {
    (changed.*curve).maxValue = (this->*curve).Calculate(newMaxLevel, defaultMaxLevel);
  });
  return changed;
}

Attributes Attributes::operator*(float multiplier) const {
  Attributes scaled;
  // Any rounding is left to the curve's own operator; the table's `Form` plays no part here.
  ForEachCurve([&](const char*, auto curve, auto) { scaled.*curve = this->*curve * multiplier; });
  return scaled;
}

}  // namespace vornic
