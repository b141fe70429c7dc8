/*
 * Shows single skills on cards and an item's skills as a list. UIItemSkillList takes its item from
 * a card's update event or from the global selection, finds the skills by the kind of item, and
 * has UISkillList turn them into rows.
 */
#include "battle/ui/ui_skill.h"

#include "app/game_instance.h"
#include "data/item.h"
#include "platform/content/schema.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/items/ui_global_data.h"
#include "screens/items/ui_item.h"
#include "screens/widgets/display_records.h"

namespace vornic {
namespace {

// Points into the item's data instead of copying. Null means a kind of item without skills, which
// hides the list; an empty vector still shows it, without rows.
const std::vector<const BaseSkill*>* SkillsOf(const PlayerItem& item) {
  if (const CharacterItem* character = item.CharacterData()) return &character->skills;
  if (const EquipmentItem* equipment = item.EquipmentData()) return &equipment->skills;
  return nullptr;
}

}  // namespace

void UISkill::Describe(Schema<UISkill>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textTitle", &UISkill::textTitle);
  schema.Field("textDescription", &UISkill::textDescription);
  schema.Field("imageIcon", &UISkill::imageIcon);
  schema.Operation("ShowDataOnMessageDialog", &UISkill::ShowDataOnMessageDialog);
}

// Clear passes null through here, so the helpers have to accept a missing skill.
void UISkill::SetupInfo(const Skill* skill) const {
  ShowTexts(textTitle, textDescription, skill);
  ShowIcons(imageIcon, nullptr, nullptr, skill);
}

void UISkill::ShowDataOnMessageDialog() {
  if (data) GameInstance::Singleton()->ShowMessageDialog(data->Title(), data->Description());
}

void UISkillList::SetListItems(const std::vector<const BaseSkill*>& list,
                               const std::function<void(UISkill&)>& onSetListItem) {
  ClearListItems();
  for (const BaseSkill* skill : list) {
    // A skill of another type becomes null in the cast, gets no row, and the callback is not run
    // for it.
    UISkill* row = SetListItem(dynamic_cast<const Skill*>(skill));
    if (row && onSetListItem) onSetListItem(*row);
  }
}

UISkill* UISkillList::SetListItem(const Skill* data) {
  UISkill* row = data ? SetListItem(data->Id()) : nullptr;
  if (row) row->SetData(data);
  return row;
}

void UIItemSkillList::Describe(Schema<UIItemSkillList>& schema) {
  schema.Base<Component>();
  schema.Field("uiItem", &UIItemSkillList::uiItem);
  schema.Field("uiSkillList", &UIItemSkillList::uiSkillList);
}

void UIItemSkillList::OnCreate() {
  if (!uiItem) return;
  uiItem->eventUpdate.SetListener(this, &UIItemSkillList::FollowCard);
  // A screen often fills its card before it first shows it.
  FollowCard();
}

void UIItemSkillList::OnEnable() {
  // With a card its event keeps the list current. Without one nothing reports a new selection, so
  // it is read each time the component is enabled.
  if (!uiItem) UpdateList(UIGlobalData::SelectedItem());
}

void UIItemSkillList::FollowCard() { UpdateList(uiItem->data); }

void UIItemSkillList::UpdateList(const PlayerItem::Ptr& data) {
  if (!uiSkillList) return;
  const auto* skills = data ? SkillsOf(*data) : nullptr;
  if (!skills) return uiSkillList->Hide();
  // Filled before it is shown, so the rows of the previous item do not appear.
  uiSkillList->SetListItems(*skills);
  uiSkillList->Show();
}

}  // namespace vornic
