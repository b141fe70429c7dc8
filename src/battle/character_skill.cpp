/*
 * Counts the holder's turns since a skill was last used against the cool-down that its level
 * gives.
 */
#include "battle/character_skill.h"

#include "platform/core/numbers.h"

namespace vornic {

// Starting with the whole cool-down as already counted makes the skill ready at once.
CharacterSkill::CharacterSkill(int skillLevel, const BaseSkill& definition)
    : BaseCharacterSkill(skillLevel, definition), turnsCount(CoolDownTurns()) {}

const Skill* CharacterSkill::CastedSkill() const { return dynamic_cast<const vornic::Skill*>(Skill()); }

int CharacterSkill::CoolDownTurns() const { return CastedSkill()->GetCoolDownTurns(Level()); }

int CharacterSkill::RemainsTurns() const { return SaturatingSubtract(CoolDownTurns(), turnsCount); }

bool CharacterSkill::IsReady() const { return turnsCount >= CoolDownTurns() && !Skill()->isPassive; }

void CharacterSkill::IncreaseTurnsCount() {
  // With a cool-down of 3 the count stops at 3. A passive skill is not ready at any count, so its
  // count keeps rising up to the integer limit.
  if (!IsReady()) turnsCount = SaturatingAdd(turnsCount, 1);
}

float CharacterSkill::GetCoolDownDurationRate() const {
  return CoolDownTurns() > 0 ? static_cast<float>(turnsCount) / static_cast<float>(CoolDownTurns()) : 1;
}

}  // namespace vornic
