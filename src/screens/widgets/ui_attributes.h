#pragma once

#include <string>

#include "data/attributes.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_data_item.h"

/// The attributes that cards show, in the order of `UIItem::DisplayStats`: the names of the text and the container, the
/// field, the title's key and whether it is a percentage. The damage reductions are meant to be plain numbers.
#define VORNIC_SHOWN_ATTRIBUTES(ROW)                                                               \
  ROW(Hp, Hp, hp, HP, false)                                                                       \
  ROW(PAtk, PAtk, pAtk, PATK, false)                                                               \
  ROW(PDef, PDef, pDef, PDEF, false)                                                               \
  ROW(MAtk, MAtk, mAtk, MATK, false)                                                               \
  ROW(MDef, MDef, mDef, MDEF, false)                                                               \
  ROW(Spd, Spd, spd, SPD, false)                                                                   \
  ROW(Eva, Eva, eva, EVA, false)                                                                   \
  ROW(Acc, Acc, acc, ACC, false)                                                                   \
  ROW(HpRate, HpRate, hpRate, HP_RATE, true)                                                       \
  ROW(PAtkRate, PAtkRate, pAtkRate, PATK_RATE, true)                                               \
  ROW(PDefRate, PDefRate, pDefRate, PDEF_RATE, true)                                               \
  ROW(MAtkRate, MAtkRate, mAtkRate, MATK_RATE, true)                                               \
  ROW(MDefRate, MDefRate, mDefRate, MDEF_RATE, true)                                               \
  ROW(SpdRate, SpdRate, spdRate, SPD_RATE, true)                                                   \
  ROW(EvaRate, EvaRate, evaRate, EVA_RATE, true)                                                   \
  ROW(AccRate, AccRate, accRate, ACC_RATE, true)                                                   \
  ROW(CritChance, CritChance, critChance, CRIT_CHANCE, true)                                       \
  ROW(CritDamageRate, CritDamageRate, critDamageRate, CRIT_DAMAGE_RATE, true)                      \
  ROW(BlockChance, BlockChance, blockChance, BLOCK_CHANCE, true)                                   \
  ROW(BlockDamageRate, BlockDamageRate, blockDamageRate, BLOCK_DAMAGE_RATE, true)                  \
  ROW(ResistanceChance, Resistance, resistanceChance, RESISTANCE_CHANCE, true)                     \
  ROW(PDmgReductionRate, PDmgReductionRate, pDmgReductionRate, PDMG_REDUCTION_RATE, false)         \
  ROW(MDmgReductionRate, MDmgReductionRate, mDmgReductionRate, MDMG_REDUCTION_RATE, false)         \
  ROW(AllDmgReductionRate, AllDmgReductionRate, allDmgReductionRate, ALLDMG_REDUCTION_RATE, false) \
  ROW(CounterChance, CounterChance, counterChance, COUNTER_CHANCE, true)                           \
  ROW(CounterDamageRate, CounterDamageRate, counterDamageRate, COUNTER_DAMAGE_RATE, true)

namespace vornic {

/// The attribute table: a text for each attribute, and a container that can hide with it.
class UIAttributes : public UIDataItemOf<CalculatedAttributes> {
 public:
#define VORNIC_DECLARE_WIDGETS(Name, Container, ...) \
  Handle<Node> container##Container;                 \
  Handle<Text> text##Name;
  VORNIC_SHOWN_ATTRIBUTES(VORNIC_DECLARE_WIDGETS)
#undef VORNIC_DECLARE_WIDGETS
  bool useFormatForInfo = false;
  bool hideInfoIfEmpty = false;

  static void Describe(Schema<UIAttributes>& schema);
  /// The shown attribute at that place with its title, or nothing for a place outside the table.
  static std::string FormatInfo(const CalculatedAttributes& attributes, int place);

  void UpdateData() override { SetupInfo(data); }
  void Clear() override { SetupInfo({}); }
  bool IsEmpty() const override { return false; }

 private:
  void SetupInfo(const CalculatedAttributes& attributes);
};

}  // namespace vornic
