#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <string>
#include <vector>

#include "battle/character_entity.h"
#include "battle/game_play_manager.h"
#include "data/item.h"
#include "data/skill.h"
#include "data/stage.h"
#include "platform/content/content.h"
#include "support/game_driver.h"
#include "support/scripted_service.h"

namespace vornic {

/// A combatant as a test describes it. Without defence, a normal attack takes exactly `pAtk` + `mAtk`.
struct Fighter {
  CalculatedAttributes stats{.hp = 100, .pAtk = 10, .spd = 1};
  std::vector<Skill> skills;
  /// melee, slow_melee, instant or arrow.
  std::string attack = "melee";
};

using Team = std::vector<Fighter>;

/// Is first to act, and for hundreds of turns the only one.
Fighter Swift(float attack = 10, std::vector<Skill> skills = {});
Skill SkillOf(SkillUsageScope usage, std::vector<SkillBuff> buffs, std::vector<SkillAttack> attacks = {});
/// Always applies. A negative rate makes it a poison, and so a nerf.
SkillBuff BuffOf(BuffScope scope, int turns, float pAtkHealRate = 0);
SkillAttack AttackOf(AttackScope scope, const std::string& animation = "instant");

/// The small game in tests/content/battle, with a logged-in player and a scripted back end that grants everything.
class Battlefield {
  // Before the game, so that they outlive it.
  std::deque<CharacterItem> characters;
  std::deque<Skill> skills;

 public:
  explicit Battlefield(int seed = 1);

  template <class T>
  static T& Asset(const std::string& name) {
    return *Content::FindAsset<T>(name);
  }
  const CharacterItem* Define(const Fighter& fighter);
  /// Both the stage and the arena formation.
  void SetHeroes(const Team& team);
  Stage& SetWaves(const std::vector<Team>& waves, const std::string& stageId = "first");
  /// Starts a stage and waits for its first turn.
  void Fight(const Team& heroes, const std::vector<Team>& waves);
  void StartDuel(const Team& opponents);

  GamePlayManager& Manager() const;
  CharacterEntity& Hero(int position = 0) const;
  CharacterEntity& Foe(int position = 0) const;
  std::vector<float> HeroHps() const;
  std::vector<float> FoeHps() const;
  /// As "damage 10", oldest first.
  std::vector<std::string> CombatTexts() const;

  /// Until a hero waits for the player's choice.
  void WaitForChoice();
  /// Has the waiting hero act, and waits until that turn has passed.
  void Act(int action, CharacterEntity& target);
  void ConfirmError(const std::string& key);
  /// The finish calls so far, as `FinishStage "session", 2, 30, 0`.
  std::vector<std::string> Reports() const;

  GameDriver game;
  ServiceScript& script;
};

/// A test on a battlefield of its own.
class BattleTest : public testing::Test, public Battlefield {};

}  // namespace vornic
