#pragma once

#include <deque>
#include <vector>

#include "battle/base_character_entity.h"
#include "platform/physics/collider.h"

namespace vornic {

class AnimationData;
class AttackAnimationData;
class CharacterSkill;
class Damage;
class EntityMovement;
class GamePlayFormation;
enum class BuffType;
struct SkillAttack;

/// For a component on a combatant's node that plays its actions out in place of the built-in routines.
class ICharacterEntityActionOverrider {
 public:
  virtual void DoSelectedAction(int seed) = 0;

 protected:
  ~ICharacterEntityActionOverrider() = default;
};

/// The combatant of the turn-based battle: chooses an action and a target, and plays the action out.
class CharacterEntity : public BaseCharacterEntity, public ITriggerStayHandler {
 public:
  static constexpr const char* ANIM_KEY_IS_DEAD = "IsDead";
  static constexpr const char* ANIM_KEY_SPEED = "Speed";
  static constexpr const char* ANIM_KEY_ACTION_STATE = "ActionState";
  static constexpr const char* ANIM_KEY_DO_ACTION = "DoAction";
  static constexpr const char* ANIM_KEY_HURT = "Hurt";
  /// Every other action is an index into `Skills()`.
  static constexpr int ACTION_ATTACK = -100;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnTriggerStay(Collider& other) override;

  bool IsActiveCharacter() const override;
  bool IsPlayerCharacter() const override;
  void Dead() override;
  void SetFormation(BaseGamePlayFormation* team, int slot, Node* slotNode) override;
  bool ReceiveDamage(BaseCharacterEntity& attacker, const Strike& strike) override;
  /// Strikes back after whatever this combatant is already doing.
  void Counter(BaseCharacterEntity& target, int seed) override;

  GamePlayFormation* CastedFormation() const;
  bool IsSameTeamWith(const CharacterEntity* target) const;
  int CurrentTimeCount() const { return currentTimeCount; }
  void SetCurrentTimeCount(int value) { currentTimeCount = value; }
  bool Selectable() const { return selectable; }
  void SetSelectable(bool value) { selectable = value; }
  bool ForcePlayMoving() const { return forcePlayMoving; }
  void SetForcePlayMoving(bool value) { forcePlayMoving = value; }
  bool ForceHideCharacterStats() const { return forceHideCharacterStats; }
  void SetForceHideCharacterStats(bool value) { forceHideCharacterStats = value; }

  int Action() const { return action; }
  CharacterEntity* ActionTarget() const { return actionTarget; }
  /// Null unless the action is a skill.
  CharacterSkill* SelectedSkill() const;
  /// From the start of an action until the next turn is handed out, and during a counter.
  bool IsDoingAction() const { return isDoingAction; }
  /// Whether an action, a counter or a projectile of its own has yet to end.
  bool IsBusy() const;

  /// Chooses the action and has its targets marked. A skill need not be ready for that.
  bool SetAction(int value);
  /// Whether the chosen action can be aimed at that combatant.
  bool CanTarget(const CharacterEntity& target) const;
  /// Starts the action, if the target suits it.
  bool DoAction(CharacterEntity* target) { return DoAction(action, target); }
  bool DoAction(int value, CharacterEntity* target);
  void RandomAction();
  void DoProvokedAction();
  void DoSelectedAction(int seed);
  void DoAttackAction(int seed, bool fromCounter);
  void DoSkillAction(int seed);
  void NotifyEndAction();
  void ResetStates();
  void ClearActionState() const;

  CharacterEntity* ProvokedBy() const { return provokedBy; }
  int ProvokedTurns() const { return provokedTurns; }
  /// Also by a provoker who has died since.
  bool IsProvoked() const { return provokedTurns > 0 && provokedBy; }
  void ApplyProvoke(CharacterEntity& attacker, int seed, float chance, int turns);
  void DecreaseBuffsTurn();
  void DecreaseSkillsTurn();

  bool IsMovingToTarget() const { return isMovingToTarget; }
  RoutineHandle MoveTo(const Vector3& destination, float speed);
  /// Stops on contact, or within the distance.
  RoutineHandle MoveTo(CharacterEntity* character, float speed, float distance);
  void TurnToEnemyFormation();

  /// Its projectiles in flight.
  std::vector<Handle<Damage>>& Damages() { return damages; }

 protected:
  std::shared_ptr<BaseCharacterSkill> NewSkill(int level, const BaseSkill& skill) override;
  std::shared_ptr<BaseCharacterBuff> NewBuff(int level, const BaseSkill& skill, int buffIndex, int seed,
                                             BaseCharacterEntity& giver, BaseCharacterEntity& receiver) override;

 private:
  /// A counter that waits for its turn.
  struct PendingCounter {
    Handle<CharacterEntity> target;
    int seed = 0;
  };

  CharacterSkill* SkillAt(int index) const;
  CharacterEntity* PickRandomTarget();
  bool HasProjectiles() const;
  EntityMovement& Movement() const;
  void UpdateAnimator() const;

  Routine Perform(Routine steps, bool fromCounter);
  void StartNextCounter();
  Routine DoAttackActionRoutine(int seed, bool fromCounter);
  Routine DoSkillActionRoutine(int seed);
  Routine ApplyBuffsRoutine(BuffType type, int seed);
  Routine SkillAttackRoutine(int seed);
  Routine MoveToRoutine(Vector3 destination, float speed);
  Routine WaitForProjectiles();
  RoutineHandle Approach(const AttackAnimationData* animation);
  RoutineHandle ReturnToSlot();
  void PlayAnimation(const AnimationData* animation) const;
  void GiveBuff(int buffIndex, int seed);
  void LandSkillAttack(const SkillAttack& attack, std::vector<Handle<CharacterEntity>> foes, int seed);

  int action = ACTION_ATTACK;
  Handle<CharacterEntity> actionTarget;
  bool isDoingAction = false;
  bool isPerforming = false;
  std::deque<PendingCounter> pendingCounters;
  bool isMovingToTarget = false;
  bool forcePlayMoving = false;
  bool forceHideCharacterStats = false;
  int currentTimeCount = 0;
  bool selectable = false;
  Handle<CharacterEntity> provokedBy;
  int provokedTurns = 0;
  std::vector<Handle<Damage>> damages;
  Handle<CharacterEntity> targetCharacter;
  RoutineHandle movingRoutine;
  float meleeAttackDistance = 0;
  bool isReachedTargetCharacter = false;
  mutable Handle<EntityMovement> entityMovement;
};

}  // namespace vornic
