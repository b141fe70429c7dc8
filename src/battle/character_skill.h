#pragma once

#include <string>

#include "data/skill.h"

namespace vornic {

/// A skill as one combatant holds it.
class BaseCharacterSkill {
 public:
  BaseCharacterSkill(int skillLevel, const BaseSkill& definition) : level(skillLevel), skill(&definition) {}
  virtual ~BaseCharacterSkill() = default;

  int Level() const { return level; }
  const BaseSkill* Skill() const { return skill; }
  std::string Id() const { return skill->Id(); }

  /// The share of the cool-down that has passed; 1 for a skill that has none.
  virtual float GetCoolDownDurationRate() const = 0;
  /// What is left of the cool-down.
  virtual float GetCoolDownDuration() const = 0;

 private:
  int level;
  const BaseSkill* skill;
};

/// A skill that cools down in its holder's turns. It starts ready.
class CharacterSkill : public BaseCharacterSkill {
 public:
  CharacterSkill(int skillLevel, const BaseSkill& definition);

  const vornic::Skill* CastedSkill() const;
  int TurnsCount() const { return turnsCount; }
  int CoolDownTurns() const;
  int RemainsTurns() const;
  /// A passive skill never is.
  bool IsReady() const;
  void IncreaseTurnsCount();
  void OnUseSkill() { turnsCount = 0; }

  float GetCoolDownDurationRate() const override;
  float GetCoolDownDuration() const override { return static_cast<float>(RemainsTurns()); }

 private:
  int turnsCount;
};

}  // namespace vornic
