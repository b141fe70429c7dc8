#pragma once

#include "battle/base_character_entity.h"
#include "data/character_effect_data.h"

namespace vornic {

class CharacterEntity;
class EntityMovement;

/// Carries a blow from an attacker to a target.
class BaseDamage : public Component {
 public:
  virtual void Setup(BaseCharacterEntity* from, BaseCharacterEntity* to, const Strike& blow) = 0;
};

/// A projectile that flies to its target, and there plays its hit effects and lands the blow.
class Damage : public BaseDamage {
 public:
  enum class SpawnMode { SpawnAtAttacker, SpawnAtTarget };
  enum class HitSpawnMode { HitAtBody, HitAtFloor };

  CharacterEffectData hitEffects;
  /// At 0 it does not fly, but lands with the next fixed step.
  float missileSpeed = 0;
  /// In either mode the flight starts at the attacker.
  SpawnMode spawnMode = SpawnMode::SpawnAtAttacker;
  HitSpawnMode hitSpawnMode = HitSpawnMode::HitAtBody;
  float spawnOffsetY = 0;

  static void Describe(Schema<Damage>& schema);
  void OnFixedStep() override;
  void Setup(BaseCharacterEntity* from, BaseCharacterEntity* to, const Strike& blow) override;

 private:
  Handle<CharacterEntity> attacker;
  Handle<CharacterEntity> target;
  Strike strike;
  Handle<EntityMovement> entityMovement;
  bool isInFlight = false;
};

constexpr auto EnumNames(Damage::SpawnMode) { return "SpawnAtAttacker SpawnAtTarget"; }
constexpr auto EnumNames(Damage::HitSpawnMode) { return "HitAtBody HitAtFloor"; }

}  // namespace vornic
