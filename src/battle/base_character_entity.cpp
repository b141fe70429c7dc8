/*
 * Keeps a combatant's skills, buffs, hit points and worn models in line with its item, and settles
 * the blows it takes. SetItem comes first, since the other steps read the item's data. Attack
 * passes a strike straight to the target's ReceiveDamage or hands it to a projectile.
 * ReceiveDamage rolls each outcome from the strike's seed and changes hit points through SetHp,
 * which also handles death. Total attributes are cached: changes of buffs drop them, and
 * GetTotalAttributes compares the rest of their sources before it reuses them.
 */
#include "battle/base_character_entity.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "battle/base_game_play_formation.h"
#include "battle/base_game_play_manager.h"
#include "battle/character_buff.h"
#include "battle/character_skill.h"
#include "battle/damage.h"
#include "battle/ui/ui_character_stats.h"
#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/gameplay_rule.h"
#include "data/item.h"
#include "data/random_number_utils.h"
#include "platform/animation/animator.h"
#include "platform/content/schema.h"
#include "platform/core/numbers.h"
#include "platform/core/random.h"
#include "presentation/ui/transform_helpers.h"

namespace vornic {
namespace {

// AddSkills gives this level to the skills of the character and of its equipment alike.
constexpr int kSkillLevel = 1;

// Where each roll of a blow finds its own seed.
constexpr int kCounterRoll = 16;
constexpr int kCriticalRoll = 32;
constexpr int kBlockRoll = 48;
constexpr int kHitRoll = 64;
// Equal to kHitRoll, so the blow struck back starts from the same seed that decided whether this
// one hit.
constexpr int kCounterBlow = 64;

/// Equal bytes, equal block: quicker than comparing 28 numbers one by one, which the frames would do many times.
bool SameBlock(const CalculatedAttributes& a, const CalculatedAttributes& b) {
  // Stops the build if a field is added or padding appears, since the byte comparison relies on
  // exactly this layout. Bytes that differ for equal numbers, such as 0.0 and -0.0, merely cost a
  // new calculation.
  static_assert(std::is_trivially_copyable_v<CalculatedAttributes> &&
                sizeof(CalculatedAttributes) == 28 * sizeof(float));
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): a block of floats without padding.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Adds the rate's share, rounded up, and sets the rate to zero so that it cannot count twice. With
// 101 and 0.1 the share is 11 and the value becomes 112.
void FoldRate(float& value, float& rate) { value += static_cast<float>(CeilToInt(value * std::exchange(rate, 0))); }

}  // namespace

void EquipItemModelContainer::Describe(Schema<EquipItemModelContainer>& schema) {
  schema.Field("slotId", &EquipItemModelContainer::slotId);
  schema.Field("transform", &EquipItemModelContainer::transform);
}

void BaseCharacterEntity::Describe(Schema<BaseCharacterEntity>& schema) {
  using Self = BaseCharacterEntity;
  schema.Base<Component>();
  schema.Field("animatorController", &Self::animatorController);
  schema.Field("uiContainer", &Self::uiContainer);
  schema.Field("bodyEffectContainer", &Self::bodyEffectContainer);
  schema.Field("floorEffectContainer", &Self::floorEffectContainer);
  schema.Field("damageContainer", &Self::damageContainer);
  schema.Field("equipModelContainers", &Self::equipModelContainers);
}

void BaseCharacterEntity::OnCreate() {
  for (Handle<Node>* anchor : {&uiContainer, &bodyEffectContainer, &floorEffectContainer, &damageContainer}) {
    // Anchors left empty in content fall back to the combatant's own node, so later code such as
    // the launch of a projectile can use them without a check.
    if (!*anchor) *anchor = &GetNode();
  }
  if (animatorController && CacheAnimator()) CacheAnimator()->SetController(animatorController);
}

Animator* BaseCharacterEntity::CacheAnimator() const {
  // Found on first use. While the node has no animator, the search is repeated on each call.
  if (!cacheAnimator) cacheAnimator = GetNode().GetComponent<Animator>();
  return cacheAnimator;
}

void BaseCharacterEntity::ChangeActionClip(const AnimationClip* clip) const {
  if (Animator* animator = CacheAnimator()) animator->SetClip(ANIM_ACTION_STATE, clip);
}

void BaseCharacterEntity::SetItem(PlayerItem::Ptr value) {
  // A refused value leaves the earlier item in place. Because items without character data are
  // turned away here, later code reads CharacterData() without a check.
  if (!value || value == item || !value->CharacterData()) return;
  item = std::move(value);
  totals.reset();

  skills.clear();
  AddSkills(item->CharacterData()->skills);
  for (const auto& [place, worn] : item->EquippedItems()) {
    if (const EquipmentItem* data = worn->EquipmentData()) AddSkills(data->skills);
  }
  UpdateEquipModels();
  // Comes last, since passive skills of the new item and its equipment raise the maximum that
  // Revive fills up to.
  Revive();
}

void BaseCharacterEntity::AddSkills(const std::vector<const BaseSkill*>& definitions) {
  for (const BaseSkill* definition : definitions) {
    if (definition) skills.push_back(NewSkill(kSkillLevel, *definition));
  }
}

void BaseCharacterEntity::UpdateEquipModels() {
  OrderedMap<std::string, Node*> sockets;
  for (const auto& [slotId, socket] : equipModelContainers) {
    if (!socket) continue;
    // Sockets are emptied before the check for an item, so models that are no longer worn
    // disappear even when nothing replaces them.
    TransformHelpers::RemoveAllChildren(*socket);
    sockets.Set(slotId, socket);
  }
  if (!item) return;

  for (const auto& [place, worn] : item->EquippedItems()) {
    const EquipmentItem* data = worn->EquipmentData();
    if (!data) continue;
    for (const auto& [slotId, model] : data->equipModelTemplates) {
      // A model whose slot has no socket on this body is left out.
      if (!model || !sockets.Contains(slotId)) continue;
      Node& node = model.InstantiateNode(sockets.At(slotId));
      // Position, rotation and scale are reset so that the model sits exactly in its socket,
      // whatever its template was saved with.
      node.SetLocalPosition(Vector3(0));
      node.SetLocalRotation(kNoRotation);
      node.SetLocalScale(Vector3(1));
    }
  }
}

const std::vector<const BaseAttackAnimationData*>& BaseCharacterEntity::AttackAnimations() const {
  // Needs an item to be set.
  return item->CharacterData()->attackAnimations;
}

const CalculatedAttributes& BaseCharacterEntity::GetTotalAttributes() const {
  // The returned reference points into the cache, so it holds only until the totals are dropped or
  // worked out again.
  if (!TotalsStillHold()) {
    totals = WorkOutTotalAttributes();
    totalsSource = CurrentTotalsSource();
  }
  return *totals;
}

BaseCharacterEntity::TotalsSource BaseCharacterEntity::CurrentTotalsSource() const {
  const GameDatabase* database = PlayerItem::GameDatabase();
  TotalsSource source{database, database ? database->Items.Revision() : 0,
                      database ? database->characterBaseAttributes : CalculatedAttributes(),
                      PlayerItem::DataMap().Revision()};
  if (!item) return source;
  source.records.push_back(item);
  for (const auto& [place, worn] : item->EquippedItems()) source.records.push_back(worn);
  // Keeps a copy next to the shared record: the record shows its present state and the copy its
  // state at the time, so a change made in place can be noticed.
  for (const PlayerItem::Ptr& record : source.records) source.seen.push_back(*record);
  return source;
}

bool BaseCharacterEntity::TotalsStillHold() const {
  // Compared field by field, so that the frames in which nothing changed copy nothing.
  const GameDatabase* database = PlayerItem::GameDatabase();
  if (!totals || totalsSource.bagRevision != PlayerItem::DataMap().Revision() || totalsSource.database != database) {
    return false;
  }
  if (database && (totalsSource.itemsRevision != database->Items.Revision() ||
                   !SameBlock(totalsSource.characterBase, database->characterBaseAttributes))) {
    return false;
  }
  // The character's own item comes first in the list. An empty list means that the totals were
  // made without an item, and they hold only while there is still none.
  if (totalsSource.records.empty() ? item != nullptr : totalsSource.records.front() != item) return false;
  for (size_t i = 0; i < totalsSource.records.size(); ++i) {
    const PlayerItem& now = *totalsSource.records[i];
    const IPlayerItem& then = totalsSource.seen[i];
    // Only these fields are compared. A further field that affects attributes must be added here,
    // or stale totals would stay in use.
    if (now.exp != then.exp || !SameBlock(now.randomedAttributes, then.randomedAttributes) || now.id != then.id ||
        now.dataId != then.dataId || now.equipItemId != then.equipItemId || now.equipPosition != then.equipPosition) {
      return false;
    }
  }
  return true;
}

CalculatedAttributes BaseCharacterEntity::WorkOutTotalAttributes() const {
  if (!item) return {};
  CalculatedAttributes total = item->Attributes() + item->EquipmentBonus();
  for (const auto& skill : skills) {
    // Active skills add nothing by themselves; they count through the buffs they have given.
    if (!skill->Skill()->isPassive) continue;
    for (const BaseSkillBuff* buff : skill->Skill()->GetBuffs()) total += buff->GetAttributes(skill->Level());
  }
  for (const auto& [id, buff] : buffs) total += buff->Attributes();

  // Rates are applied after all sums are complete, so they add up and do not compound: 100 and 50
  // hp with two rates of 0.25 give 150 + 75 = 225.
  FoldRate(total.hp, total.hpRate);
  FoldRate(total.pAtk, total.pAtkRate);
  FoldRate(total.pDef, total.pDefRate);
  FoldRate(total.mAtk, total.mAtkRate);
  FoldRate(total.mDef, total.mDefRate);
  FoldRate(total.spd, total.spdRate);
  FoldRate(total.eva, total.evaRate);
  FoldRate(total.acc, total.accRate);
  return total;
}

bool BaseCharacterEntity::IsStun() const {
  return std::any_of(buffs.begin(), buffs.end(), [](const auto& entry) { return entry.second->Buff()->isStun; });
}

int BaseCharacterEntity::MaxHp() const { return TruncateToInt(GetTotalAttributes().hp); }

void BaseCharacterEntity::SetHp(float value) {
  hp = value;
  // Death removes the buffs and may thereby lower the maximum, so the cap below has to come after
  // it.
  if (!IsAlive()) Dead();
  hp = std::min(hp, static_cast<float>(MaxHp()));
}

void BaseCharacterEntity::Revive() {
  if (item) SetHp(static_cast<float>(MaxHp()));
}

void BaseCharacterEntity::Dead() {
  // Works on a copy of the ids, because each removal changes the map. Buffs go from the last to
  // the first.
  std::vector<std::string> ids = buffs.Keys();
  std::ranges::reverse(ids);
  for (const std::string& id : ids) RemoveBuff(id);
}

void BaseCharacterEntity::RemoveBuff(const std::string& id) {
  if (const auto buff = buffs.Get(id)) buff->BuffRemove();
  // The comparison in TotalsStillHold does not look at buffs, so the cache has to be dropped here.
  // An unknown id changes nothing.
  if (buffs.Remove(id)) totals.reset();
}

void BaseCharacterEntity::SetContainer(Node* value) {
  container = value;
  Node& own = GetNode();
  own.SetParent(value, false);
  own.SetLocalPosition(Vector3(0));
  own.SetLocalRotation(kNoRotation);
  own.SetActive(true);
}

void BaseCharacterEntity::SetFormation(BaseGamePlayFormation* team, int slot, Node* slotNode) {
  // Without a slot node, the earlier formation, position and parent all stay.
  if (!slotNode) return;
  formation = team;
  position = slot;
  SetContainer(slotNode);
}

void BaseCharacterEntity::SetUiCharacterStats(UICharacterStatsGeneric* value) { uiCharacterStats = value; }

void BaseCharacterEntity::Attack(BaseCharacterEntity* target, const Strike& strike) {
  if (target) target->ReceiveDamage(*this, strike);
}

void BaseCharacterEntity::Attack(BaseCharacterEntity* target, const AnyTemplate& damagePrefab, const Strike& strike) {
  // Without a projectile the blow lands at once. A null target goes the same way and is ignored
  // there.
  if (!damagePrefab || !target) return Attack(target, strike);

  // Created inactive so that it does not appear before it has been placed at the damage anchor.
  Node& projectile = damagePrefab.InstantiateInactive();
  auto* damage = projectile.GetComponent<BaseDamage>();
  if (!damage) {
    projectile.Destroy();
    // A template without a damage component still deals its blow, only without a flight.
    return Attack(target, strike);
  }
  projectile.SetPosition(damageContainer->Position());
  projectile.SetRotation(damageContainer->Rotation());
  projectile.SetActive(true);
  damage->Setup(this, target, strike);
}

bool BaseCharacterEntity::ReceiveDamage(BaseCharacterEntity& attacker, const Strike& strike) {
  if (!item || !attacker.item) return true;
  const BaseGameplayRule& rule = *GameGlobals::GameplayRule();
  // Held by value, since GetTotalAttributes returns a reference into a cache that a change of
  // buffs empties.
  const CalculatedAttributes offense = attacker.GetTotalAttributes();
  const CalculatedAttributes defense = GetTotalAttributes();
  // A negative count stands for a single hit, while 0 is passed on as it is.
  const int hitCount = strike.hitCount < 0 ? 1 : strike.hitCount;
  const auto seedOf = [&](int roll) { return OffsetSeed(strike.seed, roll); };

  float stealHp = 0;
  float damage =
      rule.GetDamage(strike.seed, attacker.item->CharacterData()->elemental, item->CharacterData()->elemental, offense,
                     defense, stealHp, strike.pAtkRate, strike.mAtkRate, hitCount, strike.fixDamage);
  if (strike.fromCounter) damage = rule.GetCounterDamage(offense, defense, damage);
  // A counter cannot be countered, or two combatants could strike back at each other without end.
  const bool isCountered = !strike.fromCounter && rule.IsCounter(seedOf(kCounterRoll), offense, defense);
  const bool isCritical = rule.IsCrit(seedOf(kCriticalRoll), offense, defense);
  // Uses the seed of the critical roll again for the extra damage. A block then reduces the damage
  // that the critical hit has already raised.
  if (isCritical) damage = rule.GetCritDamage(seedOf(kCriticalRoll), offense, defense, damage);
  const bool isBlocked = rule.IsBlock(seedOf(kBlockRoll), offense, defense);
  if (isBlocked) damage = rule.GetBlockDamage(offense, defense, damage);

  // A miss leaves before anything takes effect, so it also cancels the stolen hit points and the
  // counter.
  if (!rule.IsHit(seedOf(kHitRoll), offense, defense)) {
    if (auto* manager = BaseGamePlayManager::Singleton()) manager->SpawnMissText(*this, hitCount);
    return true;
  }
  TakeHit(TruncateToInt(damage), isCritical, isBlocked, hitCount);
  attacker.StealBlood(stealHp, hitCount);
  // Even the stunned and the slain strike back.
  if (isCountered) Counter(attacker, seedOf(kCounterBlow));
  return true;
}

void BaseCharacterEntity::TakeHit(int amount, bool isCritical, bool isBlocked, int hitCount) {
  if (auto* manager = BaseGamePlayManager::Singleton()) {
    // A blow that is both blocked and critical shows the block text.
    if (isBlocked) {
      manager->SpawnBlockText(amount, *this, hitCount);
    } else if (isCritical) {
      manager->SpawnCriticalText(amount, *this, hitCount);
    } else {
      manager->SpawnDamageText(amount, *this, hitCount);
    }
  }
  SetHp(hp - static_cast<float>(amount));
  // Counts the whole amount, even when it exceeds the hit points that were left. Damage to player
  // characters is not counted.
  if (!IsPlayerCharacter()) BaseGamePlayManager::IncreaseTotalDamage(amount);
}

void BaseCharacterEntity::StealBlood(float amount, int hitCount) {
  // A dead attacker gains nothing, so stolen hit points cannot bring it back.
  if (amount <= 0 || !IsAlive()) return;
  if (auto* manager = BaseGamePlayManager::Singleton()) manager->SpawnHealText(TruncateToInt(amount), *this, hitCount);
  SetHp(hp + amount);
}

void BaseCharacterEntity::Counter(BaseCharacterEntity& target, int seed) {
  // Strikes back at once and marks the blow as a counter, which keeps it from being countered in
  // turn.
  Attack(&target, {.seed = seed, .fromCounter = true});
}

void BaseCharacterEntity::ApplyBuff(BaseCharacterEntity& caster, int level, const BaseSkill* skill, int buffIndex,
                                    int seed) {
  if (!skill || !IsAlive()) return;
  const auto definitions = skill->GetBuffs();
  // An index outside the skill's list, or an empty entry, gives no buff.
  if (buffIndex < 0 || buffIndex >= std::ssize(definitions) || !definitions[buffIndex]) return;

  // A nerf is resisted when the resistance is at least the draw: with a draw of 0.4, a chance of
  // 0.5 resists and 0.3 does not. A resisted nerf clears no buffs either.
  const BaseSkillBuff& definition = *definitions[buffIndex];
  // This is the very draw that passed the apply chance.
  if (definition.type == BuffType::Nerf &&
      GetTotalAttributes().resistanceChance >= RandomNumberUtils::RandomFloat(seed, 0, 1)) {
    if (auto* manager = BaseGamePlayManager::Singleton()) manager->SpawnResistText(*this, 1);
    return;
  }
  // Clears before the new buff joins the map, so it cannot count itself among those to remove.
  ClearBuffsFor(definition);

  const auto buff = NewBuff(level, *skill, buffIndex, seed, caster, *this);
  // Its first poison may already have killed.
  if (buff->GetRemainsDuration() <= 0 || !IsAlive()) return buff->BuffRemove();
  // A buff with the same id is ended properly before the new one takes its place, so the two do
  // not stack.
  RemoveBuff(buff->Id());
  buffs.Set(buff->Id(), buff);
  // RemoveBuff drops the totals only if it found an old buff, so a buff that is new here needs its
  // own reset.
  totals.reset();
}

void BaseCharacterEntity::ClearBuffsFor(const BaseSkillBuff& definition) {
  int buffsToClear = definition.clearBuffs;
  int nerfsToClear = definition.clearNerfs;
  for (const auto& buff : buffs.Values()) {
    // Picks which allowance to use up; anything that is not a Buff counts as a nerf. With one buff
    // and two nerfs to clear, the series buff, nerf, buff loses its first two entries and keeps
    // the last.
    int& toClear = buff->Buff()->type == BuffType::Buff ? buffsToClear : nerfsToClear;
    if (toClear <= 0) continue;
    --toClear;
    RemoveBuff(buff->Id());
  }
}

}  // namespace vornic
