/*
 * Registers the two effect templates with the content schema, each under its own member name.
 */
#include "data/character_effect_data.h"

#include "platform/content/schema.h"

namespace vornic {

void CharacterEffectData::Describe(Schema<CharacterEffectData>& schema) {
  schema.Field("bodyEffect", &CharacterEffectData::bodyEffect);
  schema.Field("floorEffect", &CharacterEffectData::floorEffect);
}

}  // namespace vornic
