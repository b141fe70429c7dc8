// How a combatant plays out an attack, a counter or a skill over many frames.

#include <algorithm>

#include "battle/character_entity.h"
#include "battle/character_skill.h"
#include "battle/damage.h"
#include "battle/entity_movement.h"
#include "battle/game_effect.h"
#include "battle/game_play_manager.h"
#include "battle/skill_scopes.h"
#include "data/animation_data.h"
#include "data/random_number_utils.h"
#include "platform/animation/animator.h"
#include "platform/core/numbers.h"
#include "platform/core/random.h"

namespace vornic {
namespace {

using AnimationDataExtension::GetAnimationDuration;
using AttackAnimationDataExtension::GetIsRangeAttack;
using BaseAttackAnimationDataExtension::GetDamage;
using BaseAttackAnimationDataExtension::GetHitDuration;
using Candidates = std::vector<Handle<CharacterEntity>>;

constexpr int kSeedStepPerPick = 16;

// Dereferences the current manager without a check, so these routines need one for as long as they
// run.
const GamePlayManager& Manager() { return *GamePlayManager::Current(); }

// Copies the combatants into handles, since some of them may be gone by the time a routine that
// waited over several frames gets to them.
Candidates Kept(const GamePlayManager::Combatants& combatants) { return {combatants.begin(), combatants.end()}; }

float SecondsAfterHit(const AttackAnimationData* animation) {
  // The hit's share of the animation has been waited out already: 1.5 seconds with the hit at 0.5
  // leave 1. A hit later than the end leaves 0.
  return std::max(0.0F, GetAnimationDuration(animation) - GetHitDuration(animation));
}

/// The last animation of several is never played.
const AttackAnimationData* PickAnimation(const std::vector<const BaseAttackAnimationData*>& animations) {
  // Null also comes back when the picked entry is not an attack animation. The draw uses the
  // shared Random and not the action's seed, so the seed does not fix which animation plays.
  if (animations.empty()) return nullptr;
  return dynamic_cast<const AttackAnimationData*>(
      animations[Random::Range(0, static_cast<int>(animations.size()) - 1)]);
}

/// Gives up to `count` different candidates to `reach`. The last is picked only when no other is left.
template <class Reach>
void PickEach(Candidates candidates, int count, int& pickSeed, Reach reach) {
  for (; count > 0 && !candidates.empty(); --count) {
    const int last = static_cast<int>(candidates.size()) - 1;
    const auto picked = candidates.begin() + RandomNumberUtils::RandomInt(pickSeed, 0, last);
    // A candidate that no longer exists still uses up one of the picks.
    if (*picked) reach(**picked);
    candidates.erase(picked);
    // `pickSeed` is the caller's own variable, so a following call goes on from where this one
    // stopped, and `reach` can read the seed of the current pick through it.
    pickSeed = OffsetSeed(pickSeed, kSeedStepPerPick);
  }
}

}  // namespace

bool CharacterEntity::HasProjectiles() const {
  return std::ranges::any_of(damages, [](const Damage* damage) { return damage != nullptr; });
}

// Projectiles still in flight keep the combatant busy even after its routine has ended.
bool CharacterEntity::IsBusy() const { return isPerforming || HasProjectiles(); }

void CharacterEntity::DoAttackAction(int seed, bool fromCounter) {
  StartRoutine(Perform(DoAttackActionRoutine(seed, fromCounter), fromCounter));
}

void CharacterEntity::DoSkillAction(int seed) {
  SelectedSkill()->OnUseSkill();
  StartRoutine(Perform(DoSkillActionRoutine(seed), false));
}

void CharacterEntity::Counter(BaseCharacterEntity& target, int seed) {
  // A counter that arrives in the middle of an action waits in the queue, and Perform starts it
  // once that action is over.
  pendingCounters.push_back({dynamic_cast<CharacterEntity*>(&target), seed});
  if (!isPerforming) StartNextCounter();
}

void CharacterEntity::StartNextCounter() {
  if (pendingCounters.empty()) return;
  const PendingCounter counter = pendingCounters.front();
  // Taken off the queue before the attack starts, so that the end of this attack moves on to the
  // next counter and does not repeat this one.
  pendingCounters.pop_front();
  actionTarget = counter.target;
  DoAttackAction(counter.seed, true);
}

Routine CharacterEntity::Perform(Routine steps, bool fromCounter) {
  // Remembers the flag because a counter may run while the combatant's own action is not under
  // way, and must then leave it as it was.
  const bool wasDoingAction = std::exchange(isDoingAction, true);
  isPerforming = true;
  co_await std::move(steps);
  isPerforming = false;

  // Restored before the next counter starts, or that one would save this counter's `true` as the
  // earlier state. Only an action of the combatant's own reports its end, so countering does not
  // end a turn.
  if (fromCounter) isDoingAction = wasDoingAction;
  StartNextCounter();
  if (!fromCounter) NotifyEndAction();
}

Routine CharacterEntity::DoAttackActionRoutine(int seed, bool fromCounter) {
  const AttackAnimationData* animation = PickAnimation(AttackAnimations());
  if (!GetIsRangeAttack(animation)) co_await Approach(animation);
  PlayAnimation(animation);
  co_await Seconds(GetHitDuration(animation));

  // Lands at the hit moment of the animation. With a projectile the damage comes later, hence the
  // wait that follows.
  Attack(actionTarget, GetDamage(animation), {.seed = seed, .fromCounter = fromCounter});
  co_await WaitForProjectiles();
  co_await Seconds(SecondsAfterHit(animation));
  ClearActionState();
  // The animator must see this action end, or it would not play one that follows at once.
  co_await NextFrame();
  co_await ReturnToSlot();
}

Routine CharacterEntity::DoSkillActionRoutine(int seed) {
  const Skill& skill = *SelectedSkill()->CastedSkill();
  // Null when the skill has no cast animation or one of another type. The cast then shows no
  // effects and plays nothing.
  const auto* cast = dynamic_cast<const SkillCastAnimationData*>(skill.castAnimation);
  if (SkillCastAnimationDataExtension::GetCastAtMapCenter(cast)) {
    co_await MoveTo(Manager().MapCenterPosition(), Manager().doActionMoveSpeed);
  }

  GameEffects effects;
  if (cast) effects = InstantiatesTo(cast->castEffects, *this);
  PlayAnimation(cast);
  co_await Seconds(GetAnimationDuration(cast));
  ClearActionState();
  DestroyEffects(effects);
  // Comes before the buffs because ApplyBuff turns away the dead. One hit point is enough to let
  // them take hold.
  if (skill.reviveCharacter && actionTarget && !actionTarget->IsAlive()) actionTarget->SetHp(1);

  // Buffs come before the blows and therefore count in them. Nerfs come after, so they do not
  // weaken the target against this same attack.
  co_await ApplyBuffsRoutine(BuffType::Buff, seed);
  co_await SkillAttackRoutine(seed);
  co_await ApplyBuffsRoutine(BuffType::Nerf, seed);
  co_await ReturnToSlot();
}

Routine CharacterEntity::ApplyBuffsRoutine(BuffType type, int seed) {
  const std::vector<SkillBuff>& entries = SelectedSkill()->CastedSkill()->buffs;
  for (int index = 0; index < std::ssize(entries); ++index) {
    const SkillBuff& entry = entries[index];
    // Passes the index and not the entry, because ApplyBuff looks the buff up again in the skill's
    // list. Each entry rolls with the same seed.
    if (entry.type == type && entry.RandomToApply(seed, SelectedSkill()->Level())) GiveBuff(index, seed);
  }
  co_await NextFrame();
}

void CharacterEntity::GiveBuff(int buffIndex, int seed) {
  const Skill* skill = SelectedSkill()->CastedSkill();
  const auto give = [&](CharacterEntity& receiver) {
    receiver.ApplyBuff(*this, SelectedSkill()->Level(), skill, buffIndex, seed);
  };
  const Reach reach = ReachOf(skill->buffs[buffIndex].buffScope, IsSameTeamWith(actionTarget));
  Candidates allies = Kept(Manager().GetAllies(*this));
  Candidates foes = Kept(Manager().GetFoes(*this));

  if (reach.self) give(*this);
  if (reach.selected && actionTarget) give(*actionTarget);
  // One running seed serves both sides, so the picks among the allies decide which seed the picks
  // among the foes begin with.
  int pickSeed = seed;
  for (auto [side, count] : {std::pair(&allies, reach.allies), std::pair(&foes, reach.foes)}) {
    // Limited picks leave out the selected target, so it neither takes up a pick nor receives the
    // buff twice. A side that is reached as a whole keeps it.
    if (count != Reach::kEveryone) std::erase(*side, actionTarget.Get());
    PickEach(*side, count, pickSeed, give);
  }
}

Routine CharacterEntity::SkillAttackRoutine(int seed) {
  // The combatant walks up once for the whole skill. Later melee attacks strike from where the
  // first approach ended.
  bool hasApproached = false;
  for (const SkillAttack& attack : SelectedSkill()->CastedSkill()->attacks) {
    // Gathered anew for each attack, so the list reflects the foes of that moment.
    const Candidates foes = Kept(Manager().GetFoes(*this));
    const auto* animation = dynamic_cast<const AttackAnimationData*>(attack.attackAnimation);
    if (!GetIsRangeAttack(animation) && !hasApproached) {
      hasApproached = true;
      co_await Approach(animation);
    }
    PlayAnimation(animation);
    co_await Seconds(GetHitDuration(animation));

    LandSkillAttack(attack, foes, seed);
    co_await Seconds(SecondsAfterHit(animation));
    ClearActionState();
    co_await NextFrame();
  }
  // Waits once after the last attack, so projectiles of earlier attacks may still be flying while
  // later ones are played.
  co_await WaitForProjectiles();
}

void CharacterEntity::LandSkillAttack(const SkillAttack& attack, Candidates foes, int seed) {
  const int level = SelectedSkill()->Level();
  const SkillAttackDamage& damage = attack.attackDamage;
  // `hit` captures this strike by reference and PickEach advances its seed, which is how every
  // further target gets different rolls. Fixed damage loses its fraction: 12.9 becomes 12.
  Strike strike{seed, damage.GetPAtkDamageRate(level), damage.GetMAtkDamageRate(level), damage.hitCount,
                TruncateToInt(damage.GetFixDamage(level))};
  const auto hit = [&](CharacterEntity& target) {
    Attack(&target, GetDamage(attack.attackAnimation), strike);
    target.ApplyProvoke(*this, strike.seed, attack.provokingChance, attack.provokingTurns);
  };

  // The selected target stays a candidate, and each further blow rolls with the seed that picked its target.
  const Reach reach = ReachOf(attack.attackScope);
  if (reach.selected && actionTarget) hit(*actionTarget);
  PickEach(std::move(foes), reach.foes, strike.seed, hit);
}

Routine CharacterEntity::WaitForProjectiles() {
  while (HasProjectiles()) co_await NextFrame();
}

void CharacterEntity::PlayAnimation(const AnimationData* animation) const {
  Animator* animator = CacheAnimator();
  if (!animation || !animator) return;
  if (animation->type == AnimationDataType::ChangeAnimationByState) {
    return animator->SetInteger(ANIM_KEY_ACTION_STATE, animation->animationActionState);
  }
  // The clip must be in place before the flag below starts the action, or the animator could start
  // with the previous one.
  ChangeActionClip(animation->animationClip);
  animator->SetBool(ANIM_KEY_DO_ACTION, true);
}

RoutineHandle CharacterEntity::Approach(const AttackAnimationData* animation) {
  return MoveTo(actionTarget, Manager().doActionMoveSpeed,
                AttackAnimationDataExtension::GetMeleeAttackDistance(animation));
}

RoutineHandle CharacterEntity::ReturnToSlot() { return MoveTo(Container()->Position(), Manager().actionDoneMoveSpeed); }

RoutineHandle CharacterEntity::MoveTo(CharacterEntity* character, float speed, float distance) {
  // Without a target the handle is empty and no movement starts.
  if (!character) return {};
  targetCharacter = character;
  meleeAttackDistance = distance;
  // The position is read once, so the walk heads for where the target stood at the start, even if
  // it moves.
  return MoveTo(character->GetNode().Position(), speed);
}

RoutineHandle CharacterEntity::MoveTo(const Vector3& destination, float speed) {
  // Ends an earlier move first, so that two routines do not steer the same node.
  movingRoutine.Stop();
  isReachedTargetCharacter = false;
  isMovingToTarget = true;
  movingRoutine = StartRoutine(MoveToRoutine(destination, speed));
  return movingRoutine;
}

// Takes the destination by value, because the routine outlives the call that started it and a
// reference could dangle.
Routine CharacterEntity::MoveToRoutine(Vector3 destination, float speed) {
  Movement().StartMove(destination, speed);
  while (Movement().IsMoving() && !isReachedTargetCharacter) co_await NextFrame();
  isMovingToTarget = false;
  Movement().StopMove();

  // An approach stops wherever it has reached its target.
  if (std::exchange(targetCharacter, nullptr)) co_return;
  TurnToEnemyFormation();
  // Puts the node exactly on the destination, so that small errors of movement do not add up from
  // one action to the next.
  GetNode().SetPosition(destination);
}

}  // namespace vornic
