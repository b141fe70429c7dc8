/*
 * Lists the game's achievements and lets the player claim their rewards. Opening the manager asks
 * the service for the player's records; once these are applied, ReloadList pairs them with the
 * database entries and fills the rows. A claim goes from a row to the service, and its answer
 * updates the stored record before the manager rebuilds the list. The store links these steps:
 * claims write to it and ReloadList reads from it.
 */
#include "screens/rewards/ui_achievement.h"

#include <algorithm>

#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/player/player.h"
#include "data/rewards.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widgets.h"
#include "screens/widgets/fill_list.h"
#include "screens/widgets/service_calls.h"

namespace vornic {

void UIAchievement::Describe(Schema<UIAchievement>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textTitle", &UIAchievement::textTitle);
  schema.Field("textDescription", &UIAchievement::textDescription);
  schema.Field("imageIcon", &UIAchievement::imageIcon);
  schema.Field("textProgress", &UIAchievement::textProgress);
  schema.Field("imageProgressGage", &UIAchievement::imageProgressGage);
  schema.Field("buttonEarn", &UIAchievement::buttonEarn);
  schema.Field("uiAchievementManager", &UIAchievement::uiAchievementManager);
  schema.Operation("OnClickEarn", &UIAchievement::OnClickEarn);
}

// Sets only what stays the same for one achievement; progress, gauge and button follow in OnFrame.
// Without a record, or when the record leads to no achievement, the widgets go blank.
void UIAchievement::UpdateData() {
  const Achievement* achievement = data ? data->Achievement() : nullptr;
  SetText(textTitle, achievement ? achievement->Title() : "");
  SetText(textDescription, achievement ? achievement->Description() : "");
  SetPicture(imageIcon, achievement ? achievement->icon : nullptr);
}

void UIAchievement::Clear() {
  SetText(textTitle, "");
  SetText(textDescription, "");
  SetPicture(imageIcon, nullptr);
}

// Reads the record anew each frame, so a change to its progress or earned flag shows without
// another SetData. Progress 3 toward a target of 10 reads "3/10".
void UIAchievement::OnFrame() {
  UIDataItem::OnFrame();
  const Achievement* achievement = data ? data->Achievement() : nullptr;
  SetText(textProgress, achievement ? FormatN0(data->progress) + "/" + FormatN0(achievement->targetAmount) : "");
  SetFillAmount(imageProgressGage, Fill());
  SetInteractable(buttonEarn, CanEarn());
}

float UIAchievement::Fill() const {
  const Achievement* achievement = data ? data->Achievement() : nullptr;
  if (!achievement) return 0;
  if (achievement->targetAmount <= 0) return 1;
  // The casts keep the fraction: 3 of 12 gives 0.25, where whole-number division would give 0.
  return static_cast<float>(data->progress) / static_cast<float>(achievement->targetAmount);
}

bool UIAchievement::CanEarn() const {
  const Achievement* achievement = data ? data->Achievement() : nullptr;
  // Reaching the target exactly is enough: 10 of 10 can be claimed, 9 of 10 cannot, and a record
  // already earned cannot be claimed again.
  return achievement && data->progress >= achievement->targetAmount && !data->earned;
}

void UIAchievement::OnClickEarn() {
  if (IsEmpty()) return;
  // The callback holds this record itself, so the claim is booked on the right achievement even if
  // the row shows another by the time the answer comes.
  PlayerAchievement::Ptr record = data;
  GameInstance::GameService()->EarnAchievementReward(
      record->dataId,
      [row = Handle<UIAchievement>(this), record](const EarnAchievementResult& result) {
        GameInstance::OnGameServiceEarnAchievementResult(result);
        // A record that the store lacked would otherwise go in under no player.
        if (record->playerId.empty()) record->playerId = Player::CurrentPlayerId();
        record->earned = true;
        PlayerAchievement::SetData(record);
        // Comes after SetData because the reload it leads to reads the store, and told earlier it
        // could still find the old state there.
        TellWidget(row, &UIAchievement::OnClickEarnSuccess, result);
      },
      &UIAchievement::OnClickEarnFail);
}

void UIAchievement::OnClickEarnSuccess(const EarnAchievementResult&) {
  if (uiAchievementManager) uiAchievementManager->ReloadList();
}

void UIAchievement::OnClickEarnFail(const std::string& error) { GameInstance::ReportError(error); }

void UIAchievementList::SetListItems(const std::vector<PlayerAchievement::Ptr>& list,
                                     const std::function<void(UIAchievement&)>& onSetListItem) {
  FillListItems(*this, list, onSetListItem);
}

UIAchievement* UIAchievementList::SetListItem(const PlayerAchievement::Ptr& data) {
  UIAchievement* row = data ? SetListItem(data->Id()) : nullptr;
  if (row) row->SetData(data);
  return row;
}

bool UIAchievementList::ContainsItemWithDataId(const std::string& dataId) {
  return std::ranges::count(GetSelectedIdList(), dataId) > 0;
}

void UIAchievementManager::Describe(Schema<UIAchievementManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiSelectedInfo", &UIAchievementManager::uiSelectedInfo);
  schema.Field("uiAchievementList", &UIAchievementManager::uiAchievementList);
  schema.Operation("ReloadList", &UIAchievementManager::ReloadList);
}

void UIAchievementManager::Show() {
  UIBase::Show();
  GameInstance::GameService()->GetAchievementList(
      ApplyThen(GameInstance::OnGameServiceAchievementListResult, this, &UIAchievementManager::ReloadList), {});
}

void UIAchievementManager::Hide() {
  UIBase::Hide();
  if (uiAchievementList) uiAchievementList->ClearListItems();
}

void UIAchievementManager::ReloadList() {
  if (!uiAchievementList) return;
  uiAchievementList->ToggleRowsFor(this, &UIAchievementManager::SelectItem, &UIAchievementManager::DeselectItem);
  std::vector<PlayerAchievement::Ptr> claimable;
  std::vector<PlayerAchievement::Ptr> inProgress;
  std::vector<PlayerAchievement::Ptr> earned;
  // Walks the database rather than the player's records, so that achievements without a record are
  // listed too.
  for (const Achievement* achievement : GameInstance::GameDatabase()->achievements) {
    if (!achievement) continue;
    PlayerAchievement::Ptr record = PlayerAchievement::TryGetData(achievement->Id());
    if (!record) {
      // This fresh record serves the row and is not stored here; a successful claim is what puts
      // it in the store.
      record = std::make_shared<PlayerAchievement>();
      record->dataId = achievement->Id();
      inProgress.push_back(std::move(record));
    } else if (record->earned) {
      earned.push_back(std::move(record));
    } else {
      (record->progress < achievement->targetAmount ? inProgress : claimable).push_back(std::move(record));
    }
  }
  // Joins the groups into one list, keeping database order within each: claimable A, in progress B
  // and C, and earned D give A, B, C, D.
  claimable.insert(claimable.end(), inProgress.begin(), inProgress.end());
  claimable.insert(claimable.end(), earned.begin(), earned.end());
  uiAchievementList->SetListItems(claimable, [this](UIAchievement& row) { row.uiAchievementManager = this; });
}

void UIAchievementManager::SelectItem(UIDataItem* ui) {
  if (uiSelectedInfo) uiSelectedInfo->CopyDataFromUI(ui);
}

}  // namespace vornic
