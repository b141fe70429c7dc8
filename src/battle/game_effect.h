#pragma once

#include <vector>

#include "platform/content/assets.h"
#include "platform/core/node.h"

namespace vornic {

class AudioSource;
class BaseCharacterEntity;
class ParticleSystem;
struct CharacterEffectData;

/// Particles and sounds that play from their creation and then remove themselves.
class GameEffect : public Component {
 public:
  /// A looping effect stays until `DestroyEffect`.
  bool isLoop = false;
  float lifeTime = 0;

  static void Describe(Schema<GameEffect>& schema);
  /// A copy on the parent, or at the world's origin unless `asChildren`.
  static GameEffect& InstantiateTo(const AnyTemplate& prefab, Node* parent, bool asChildren = true);

  void OnCreate() override;
  void OnStart() override;
  /// Lets the running cycle finish, and goes `lifeTime` later.
  void DestroyEffect();

 private:
  std::vector<Handle<ParticleSystem>> particles;
  std::vector<Handle<AudioSource>> audioSources;
};

using GameEffects = std::vector<Handle<GameEffect>>;

/// Spawns the body effect and then the floor effect on the character, as far as they are set.
GameEffects InstantiatesTo(const CharacterEffectData& data, const BaseCharacterEntity& character);
/// Ends those that still exist, and empties the list.
void DestroyEffects(GameEffects& effects);

}  // namespace vornic
