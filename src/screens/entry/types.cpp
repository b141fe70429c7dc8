/*
 * Registers the components for the arena, formations, stages, raid events and clan events, each
 * under a string equal to its C++ name. The string is written out by hand, so renaming a class
 * does not change the name it is registered under.
 */
#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/entry/ui_arena_preparation.h"
#include "screens/entry/ui_arena_rank.h"
#include "screens/entry/ui_boss_event.h"
#include "screens/entry/ui_formation.h"
#include "screens/entry/ui_formation_manager.h"
#include "screens/entry/ui_stage.h"
#include "screens/entry/ui_stage_group.h"

namespace vornic {

void RegisterEntryScreenTypes() {
  RegisterType<UIArenaRank>("UIArenaRank");
  // The derived class is registered, and its base BaseUIArenaPreparation, which describes the
  // fields, is not.
  RegisterType<UIArenaPreparation>("UIArenaPreparation");
  RegisterType<UIFormation>("UIFormation");
  RegisterType<UIFormationManager>("UIFormationManager");
  RegisterType<UIFormationToggle>("UIFormationToggle");
  RegisterType<UIStage>("UIStage");
  RegisterType<UIStageList>("UIStageList");
  RegisterType<UIStagePreparation>("UIStagePreparation");
  RegisterType<UIStageGroup>("UIStageGroup");
  RegisterType<UIStageGroupManager>("UIStageGroupManager");
  // Raid and clan events have matching sets of five: a card, its list, the preparation panel, a
  // reward and the reward list.
  RegisterType<UIRaidEvent>("UIRaidEvent");
  RegisterType<UIRaidEventList>("UIRaidEventList");
  RegisterType<UIRaidEventPreparation>("UIRaidEventPreparation");
  RegisterType<UIRaidBossReward>("UIRaidBossReward");
  RegisterType<UIRaidBossRewardList>("UIRaidBossRewardList");
  RegisterType<UIClanEvent>("UIClanEvent");
  RegisterType<UIClanEventList>("UIClanEventList");
  RegisterType<UIClanEventPreparation>("UIClanEventPreparation");
  RegisterType<UIClanBossReward>("UIClanBossReward");
  RegisterType<UIClanBossRewardList>("UIClanBossRewardList");
}

}  // namespace vornic
