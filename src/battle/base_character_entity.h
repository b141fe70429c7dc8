#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/player_item.h"
#include "platform/content/assets.h"
#include "platform/core/node.h"
#include "platform/core/ordered_map.h"

namespace vornic {

class AnimationClip;
class Animator;
class AnimatorController;
class BaseAttackAnimationData;
class BaseCharacterBuff;
class BaseCharacterSkill;
class BaseGamePlayFormation;
class BaseSkill;
class BaseSkillBuff;
class UICharacterStatsGeneric;

/// Where on a model the equipment models of one slot are worn.
struct EquipItemModelContainer {
  std::string slotId;
  Handle<Node> transform;

  static void Describe(Schema<EquipItemModelContainer>& schema);
};

/// One blow on its way from an attacker to a target. The defaults are those of a normal attack.
struct Strike {
  /// Decides every roll of the blow.
  int seed = 0;
  float pAtkRate = 1;
  float mAtkRate = 1;
  /// The damage is divided by it, taken once and shown this many times.
  int hitCount = 1;
  int fixDamage = 0;
  bool fromCounter = false;
};

/// A character's model with all that changes in a battle: hit points, skills, buffs and nerfs.
class BaseCharacterEntity : public Component {
 public:
  using BuffMap = OrderedMap<std::string, std::shared_ptr<BaseCharacterBuff>>;
  using SkillList = std::vector<std::shared_ptr<BaseCharacterSkill>>;

  static constexpr const char* ANIM_ACTION_STATE = "_Action";

  const AnimatorController* animatorController = nullptr;
  // From its creation on, each of these four is the combatant's own node unless set.
  Handle<Node> uiContainer;
  Handle<Node> bodyEffectContainer;
  Handle<Node> floorEffectContainer;
  Handle<Node> damageContainer;
  std::vector<EquipItemModelContainer> equipModelContainers;

  static void Describe(Schema<BaseCharacterEntity>& schema);
  void OnCreate() override;

  const PlayerItem::Ptr& Item() const { return item; }
  /// Takes the character's skills and equipment models, at full hit points. Anything but a character is ignored.
  void SetItem(PlayerItem::Ptr value);
  const SkillList& Skills() const { return skills; }
  /// In the order in which they were applied.
  const BuffMap& Buffs() const { return buffs; }
  const std::vector<const BaseAttackAnimationData*>& AttackAnimations() const;
  /// Worked out again only after the record or what it wears, the bag, the game data or the buffs changed.
  const CalculatedAttributes& GetTotalAttributes() const;
  bool IsStun() const;

  /// Overkill leaves it below 0.
  float Hp() const { return hp; }
  void SetHp(float value);
  int MaxHp() const;
  bool IsAlive() const { return hp > 0; }
  void Revive();
  virtual void Dead();

  BaseGamePlayFormation* Formation() const { return formation; }
  int Position() const { return position; }
  Node* Container() const { return container; }
  /// Stands the model on that node and activates it.
  void SetContainer(Node* value);
  virtual void SetFormation(BaseGamePlayFormation* team, int slot, Node* slotNode);
  bool IsBoss() const { return isBoss; }
  void SetIsBoss(bool value) { isBoss = value; }
  UICharacterStatsGeneric* UiCharacterStats() const { return uiCharacterStats; }
  void SetUiCharacterStats(UICharacterStatsGeneric* value);
  virtual bool IsActiveCharacter() const { return false; }
  virtual bool IsPlayerCharacter() const { return false; }

  virtual void Attack(BaseCharacterEntity* target, const Strike& strike);
  /// With a projectile template, the blow lands when the projectile does.
  virtual void Attack(BaseCharacterEntity* target, const AnyTemplate& damagePrefab, const Strike& strike);
  /// True for a miss too.
  virtual bool ReceiveDamage(BaseCharacterEntity& attacker, const Strike& strike);
  virtual void Counter(BaseCharacterEntity& target, int seed);
  virtual void ApplyBuff(BaseCharacterEntity& caster, int level, const BaseSkill* skill, int buffIndex, int seed);

  virtual void UpdateEquipModels();
  /// Null for a model that has none.
  Animator* CacheAnimator() const;
  void ChangeActionClip(const AnimationClip* clip) const;

 protected:
  virtual std::shared_ptr<BaseCharacterSkill> NewSkill(int level, const BaseSkill& skill) = 0;
  virtual std::shared_ptr<BaseCharacterBuff> NewBuff(int level, const BaseSkill& skill, int buffIndex, int seed,
                                                     BaseCharacterEntity& giver, BaseCharacterEntity& receiver) = 0;
  void RemoveBuff(const std::string& id);

 private:
  void AddSkills(const std::vector<const BaseSkill*>& definitions);
  void ClearBuffsFor(const BaseSkillBuff& definition);
  void TakeHit(int amount, bool isCritical, bool isBlocked, int hitCount);
  void StealBlood(float amount, int hitCount);
  CalculatedAttributes WorkOutTotalAttributes() const;

  /// What the kept totals were worked out from, besides the skills and buffs, whose changes drop them: the game data,
  /// the bag, and the record and what it wears as they were then, since a record may be changed in place.
  struct TotalsSource {
    const vornic::GameDatabase* database = nullptr;
    uint64_t itemsRevision = 0;
    CalculatedAttributes characterBase;
    uint64_t bagRevision = 0;
    /// The record first, then what it wears.
    PlayerItem::List records;
    std::vector<IPlayerItem> seen;
  };
  TotalsSource CurrentTotalsSource() const;
  bool TotalsStillHold() const;

  PlayerItem::Ptr item;
  BuffMap buffs;
  SkillList skills;
  Handle<BaseGamePlayFormation> formation;
  int position = 0;
  float hp = 0;
  bool isBoss = false;
  Handle<UICharacterStatsGeneric> uiCharacterStats;
  Handle<Node> container;
  mutable Handle<Animator> cacheAnimator;
  mutable std::optional<CalculatedAttributes> totals;
  mutable TotalsSource totalsSource;
};

}  // namespace vornic
