/*
 * Applies a skill's buff to one combatant: the base part ties giver, receiver and spawned effects
 * together, and CharacterBuff adds the count of turns and the healing. The heal amount is fixed
 * when the buff is made, so later changes to the giver's stats do not alter it. Each counted turn
 * heals first and then advances the count, until IsEnd holds.
 */
#include "battle/character_buff.h"

#include "battle/base_character_entity.h"
#include "battle/base_game_play_manager.h"
#include "battle/game_effect.h"
#include "platform/core/numbers.h"

namespace vornic {

BaseCharacterBuff::BaseCharacterBuff(int buffLevel, const BaseSkill& source, int index, BaseCharacterEntity& from,
                                     BaseCharacterEntity& to)
    : giver(&from),
      receiver(&to),
      level(buffLevel),
      skill(&source),
      buffIndex(index),
      buff(source.GetBuffs().at(index)),
      effects(InstantiatesTo(buff->buffEffects, to)) {}

std::string BaseCharacterBuff::Id() const { return skill->Id() + "_" + std::to_string(buffIndex); }

void BaseCharacterBuff::BuffRemove() { DestroyEffects(effects); }

CharacterBuff::CharacterBuff(int buffLevel, const BaseSkill& source, int index, BaseCharacterEntity& from,
                             BaseCharacterEntity& to)
    : BaseCharacterBuff(buffLevel, source, index, from, to) {
  // The giver's own stats count, without equipment or buffs.
  const CalculatedAttributes stats = from.Item()->Attributes();
  healAmount = SaturatingAdd(CeilToInt(PAtkHealRate() * stats.pAtk), CeilToInt(MAtkHealRate() * stats.mAtk));
  ApplyHeal();
}

const SkillBuff* CharacterBuff::CastedBuff() const { return dynamic_cast<const SkillBuff*>(Buff()); }

int CharacterBuff::ApplyTurns() const { return CastedBuff()->GetApplyTurns(Level()); }

int CharacterBuff::RemainsTurns() const { return SaturatingSubtract(ApplyTurns(), turnsCount); }

float CharacterBuff::GetRemainsDurationRate() const {
  // With 1 of 4 turns passed this gives 0.25. A buff of no turns counts as fully passed, which
  // also avoids a division by zero.
  return ApplyTurns() > 0 ? static_cast<float>(turnsCount) / static_cast<float>(ApplyTurns()) : 1;
}

// Together with the heal at creation, a buff of 3 turns heals 4 times.
void CharacterBuff::IncreaseTurnsCount() {
  if (IsEnd()) return;
  ApplyHeal();
  ++turnsCount;
}

void CharacterBuff::ApplyHeal() const {
  BaseCharacterEntity* holder = Receiver();
  if (healAmount == 0 || !holder) return;
  // A poison's negative amount lowers the hit points here. That can kill the holder, so the reads
  // of healAmount below depend on the caller's hold on this buff.
  holder->SetHp(holder->Hp() + static_cast<float>(healAmount));

  BaseGamePlayManager* manager = BaseGamePlayManager::Singleton();
  if (!manager) return;
  if (healAmount > 0) return manager->SpawnHealText(healAmount, *holder, 1);
  // Saturating, because the lowest int has no positive counterpart.
  const int poison = SaturatingSubtract(0, healAmount);
  manager->SpawnPoisonText(poison, *holder, 1);
  if (!holder->IsPlayerCharacter()) BaseGamePlayManager::IncreaseTotalDamage(poison);
}

}  // namespace vornic
