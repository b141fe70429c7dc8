#pragma once

#include <memory>
#include <vector>

#include "platform/ui/widgets.h"
#include "presentation/ui/ui_base.h"

namespace vornic {

class CharacterEntity;
class CharacterSkill;
class ToggleGroup;
class UICharacterActionManager;
class UICharacterStats;
class UISkill;

/// A button of the action panel: the toggle on its node chooses an action for the hero whose turn it is.
class UICharacterAction : public UIBase {
 public:
  UICharacterActionManager* ActionManager() const { return actionManager; }
  /// Joins the panel's toggle group.
  void SetActionManager(UICharacterActionManager* value);
  Toggle* TempToggle() const;
  bool IsOn() const;
  void SetIsOn(bool value) const;

  void OnSelected(bool select);

 protected:
  virtual void OnActionSelected(CharacterEntity& character) = 0;

 private:
  Handle<UICharacterActionManager> actionManager;
};

/// Chooses the normal attack.
class UICharacterActionAttack : public UICharacterAction {
 protected:
  void OnActionSelected(CharacterEntity& character) override;
};

/// Shows one skill with its cool-down, and chooses it. One that is cooling down can be chosen, but not carried out.
class UICharacterActionSkill : public UICharacterAction {
 public:
  Handle<UISkill> uiSkill;
  Handle<Text> textRemainsTurns;
  /// Full right after the skill was used, and empty when it is ready.
  Handle<Image> imageRemainsTurnsGage;
  Handle<Node> readyObject;
  Handle<Node> coolingDownObject;
  int skillIndex = 0;
  std::shared_ptr<const CharacterSkill> skill;

  static void Describe(Schema<UICharacterActionSkill>& schema);
  void OnFrame() override;

 protected:
  void OnActionSelected(CharacterEntity& character) override;
};

/// Offers the attack and the skills of the hero whose turn it is, and hides itself once that hero acts.
class UICharacterActionManager : public UIBase {
 public:
  /// The first is chosen whenever the panel appears.
  std::vector<Handle<UICharacterAction>> uiActions;
  Handle<UICharacterStats> uiStats;

  static void Describe(Schema<UICharacterActionManager>& schema);
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  /// The player's combatant that has the turn and is not acting yet, if there is one.
  static CharacterEntity* WaitingCharacter();
  ToggleGroup& CacheToggleGroup() const;

 private:
  void AssignSkills(const CharacterEntity* character) const;
  void ShowStatsOf(CharacterEntity* character) const;

  std::vector<Handle<UICharacterActionSkill>> uiCharacterSkills;
};

}  // namespace vornic
