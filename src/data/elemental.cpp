/*
 * Describes an element's list of factors and turns it into a lookup by defending element. The
 * lookup is built on demand, so changes to the list after the first call do not show in it.
 */
#include "data/elemental.h"

#include "platform/content/schema.h"

namespace vornic {

void ElementalEffectiveness::Describe(Schema<ElementalEffectiveness>& schema) {
  schema.Field("elemental", &ElementalEffectiveness::elemental);
  schema.Field("effectiveness", &ElementalEffectiveness::effectiveness);
}

void Elemental::Describe(Schema<Elemental>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("elementalEffectivenesses", &Elemental::elementalEffectivenesses);
}

const Elemental::Factors& Elemental::CacheElementEffectiveness() const {
  if (!cacheElementEffectiveness) {
    cacheElementEffectiveness.emplace();
    for (const auto& [defender, factor] : elementalEffectivenesses) {
      // Rows without an element are skipped.
      if (defender) cacheElementEffectiveness->Set(defender, factor);
    }
  }
  return *cacheElementEffectiveness;
}

}  // namespace vornic
