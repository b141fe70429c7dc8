/*
 * Registers the game's data types under the names by which content files know them. A single call
 * covers the localization types as well, which have a registration function of their own.
 */
#include "data/types.h"

#include "data/animation_data.h"
#include "data/boss_stage.h"
#include "data/elemental.h"
#include "data/environment_data.h"
#include "data/game_database.h"
#include "data/gameplay_rule.h"
#include "data/item.h"
#include "data/item_craft_formula.h"
#include "data/localization/types.h"
#include "data/shop.h"
#include "data/skill.h"
#include "data/stage.h"
#include "platform/content/schema.h"

namespace vornic {

// Each string repeats a class name but is not tied to it: renaming a class leaves the registered
// name as it was until the string is edited too. A new data class needs its own line here as well
// as its header above. `BaseStage` is abstract and has no entry; `Stage` has one.
void RegisterDataTypes() {
  RegisterLocalizationTypes();
  RegisterType<Achievement>("Achievement");
  RegisterType<AnimationData>("AnimationData");
  RegisterType<ArenaRank>("ArenaRank");
  RegisterType<AttackAnimationData>("AttackAnimationData");
  RegisterType<BaseGameplayRule>("BaseGameplayRule");
  RegisterType<CharacterItem>("CharacterItem");
  RegisterType<ClanBossStage>("ClanBossStage");
  RegisterType<DailyReward>("DailyReward");
  RegisterType<Elemental>("Elemental");
  RegisterType<EnvironmentData>("EnvironmentData");
  RegisterType<EquipmentItem>("EquipmentItem");
  RegisterType<FortuneWheel>("FortuneWheel");
  RegisterType<GameDatabase>("GameDatabase");
  RegisterType<GenericUnlockable>("GenericUnlockable");
  RegisterType<IapPackage>("IapPackage");
  RegisterType<InGamePackage>("InGamePackage");
  RegisterType<ItemCraftFormula>("ItemCraftFormula");
  RegisterType<ItemTier>("ItemTier");
  RegisterType<LootBox>("LootBox");
  RegisterType<MaterialItem>("MaterialItem");
  RegisterType<RaidBossStage>("RaidBossStage");
  RegisterType<RandomStore>("RandomStore");
  RegisterType<Skill>("Skill");
  RegisterType<SkillCastAnimationData>("SkillCastAnimationData");
  RegisterType<Stage>("Stage");
}

}  // namespace vornic
