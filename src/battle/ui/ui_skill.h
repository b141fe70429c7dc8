#pragma once

#include <functional>
#include <vector>

#include "data/player/player_item.h"
#include "data/skill.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_list.h"

namespace vornic {

class UIItem;

/// A skill's title, description and icon.
class UISkill : public UIDataItemOf<const Skill*> {
 public:
  Handle<Text> textTitle;
  Handle<Text> textDescription;
  Handle<Image> imageIcon;

  static void Describe(Schema<UISkill>& schema);
  void UpdateData() override { SetupInfo(data); }
  void Clear() override { SetupInfo(nullptr); }
  bool IsEmpty() const override { return !data || data->Id().empty(); }

  void ShowDataOnMessageDialog();

 private:
  void SetupInfo(const Skill* skill) const;
};

/// One card for each skill, however often it is given.
class UISkillList : public UIDataItemList<UISkill, const Skill*> {
 public:
  /// Replaces all rows. Skills of another battle system add nothing.
  void SetListItems(const std::vector<const BaseSkill*>& list, const std::function<void(UISkill&)>& onSetListItem = {});
  using UIDataItemList::SetListItem;
  /// Null for a skill without an id.
  UISkill* SetListItem(const Skill* data);
};

/// Fills a skill list from an item card or, without a card, from the item that the player chose.
class UIItemSkillList : public Component {
 public:
  Handle<UIItem> uiItem;
  Handle<UISkillList> uiSkillList;

  static void Describe(Schema<UIItemSkillList>& schema);
  void OnCreate() override;
  void OnEnable() override;

  /// Hides the list for anything but a character or a piece of equipment.
  void UpdateList(const PlayerItem::Ptr& data);

 private:
  void FollowCard();
};

}  // namespace vornic
