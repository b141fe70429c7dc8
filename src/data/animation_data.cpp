/*
 * Registers the fields of the animation records and answers questions about them. Each record
 * registers its base first and then adds its own fields, so a field belongs in the class that
 * declares it. The free functions at the end accept a null record, and both duration functions
 * rely on `AnimationDuration()` to choose between the authored time and the clip's length.
 */
#include "data/animation_data.h"

#include "platform/animation/animation_clip.h"
#include "platform/content/annotations.h"
#include "platform/content/schema.h"

namespace vornic {

void AnimationData::Describe(Schema<AnimationData>& schema) {
  // These strings repeat the enumerator names of `AnimationDataType`, so a renamed enumerator has
  // to be changed here too.
  const StringShowConditionalAttribute byState("type", "ChangeAnimationByState");
  const StringShowConditionalAttribute byClip("type", "ChangeAnimationByClip");
  schema.Field("type", &AnimationData::type);
  schema.Field("animationActionState", &AnimationData::animationActionState).With(byState);
  schema.Field("animationDuration", &AnimationData::animationDuration).With(byState);
  schema.Field("animationClip", &AnimationData::animationClip).With(byClip);
}

// The type decides which source counts. With a duration of 2 and a clip of 1.5 seconds, the state
// type gives 2 and the clip type 1.5; the clip type without a clip gives 0.
float AnimationData::AnimationDuration() const {
  if (type == AnimationDataType::ChangeAnimationByState) return animationDuration;
  return type == AnimationDataType::ChangeAnimationByClip && animationClip ? animationClip->length : 0;
}

void BaseAttackAnimationData::Describe(Schema<BaseAttackAnimationData>& schema) {
  schema.Base<AnimationData>();
  schema.Field("hitDurationRate", &BaseAttackAnimationData::hitDurationRate);
  schema.Field("damage", &BaseAttackAnimationData::damage);
}

void AttackAnimationData::Describe(Schema<AttackAnimationData>& schema) {
  schema.Base<BaseAttackAnimationData>();
  schema.Field("isRangeAttack", &AttackAnimationData::isRangeAttack);
  schema.Field("meleeAttackDistance", &AttackAnimationData::meleeAttackDistance);
}

void BaseSkillCastAnimationData::Describe(Schema<BaseSkillCastAnimationData>& schema) {
  schema.Base<AnimationData>();
  schema.Field("castEffects", &BaseSkillCastAnimationData::castEffects);
}

void SkillCastAnimationData::Describe(Schema<SkillCastAnimationData>& schema) {
  schema.Base<BaseSkillCastAnimationData>();
  schema.Field("castAtMapCenter", &SkillCastAnimationData::castAtMapCenter);
}

int AnimationDataExtension::GetAnimationActionState(const AnimationData* animation) {
  return animation ? animation->animationActionState : 0;
}

float AnimationDataExtension::GetAnimationDuration(const AnimationData* animation) {
  return animation ? animation->AnimationDuration() : 0;
}

// Doesn't look at `type`: a clip left on a record of the state type is still returned, although
// the duration ignores it.
const AnimationClip* AnimationDataExtension::GetAnimationClip(const AnimationData* animation) {
  return animation ? animation->animationClip : nullptr;
}

// Counted in seconds from the start of the animation: a rate of 0.4 on a 1.5 second animation
// gives 0.6. If the duration is 0, the hit lands at once, whatever the rate.
float BaseAttackAnimationDataExtension::GetHitDuration(const BaseAttackAnimationData* attackAnimation) {
  return attackAnimation ? attackAnimation->hitDurationRate * attackAnimation->AnimationDuration() : 0;
}

AnyTemplate BaseAttackAnimationDataExtension::GetDamage(const BaseAttackAnimationData* attackAnimation) {
  return attackAnimation ? attackAnimation->damage : AnyTemplate();
}

bool AttackAnimationDataExtension::GetIsRangeAttack(const AttackAnimationData* attackAnimation) {
  return attackAnimation && attackAnimation->isRangeAttack;
}

float AttackAnimationDataExtension::GetMeleeAttackDistance(const AttackAnimationData* attackAnimation) {
  return attackAnimation ? attackAnimation->meleeAttackDistance : 0;
}

// The result points into the record itself, so it must not be used after the record is gone.
const CharacterEffectData* BaseSkillCastAnimationDataExtension::GetCastEffects(
    const BaseSkillCastAnimationData* skillCastAnimation) {
  return skillCastAnimation ? &skillCastAnimation->castEffects : nullptr;
}

bool SkillCastAnimationDataExtension::GetCastAtMapCenter(const SkillCastAnimationData* skillCastAnimation) {
  return skillCastAnimation && skillCastAnimation->castAtMapCenter;
}

}  // namespace vornic
