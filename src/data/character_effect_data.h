#pragma once

#include "platform/content/assets.h"

namespace vornic {

/// The effects shown on a character's body and at its feet; either may be unset.
struct CharacterEffectData {
  AnyTemplate bodyEffect;
  AnyTemplate floorEffect;

  static void Describe(Schema<CharacterEffectData>& schema);

  CharacterEffectData Clone() const { return *this; }
};

}  // namespace vornic
