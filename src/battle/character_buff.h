#pragma once

#include <string>
#include <vector>

#include "data/skill.h"
#include "platform/core/object.h"

namespace vornic {

class BaseCharacterEntity;
class GameEffect;

/// A buff or a nerf as it lies on one combatant. Making one spawns its effects.
class BaseCharacterBuff {
 public:
  BaseCharacterBuff(int buffLevel, const BaseSkill& source, int index, BaseCharacterEntity& from,
                    BaseCharacterEntity& to);
  virtual ~BaseCharacterBuff() = default;

  BaseCharacterEntity* Giver() const { return giver; }
  BaseCharacterEntity* Receiver() const { return receiver; }
  int Level() const { return level; }
  const BaseSkill* Skill() const { return skill; }
  int BuffIndex() const { return buffIndex; }
  /// A combatant holds at most one buff of each id.
  std::string Id() const;
  const BaseSkillBuff* Buff() const { return buff; }
  CalculatedAttributes Attributes() const { return buff->GetAttributes(level); }
  float PAtkHealRate() const { return buff->GetPAtkHealRate(level); }
  float MAtkHealRate() const { return buff->GetMAtkHealRate(level); }

  /// Ends its effects.
  void BuffRemove();
  /// The share of the duration that has passed.
  virtual float GetRemainsDurationRate() const = 0;
  virtual float GetRemainsDuration() const = 0;

 private:
  Handle<BaseCharacterEntity> giver;
  Handle<BaseCharacterEntity> receiver;
  int level;
  const BaseSkill* skill;
  int buffIndex;
  const BaseSkillBuff* buff;
  std::vector<Handle<GameEffect>> effects;
};

/// A buff that lasts some of its holder's turns, and heals or poisons once as it is made and once in each of them.
class CharacterBuff : public BaseCharacterBuff {
 public:
  CharacterBuff(int buffLevel, const BaseSkill& source, int index, BaseCharacterEntity& from, BaseCharacterEntity& to);

  const SkillBuff* CastedBuff() const;
  int TurnsCount() const { return turnsCount; }
  int ApplyTurns() const;
  int RemainsTurns() const;
  bool IsEnd() const { return turnsCount >= ApplyTurns(); }
  /// A poison can kill the holder, who then lets go of this buff: the caller keeps it alive.
  void IncreaseTurnsCount();
  void ApplyHeal() const;

  float GetRemainsDurationRate() const override;
  float GetRemainsDuration() const override { return static_cast<float>(RemainsTurns()); }

 private:
  /// Negative for a poison.
  int healAmount = 0;
  int turnsCount = 0;
};

}  // namespace vornic
