/*
 * Sends a blow across the field and lands it once. Setup starts the flight, or puts the node
 * straight onto the target, and enters the projectile in the attacker's list; the fixed step waits
 * for the movement to end, then plays the effects, has the attacker strike and takes the
 * projectile off that list.
 */
#include "battle/damage.h"

#include "battle/character_entity.h"
#include "battle/entity_movement.h"
#include "battle/game_effect.h"
#include "platform/content/schema.h"

namespace vornic {

void Damage::Describe(Schema<Damage>& schema) {
  schema.Base<Component>();
  schema.Field("hitEffects", &Damage::hitEffects);
  schema.Field("missileSpeed", &Damage::missileSpeed);
  schema.Field("spawnMode", &Damage::spawnMode);
  schema.Field("hitSpawnMode", &Damage::hitSpawnMode);
  schema.Field("spawnOffsetY", &Damage::spawnOffsetY);
}

void Damage::Setup(BaseCharacterEntity* from, BaseCharacterEntity* to, const Strike& blow) {
  attacker = dynamic_cast<CharacterEntity*>(from);
  target = dynamic_cast<CharacterEntity*>(to);
  if (!attacker || !target) return;
  strike = blow;

  const Node& anchor = hitSpawnMode == HitSpawnMode::HitAtFloor ? *to->floorEffectContainer : *to->bodyEffectContainer;
  if (missileSpeed != 0) {
    entityMovement = &GetNode().GetOrAddComponent<EntityMovement>();
    entityMovement->StartMove(anchor.Position() + kUp * spawnOffsetY, missileSpeed);
  } else {
    GetNode().SetPosition(anchor.Position());
  }
  isInFlight = true;
  attacker->Damages().emplace_back(this);
}

void Damage::OnFixedStep() {
  // Without a missile speed Setup adds no movement, so there is nothing to wait for.
  if (!isInFlight || (entityMovement && entityMovement->IsMoving())) return;
  // Cleared first, so that a further step cannot land the same blow again.
  isInFlight = false;
  GetNode().Destroy();

  // Either side may vanish during the flight: no target means no effects, no attacker means no
  // blow.
  if (target) InstantiatesTo(hitEffects, *target);
  if (!attacker) return;
  attacker->Attack(target, strike);
  std::erase(attacker->Damages(), this);
}

}  // namespace vornic
