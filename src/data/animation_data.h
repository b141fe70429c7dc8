#pragma once

#include "data/character_effect_data.h"
#include "platform/content/assets.h"

namespace vornic {

class AnimationClip;

enum class AnimationDataType { ChangeAnimationByState, ChangeAnimationByClip };
constexpr auto EnumNames(AnimationDataType) { return "ChangeAnimationByState ChangeAnimationByClip"; }

/// One animation of a character: a state of its animator, or a clip to play.
class AnimationData : public DataAsset {
 public:
  AnimationDataType type = AnimationDataType::ChangeAnimationByState;
  int animationActionState = 0;
  float animationDuration = 0;
  const AnimationClip* animationClip = nullptr;

  static void Describe(Schema<AnimationData>& schema);

  /// In seconds.
  float AnimationDuration() const;
};

/// An animation that lands a hit.
class BaseAttackAnimationData : public AnimationData {
 public:
  /// The share of the animation after which the hit lands.
  float hitDurationRate = 0;
  /// The projectile that carries the hit, if it has one.
  AnyTemplate damage;

  static void Describe(Schema<BaseAttackAnimationData>& schema);

 protected:
  BaseAttackAnimationData() = default;
};

/// An attack of the turn-based battle, made from afar or after walking up to the target.
class AttackAnimationData : public BaseAttackAnimationData {
 public:
  bool isRangeAttack = false;
  float meleeAttackDistance = 0;

  static void Describe(Schema<AttackAnimationData>& schema);
};

/// An animation that casts a skill.
class BaseSkillCastAnimationData : public AnimationData {
 public:
  CharacterEffectData castEffects;

  static void Describe(Schema<BaseSkillCastAnimationData>& schema);

 protected:
  BaseSkillCastAnimationData() = default;
};

/// A cast of the turn-based battle, made on the spot or in the middle of the field.
class SkillCastAnimationData : public BaseSkillCastAnimationData {
 public:
  bool castAtMapCenter = false;

  static void Describe(Schema<SkillCastAnimationData>& schema);
};

// An animation is optional wherever it is named, so each of these answers 0, false or none for a missing one.

namespace AnimationDataExtension {
int GetAnimationActionState(const AnimationData* animation);
float GetAnimationDuration(const AnimationData* animation);
const AnimationClip* GetAnimationClip(const AnimationData* animation);
}  // namespace AnimationDataExtension

namespace BaseAttackAnimationDataExtension {
float GetHitDuration(const BaseAttackAnimationData* attackAnimation);
AnyTemplate GetDamage(const BaseAttackAnimationData* attackAnimation);
}  // namespace BaseAttackAnimationDataExtension

namespace AttackAnimationDataExtension {
bool GetIsRangeAttack(const AttackAnimationData* attackAnimation);
float GetMeleeAttackDistance(const AttackAnimationData* attackAnimation);
}  // namespace AttackAnimationDataExtension

namespace BaseSkillCastAnimationDataExtension {
const CharacterEffectData* GetCastEffects(const BaseSkillCastAnimationData* skillCastAnimation);
}  // namespace BaseSkillCastAnimationDataExtension

namespace SkillCastAnimationDataExtension {
bool GetCastAtMapCenter(const SkillCastAnimationData* skillCastAnimation);
}  // namespace SkillCastAnimationDataExtension

}  // namespace vornic
