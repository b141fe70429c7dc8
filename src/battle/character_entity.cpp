/*
 * Lets a combatant choose an action and a target, and keeps track of provocation, buffs and skills
 * that are counted in turns. DoAction serves a choice made from outside, RandomAction an automatic
 * one and DoProvokedAction a forced one; they meet in DoSelectedAction, which hands over to an
 * overrider on the node or starts the skill or the normal attack. The stored action must be set
 * before a target is judged, because SelectedSkill and CanTarget read it. While isDoingAction is
 * up, no further action starts through these ways.
 */
#include "battle/character_entity.h"

#include <algorithm>
#include <limits>

#include "battle/character_buff.h"
#include "battle/character_skill.h"
#include "battle/entity_movement.h"
#include "battle/game_play_formation.h"
#include "battle/game_play_manager.h"
#include "battle/ui/ui_character_stats.h"
#include "data/random_number_utils.h"
#include "data/weighted_randomizer.h"
#include "platform/animation/animator.h"
#include "platform/core/random.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

constexpr int kActionWeight = 5;

int FreshSeed() { return Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

/// One of the candidates, leaving out the last `spared` unless there is no other.
CharacterEntity* PickByClock(const GamePlayManager::Combatants& candidates, int spared = 0) {
  Random::Seed(static_cast<int>(WallClock::UnixMilliseconds() % 1000));
  // The upper bound is exclusive. Four candidates with one spared leave the indexes 0 to 2, while
  // a lone candidate gives an empty range, which has to yield index 0.
  return candidates.empty() ? nullptr : candidates[Random::Range(0, static_cast<int>(candidates.size()) - spared)];
}

}  // namespace

void CharacterEntity::OnCreate() {
  BaseCharacterEntity::OnCreate();
  // A trigger reports overlaps instead of blocking movement, and OnTriggerStay relies on those
  // reports to notice contact.
  if (auto* collider = GetNode().GetComponent<Collider>()) collider->isTrigger = true;
}

void CharacterEntity::OnDestroy() {
  if (UiCharacterStats()) UiCharacterStats()->GetNode().Destroy();
}

void CharacterEntity::OnFrame() {
  UpdateAnimator();
  if (!Item()) return;

  if (UICharacterStatsGeneric* stats = UiCharacterStats()) {
    IsAlive() && !forceHideCharacterStats ? stats->ShowCharacterStats() : stats->HideCharacterStats();
  }
  // Arrival is noticed in two ways, by distance here or by overlap in OnTriggerStay. With a melee
  // distance of 2, a gap of 1.5 counts as reached and a gap of exactly 2 does not.
  if (targetCharacter &&
      glm::distance(GetNode().Position(), targetCharacter->GetNode().Position()) < meleeAttackDistance) {
    isReachedTargetCharacter = true;
  }
}

void CharacterEntity::OnTriggerStay(Collider& other) {
  if (targetCharacter && &other.GetNode() == &targetCharacter->GetNode()) isReachedTargetCharacter = true;
}

void CharacterEntity::UpdateAnimator() const {
  Animator* animator = CacheAnimator();
  if (!animator) return;
  animator->SetBool(ANIM_KEY_IS_DEAD, Item() && !IsAlive());
  if (IsAlive()) animator->SetFloat(ANIM_KEY_SPEED, forcePlayMoving ? 1 : glm::length(Movement().DesiredVelocity()));
}

void CharacterEntity::ClearActionState() const {
  Animator* animator = CacheAnimator();
  if (!animator) return;
  animator->SetInteger(ANIM_KEY_ACTION_STATE, 0);
  animator->SetBool(ANIM_KEY_DO_ACTION, false);
}

EntityMovement& CharacterEntity::Movement() const {
  if (!entityMovement) entityMovement = &GetNode().GetOrAddComponent<EntityMovement>();
  return *entityMovement;
}

GamePlayFormation* CharacterEntity::CastedFormation() const { return dynamic_cast<GamePlayFormation*>(Formation()); }

bool CharacterEntity::IsActiveCharacter() const {
  const GamePlayManager* manager = GamePlayManager::Current();
  return manager && manager->ActiveCharacter() == this;
}

bool CharacterEntity::IsPlayerCharacter() const {
  const GamePlayManager* manager = GamePlayManager::Current();
  // The formation must be set, or a combatant without one would match a manager that has no
  // current team.
  return manager && Formation() && Formation() == manager->CurrentTeamFormation();
}

bool CharacterEntity::IsSameTeamWith(const CharacterEntity* target) const {
  return target && target->Formation() == Formation();
}

void CharacterEntity::SetFormation(BaseGamePlayFormation* team, int slot, Node* slotNode) {
  if (!slotNode) return;
  BaseCharacterEntity::SetFormation(team, slot, slotNode);
  TurnToEnemyFormation();

  const GamePlayManager* manager = GamePlayManager::Current();
  if (manager && CastedFormation() && CastedFormation()->foeFormation) {
    // The node's forward direction decides which way is back, so this follows the turn towards the
    // foes.
    GetNode().SetPosition(GetNode().Position() - GetNode().Forward() * manager->spawnOffset);
  }
}

void CharacterEntity::TurnToEnemyFormation() {
  Quaternion heading = kNoRotation;
  if (CastedFormation() && CastedFormation()->TryGetHeadingToFoeRotation(heading)) Movement().HeadTo(heading);
}

bool CharacterEntity::ReceiveDamage(BaseCharacterEntity& attacker, const Strike& strike) {
  if (!BaseCharacterEntity::ReceiveDamage(attacker, strike)) return false;
  if (Animator* animator = CacheAnimator()) animator->SetTrigger(ANIM_KEY_HURT);
  return true;
}

void CharacterEntity::Dead() {
  BaseCharacterEntity::Dead();
  ClearActionState();
}

std::shared_ptr<BaseCharacterSkill> CharacterEntity::NewSkill(int level, const BaseSkill& skill) {
  return std::make_shared<CharacterSkill>(level, skill);
}

std::shared_ptr<BaseCharacterBuff> CharacterEntity::NewBuff(int level, const BaseSkill& skill, int buffIndex, int,
                                                            BaseCharacterEntity& giver, BaseCharacterEntity& receiver) {
  return std::make_shared<CharacterBuff>(level, skill, buffIndex, giver, receiver);
}

void CharacterEntity::DecreaseBuffsTurn() {
  // The ids are copied, because RemoveBuff changes the collection during the walk and a poison
  // that kills the holder can make it let go of buffs too. An id that no longer yields a buff is
  // skipped.
  std::vector<std::string> ids = Buffs().Keys();
  std::ranges::reverse(ids);
  for (const std::string& id : ids) {
    // Holding a shared pointer keeps the buff alive if its own poison makes the holder drop it
    // during IncreaseTurnsCount.
    const auto buff = std::dynamic_pointer_cast<CharacterBuff>(Buffs().Get(id));
    if (!buff) continue;
    buff->IncreaseTurnsCount();
    if (buff->IsEnd()) RemoveBuff(id);
  }
}

void CharacterEntity::DecreaseSkillsTurn() {
  for (int index = 0; index < std::ssize(Skills()); ++index) {
    if (CharacterSkill* skill = SkillAt(index)) skill->IncreaseTurnsCount();
  }
}

void CharacterEntity::ApplyProvoke(CharacterEntity& attacker, int seed, float chance, int turns) {
  // A chance of 0.3 succeeds on a roll of 0.2 and fails on one of 0.5. Success replaces an earlier
  // provocation, even one with more turns left.
  if (chance < RandomNumberUtils::RandomFloat(seed, 0, 1)) return;
  provokedBy = &attacker;
  provokedTurns = turns;
}

CharacterSkill* CharacterEntity::SkillAt(int index) const {
  // ACTION_ATTACK is negative and so fails the range check, which is how a normal attack ends up
  // with no selected skill.
  return index >= 0 && index < std::ssize(Skills()) ? dynamic_cast<CharacterSkill*>(Skills()[index].get()) : nullptr;
}

CharacterSkill* CharacterEntity::SelectedSkill() const { return SkillAt(action); }

bool CharacterEntity::SetAction(int value) {
  if (isDoingAction || (value != ACTION_ATTACK && !SkillAt(value))) return false;
  action = value;
  if (GamePlayManager* manager = GamePlayManager::Current()) manager->ShowTargetScopesOrDoAction(*this);
  return true;
}

bool CharacterEntity::CanTarget(const CharacterEntity& target) const {
  const CharacterSkill* skill = SelectedSkill();
  const bool isAlly = IsSameTeamWith(&target);
  // A normal attack has no skill and falls back to the Enemy scope, so it can be aimed at living
  // foes only.
  switch (skill ? skill->CastedSkill()->usageScope : SkillUsageScope::Enemy) {
    case SkillUsageScope::Self:
      return target.IsAlive() && &target == this;
    case SkillUsageScope::Ally:
      return target.IsAlive() && isAlly;
    case SkillUsageScope::Enemy:
      return target.IsAlive() && !isAlly;
    case SkillUsageScope::All:
      return target.IsAlive();
    case SkillUsageScope::DeadAlly:
      return !target.IsAlive() && isAlly;
  }
  return false;
}

bool CharacterEntity::DoAction(int value, CharacterEntity* target) {
  if (!target || isDoingAction) return false;
  // Stored before the checks because they read it. When they fail, the new value stays, though no
  // action starts.
  action = value;
  const bool isReady = action == ACTION_ATTACK || (SelectedSkill() && SelectedSkill()->IsReady());
  if (!isReady || !CanTarget(*target)) return false;

  actionTarget = target;
  DoSelectedAction(FreshSeed());
  return true;
}

void CharacterEntity::RandomAction() {
  if (isDoingAction) return;
  // With nobody left to strike the turn ends at once. The loop below relies on there being a foe,
  // and this method as a whole on there being a current manager.
  if (GamePlayManager::Current()->GetFoes(*this).empty()) return NotifyEndAction();

  // The weights are equal: with two ready skills, the attack and each skill have one chance in
  // three.
  WeightMap<int> choices{{ACTION_ATTACK, kActionWeight}};
  for (int index = 0; index < std::ssize(Skills()); ++index) {
    if (SkillAt(index) && SkillAt(index)->IsReady()) choices.emplace_back(index, kActionWeight);
  }
  // The normal attack always finds a target, so this ends.
  do {
    action = WeightedRandomizer::From(choices).TakeOne();
    // Judges by the action just drawn. A ready skill for dead allies finds nobody while the whole
    // team lives, so it gives null and leads to another draw.
    actionTarget = PickRandomTarget();
  } while (!actionTarget);
  DoSelectedAction(FreshSeed());
}

CharacterEntity* CharacterEntity::PickRandomTarget() {
  const GamePlayManager& manager = *GamePlayManager::Current();
  // A normal attack spares the last foe while there is another.
  if (!SelectedSkill()) return PickByClock(manager.GetFoes(*this), 1);
  if (SelectedSkill()->CastedSkill()->usageScope == SkillUsageScope::Self) return this;

  auto candidates = manager.Everyone();
  std::erase_if(candidates, [this](const CharacterEntity* candidate) { return !CanTarget(*candidate); });
  return PickByClock(candidates);
}

void CharacterEntity::DoProvokedAction() {
  action = ACTION_ATTACK;
  actionTarget = provokedBy;
  // Counted down as the forced attack starts: 2 turns become 1, and at 0 IsProvoked turns false
  // although provokedBy stays set.
  if (provokedTurns > 0) --provokedTurns;
  DoSelectedAction(FreshSeed());
}

void CharacterEntity::DoSelectedAction(int seed) {
  if (isDoingAction) return;
  if (auto* overrider = GetNode().GetComponent<ICharacterEntityActionOverrider>()) {
    return overrider->DoSelectedAction(seed);
  }
  SelectedSkill() ? DoSkillAction(seed) : DoAttackAction(seed, false);
}

// For a combatant that is not the active one, the flag drops at once. For the active one it stays
// up until ResetStates lowers it.
void CharacterEntity::NotifyEndAction() {
  // The turn may still have to wait, and until it has passed no tap or auto play must start another action.
  isDoingAction = IsActiveCharacter();
  if (GamePlayManager* manager = GamePlayManager::Current()) manager->NotifyEndAction(this);
}

// Clears the choice of action and target, but leaves provocation and waiting counters in place.
void CharacterEntity::ResetStates() {
  actionTarget = nullptr;
  action = ACTION_ATTACK;
  isDoingAction = false;
}

}  // namespace vornic
