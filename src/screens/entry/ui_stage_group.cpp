/*
 * Opens groups of stages by polling and swaps the stages on show when a group is picked. A manager
 * links itself into its groups at start. From then on a group's `ShowStages` goes through that
 * link to hide the whole set before it shows its own container.
 */
#include "screens/entry/ui_stage_group.h"

#include "data/player/player_progress.h"
#include "data/stage.h"
#include "platform/content/schema.h"

namespace vornic {

void UIStageGroup::Describe(Schema<UIStageGroup>& schema) {
  schema.Base<Component>();
  schema.Field("unlockByStage", &UIStageGroup::unlockByStage);
  schema.Field("lockObjects", &UIStageGroup::lockObjects);
  schema.Field("unlockObjects", &UIStageGroup::unlockObjects);
  schema.Field("stageContainer", &UIStageGroup::stageContainer);
  schema.Operation("ShowStages", &UIStageGroup::ShowStages);
  schema.Operation("HideStages", &UIStageGroup::HideStages);
}

void UIStageGroup::OnFrame() {
  // Asked anew each frame, so the group opens without being told once the stage is unlocked.
  const bool isUnlocked = !unlockByStage || PlayerClearStage::IsUnlock(unlockByStage);
  SetActive(unlockObjects, isUnlocked);
  SetActive(lockObjects, !isUnlocked);
}

void UIStageGroup::ShowStages() {
  // This hides the group's own container too, so switching it on has to come second.
  if (stageGroupManager) stageGroupManager->HideAllStages();
  SetActive(stageContainer, true);
}

void UIStageGroupManager::Describe(Schema<UIStageGroupManager>& schema) {
  schema.Base<Component>();
  schema.Field("stageGroups", &UIStageGroupManager::stageGroups);
  schema.Operation("HideAllStages", &UIStageGroupManager::HideAllStages);
}

void UIStageGroupManager::OnStart() {
  for (UIStageGroup* group : stageGroups) {
    if (group) group->stageGroupManager = this;
  }
}

void UIStageGroupManager::HideAllStages() {
  for (UIStageGroup* group : stageGroups) {
    if (group) group->HideStages();
  }
}

}  // namespace vornic
