/*
 * Registers the battle's components under the names that scene files use, and then its panels, so
 * that one call covers both.
 */
#include "battle/types.h"

#include "battle/character_entity.h"
#include "battle/damage.h"
#include "battle/entity_movement.h"
#include "battle/environment_manager.h"
#include "battle/game_effect.h"
#include "battle/game_play_formation.h"
#include "battle/game_play_manager.h"
#include "battle/team_centring.h"
#include "battle/ui/types.h"
#include "battle/ui_combat_text.h"
#include "platform/content/schema.h"

namespace vornic {

void RegisterBattleTypes() {
  // The string is what a scene file is matched against, so renaming a class must leave its string
  // alone as long as scenes still use it.
  RegisterType<CharacterEntity>("CharacterEntity");
  RegisterType<Damage>("Damage");
  RegisterType<EntityMovement>("EntityMovement");
  RegisterType<EnvironmentManager>("EnvironmentManager");
  RegisterType<EnvironmentObject>("EnvironmentObject");
  RegisterType<GameEffect>("GameEffect");
  RegisterType<GamePlayFormation>("GamePlayFormation");
  RegisterType<GamePlayManager>("GamePlayManager");
  RegisterType<TeamCentring>("TeamCentring");
  RegisterType<UICombatText>("UICombatText");
  // The panels keep a list of their own, and a new panel belongs there.
  RegisterBattleUiTypes();
}

}  // namespace vornic
