/*
 * Registers the battle's panels and their parts by name, as the second half of what
 * RegisterBattleTypes does.
 */
#include "battle/ui/types.h"

#include "battle/ui/ui_battle_menus.h"
#include "battle/ui/ui_battle_results.h"
#include "battle/ui/ui_character_action_manager.h"
#include "battle/ui/ui_character_stats.h"
#include "battle/ui/ui_characters_queue.h"
#include "battle/ui/ui_game_play.h"
#include "battle/ui/ui_skill.h"
#include "platform/content/schema.h"

namespace vornic {

void RegisterBattleUiTypes() {
  RegisterType<UIArenaResult>("UIArenaResult");
  // A type is entered here as a concrete class, and its string has to match the scenes letter for
  // letter.
  RegisterType<UIBossStats>("UIBossStats");
  RegisterType<UICharacterActionAttack>("UICharacterActionAttack");
  RegisterType<UICharacterActionManager>("UICharacterActionManager");
  RegisterType<UICharacterActionSkill>("UICharacterActionSkill");
  RegisterType<UICharacterBuff>("UICharacterBuff");
  RegisterType<UICharactersQueue>("UICharactersQueue");
  RegisterType<UICharacterStats>("UICharacterStats");
  RegisterType<UICharacterStatsGeneric>("UICharacterStatsGeneric");
  // This class and UIRaidEventResult give plain names to two instances of one template, which lets
  // them be registered like any other panel.
  RegisterType<UIClanEventResult>("UIClanEventResult");
  RegisterType<UIFormationCharacters>("UIFormationCharacters");
  RegisterType<UIGamePlay>("UIGamePlay");
  RegisterType<UIGamePlayGeneric>("UIGamePlayGeneric");
  RegisterType<UIItemSkillList>("UIItemSkillList");
  // UILose and UIPauseGame are entered but their base UIBattleMenu is not: its OnClickRestart is
  // pure virtual, so no object of it can exist.
  RegisterType<UILose>("UILose");
  RegisterType<UIPauseGame>("UIPauseGame");
  RegisterType<UIRaidEventResult>("UIRaidEventResult");
  RegisterType<UISkill>("UISkill");
  RegisterType<UISkillList>("UISkillList");
  RegisterType<UIWin>("UIWin");
}

}  // namespace vornic
