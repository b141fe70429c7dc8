#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/player/player_progress.h"
#include "presentation/ui/ui_list.h"

namespace vornic {

class Button;
class Image;
class Text;
class UIAchievementManager;
struct EarnAchievementResult;

/// An achievement with the player's progress on it, and the button that claims its reward.
class UIAchievement : public UIDataItemOf<PlayerAchievement::Ptr> {
 public:
  Handle<Text> textTitle;
  Handle<Text> textDescription;
  Handle<Image> imageIcon;
  Handle<Text> textProgress;
  Handle<Image> imageProgressGage;
  Handle<Button> buttonEarn;
  /// The manager sets it on its own rows, so that a claim moves the row.
  Handle<UIAchievementManager> uiAchievementManager;

  static void Describe(Schema<UIAchievement>& schema);
  void OnFrame() override;

  void UpdateData() override;
  void Clear() override;
  bool IsEmpty() const override { return !data || data->dataId.empty(); }
  void OnClickEarn();
  void OnClickEarnSuccess(const EarnAchievementResult& result);
  /// The error dialog, also when the row is gone.
  static void OnClickEarnFail(const std::string& error);

 private:
  /// Without a target every step counts as the whole way.
  float Fill() const;
  bool CanEarn() const;
};

/// A list of achievements, keyed by the record's id.
class UIAchievementList : public UIDataItemList<UIAchievement, PlayerAchievement::Ptr> {
 public:
  void SetListItems(const std::vector<PlayerAchievement::Ptr>& list,
                    const std::function<void(UIAchievement&)>& onSetListItem = {});
  using UIDataItemList::SetListItem;
  /// Null for no record or one without an id.
  UIAchievement* SetListItem(const PlayerAchievement::Ptr& data);
  bool ContainsItemWithDataId(const std::string& dataId);
};

/// The achievements of the game: those that can be claimed first, then those in progress, then those earned.
class UIAchievementManager : public UIBase {
 public:
  Handle<UIAchievement> uiSelectedInfo;
  Handle<UIAchievementList> uiAchievementList;

  static void Describe(Schema<UIAchievementManager>& schema);
  void Show() override;
  void Hide() override;
  void ReloadList();

 protected:
  virtual void SelectItem(UIDataItem* ui);
  /// A second tap keeps the row chosen.
  virtual void DeselectItem(UIDataItem* ui) { ui->SetSelected(true); }
};

}  // namespace vornic
