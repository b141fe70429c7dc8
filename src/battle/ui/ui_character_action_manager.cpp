/*
 * Lets the player choose what the waiting hero does. The buttons are toggles in one group;
 * switching one on reaches OnSelected, which passes the choice to the hero as an attack or a skill
 * index. WaitingCharacter decides whether there is anyone to choose for, and the manager hides
 * itself as soon as there is not. OnCreate numbers the skill buttons once, and OnEnable gives them
 * the skills of the hero whose turn it is.
 */
#include "battle/ui/ui_character_action_manager.h"

#include "battle/character_entity.h"
#include "battle/character_skill.h"
#include "battle/game_play_manager.h"
#include "battle/ui/ui_character_stats.h"
#include "battle/ui/ui_skill.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vornic {

void UICharacterAction::SetActionManager(UICharacterActionManager* value) {
  if (!value) return;
  actionManager = value;
  Toggle* toggle = TempToggle();
  if (!Require(toggle, "The toggle")) return;
  // The shared group is what makes the actions exclude each other.
  toggle->SetGroup(&value->CacheToggleGroup());
  toggle->onValueChanged.SetListener(this, &UICharacterAction::OnSelected);
}

Toggle* UICharacterAction::TempToggle() const { return GetNode().GetComponent<Toggle>(); }

bool UICharacterAction::IsOn() const { return TempToggle() && TempToggle()->IsOn(); }

void UICharacterAction::SetIsOn(bool value) const {
  if (Toggle* toggle = TempToggle()) toggle->SetIsOn(value);
}

// Runs for switching off as well, which is ignored. A toggle set while no hero waits, as may
// happen in OnCreate, chooses nothing.
void UICharacterAction::OnSelected(bool select) {
  CharacterEntity* character = UICharacterActionManager::WaitingCharacter();
  if (select && character) OnActionSelected(*character);
}

void UICharacterActionAttack::OnActionSelected(CharacterEntity& character) {
  character.SetAction(CharacterEntity::ACTION_ATTACK);
}

void UICharacterActionSkill::Describe(Schema<UICharacterActionSkill>& schema) {
  using Self = UICharacterActionSkill;
  schema.Base<UIBase>();
  schema.Field("uiSkill", &Self::uiSkill);
  schema.Field("textRemainsTurns", &Self::textRemainsTurns);
  schema.Field("imageRemainsTurnsGage", &Self::imageRemainsTurnsGage);
  schema.Field("readyObject", &Self::readyObject);
  schema.Field("coolingDownObject", &Self::coolingDownObject);
}

void UICharacterActionSkill::OnFrame() {
  if (!skill) return;
  if (uiSkill && uiSkill->data != skill->CastedSkill()) uiSkill->SetData(skill->CastedSkill());

  const float turns = skill->GetCoolDownDuration();
  SetText(textRemainsTurns, turns > 0 ? FormatN0(turns) : "");
  // The gauge fills up as the skill recovers: a rate of 0.25 gives 0.75, and a rate of 0 a full
  // gauge.
  SetFillAmount(imageRemainsTurnsGage, 1 - skill->GetCoolDownDurationRate());
  SetActive(readyObject, turns <= 0);
  SetActive(coolingDownObject, turns > 0);
  // A passive skill is shown but cannot be tapped.
  SetInteractable(TempToggle(), !skill->Skill()->isPassive);
}

void UICharacterActionSkill::OnActionSelected(CharacterEntity& character) {
  // The passive check is repeated because OnEnable can switch a toggle on from code, without a
  // tap.
  if (skill && !skill->Skill()->isPassive) character.SetAction(skillIndex);
}

void UICharacterActionManager::Describe(Schema<UICharacterActionManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiActions", &UICharacterActionManager::uiActions);
  schema.Field("uiStats", &UICharacterActionManager::uiStats);
}

CharacterEntity* UICharacterActionManager::WaitingCharacter() {
  const GamePlayManager* manager = GamePlayManager::Current();
  CharacterEntity* active = manager ? manager->ActiveCharacter() : nullptr;
  // Null during the foes' turns and once the hero has started to act, so a late tap cannot change
  // an action under way.
  return active && active->IsPlayerCharacter() && !active->IsDoingAction() ? active : nullptr;
}

ToggleGroup& UICharacterActionManager::CacheToggleGroup() const { return GetNode().GetOrAddComponent<ToggleGroup>(); }

void UICharacterActionManager::OnCreate() {
  UIBase::OnCreate();
  CacheToggleGroup().allowSwitchOff = false;
  // Drops unset entries once, so that the loops here and in OnEnable can use the pointers
  // unchecked.
  std::erase_if(uiActions, [](const auto& action) { return !action; });
  for (UICharacterAction* action : uiActions) {
    action->SetActionManager(this);
    action->SetIsOn(false);
    if (auto* skillButton = dynamic_cast<UICharacterActionSkill*>(action)) {
      // Counts skill buttons alone, not all actions: with the attack button first, the second
      // button gets index 0. The index must match the place in the hero's Skills(), as SetAction
      // receives it.
      skillButton->skillIndex = static_cast<int>(uiCharacterSkills.size());
      uiCharacterSkills.emplace_back(skillButton);
    }
  }
  if (uiStats) uiStats->notFollowCharacter = true;
}

// A turn can begin after this frame's steps, so the widgets are drawn here too: the last hero must not flash up.
void UICharacterActionManager::OnEnable() {
  // Comes before the first action is switched on, since a skill button without its skill would
  // ignore being chosen.
  AssignSkills(WaitingCharacter());
  ShowStatsOf(WaitingCharacter());
  if (uiStats) uiStats->OnFrame();

  // Off and then on, so that the first action is chosen again even if its button was still on.
  for (const auto& action : uiActions) action->SetIsOn(false);
  if (!uiActions.empty()) uiActions.front()->SetIsOn(true);
}

void UICharacterActionManager::OnFrame() {
  CharacterEntity* character = WaitingCharacter();
  character ? ShowStatsOf(character) : Hide();
}

void UICharacterActionManager::AssignSkills(const CharacterEntity* character) const {
  const size_t count = character ? character->Skills().size() : 0;
  for (size_t i = 0; i < uiCharacterSkills.size(); ++i) {
    const auto& button = uiCharacterSkills[i];
    // With two skills and four buttons, the last two get null and are hidden. A skill of another
    // class also becomes null here, though its button is shown.
    button->skill = i < count ? std::dynamic_pointer_cast<CharacterSkill>(character->Skills()[i]) : nullptr;
    // Draws the new skill at once instead of leaving the previous hero's on show until the next
    // frame.
    button->OnFrame();
    i < count ? button->Show() : button->Hide();
  }
}

void UICharacterActionManager::ShowStatsOf(CharacterEntity* character) const {
  if (!uiStats) return;
  // Null is stored too, so the widget does not keep pointing at the previous hero.
  uiStats->character = character;
  if (character) uiStats->ShowCharacterStats();
}

}  // namespace vornic
