/*
 * Spawns effects, plays them and sees to their removal. InstantiateTo makes one copy and
 * InstantiatesTo a character's set; on creation an effect starts its particles and sounds and
 * remembers them. One that does not loop sets its removal timer at its start, while a looping one
 * waits for DestroyEffect.
 */
#include "battle/game_effect.h"

#include "battle/base_character_entity.h"
#include "data/character_effect_data.h"
#include "platform/audio/audio_source.h"
#include "platform/content/schema.h"
#include "platform/render/particle_system.h"

namespace vornic {

void GameEffect::Describe(Schema<GameEffect>& schema) {
  schema.Base<Component>();
  schema.Field("isLoop", &GameEffect::isLoop);
  schema.Field("lifeTime", &GameEffect::lifeTime);
}

GameEffect& GameEffect::InstantiateTo(const AnyTemplate& prefab, Node* parent, bool asChildren) {
  auto& effect = Template<GameEffect>(prefab).Instantiate(asChildren ? parent : nullptr);
  Node& copy = effect.GetNode();
  // Whatever offset, rotation and scale the template has are dropped, so that the copy sits
  // exactly on its parent.
  copy.SetLocalPosition(Vector3(0));
  copy.SetLocalRotation(kNoRotation);
  copy.SetLocalScale(Vector3(1));
  copy.SetActive(true);
  return effect;
}

void GameEffect::OnCreate() {
  for (ParticleSystem* system : GetNode().GetComponentsInChildren<ParticleSystem>()) {
    // The handles are kept because DestroyEffect has to reach each system later to stop its loop.
    particles.emplace_back(system)->Play();
  }
  for (AudioSource* source : GetNode().GetComponentsInChildren<AudioSource>()) {
    audioSources.emplace_back(source);
    // A source below this one is not enabled yet, and cannot play before it is.
    source->playWhenEnabled = true;
    if (source->IsActiveAndEnabled()) source->Play();
  }
}

void GameEffect::OnStart() {
  if (!isLoop) GetNode().DestroyAfter(lifeTime);
}

void GameEffect::DestroyEffect() {
  // Only the looping is switched off here; the node stays for lifeTime, so what is already playing
  // can fade out.
  for (ParticleSystem* system : particles) {
    if (system) system->loop = false;
  }
  for (AudioSource* source : audioSources) {
    if (source) source->SetLoop(false);
  }
  GetNode().DestroyAfter(lifeTime);
}

GameEffects InstantiatesTo(const CharacterEffectData& data, const BaseCharacterEntity& character) {
  GameEffects effects;
  if (data.bodyEffect) effects.emplace_back(&GameEffect::InstantiateTo(data.bodyEffect, character.bodyEffectContainer));
  if (data.floorEffect) {
    effects.emplace_back(&GameEffect::InstantiateTo(data.floorEffect, character.floorEffectContainer));
  }
  return effects;
}

void DestroyEffects(GameEffects& effects) {
  // Emptying the list first makes a second call harmless, and effects that have removed themselves
  // are passed over.
  for (GameEffect* effect : std::exchange(effects, {})) {
    if (effect) effect->DestroyEffect();
  }
}

}  // namespace vornic
