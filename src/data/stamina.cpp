/*
 * Maps the authored fields of recovering resources and stamina amounts to content files and writes
 * both as JSON. It also turns the authored recovery time, a number with a unit, into plain
 * seconds.
 */
#include "data/stamina.h"

#include "data/json_text.h"
#include "platform/content/schema.h"

namespace vornic {

void RecoveringResource::Describe(Schema<RecoveringResource>& schema) {
  schema.Base<CountedResource>();
  schema.Field("maxAmountTable", &RecoveringResource::maxAmountTable);
  schema.Field("refillPrices", &RecoveringResource::refillPrices);
  schema.Field("recoverUnit", &RecoveringResource::recoverUnit);
  schema.Field("recoverDuration", &RecoveringResource::recoverDuration);
}

std::int64_t RecoveringResource::RecoverSeconds() const {
  // Widened to 64 bits before it is multiplied: 24856 days already exceed what a 32-bit int holds
  // in seconds.
  const std::int64_t duration = recoverDuration;
  switch (recoverUnit) {
    case StaminaUnit::Minutes:
      return duration * 60;
    case StaminaUnit::Hours:
      return duration * 3600;
    case StaminaUnit::Days:
      return duration * 86400;
    // Seconds need no factor, and a value outside the enum counts as seconds too. For comparison,
    // 5 with Minutes gives 300.
    default:
      return duration;
  }
}

std::string RecoveringResource::ToJson() const {
  return JsonObject()
      .Add("id", id)
      .Add("maxAmountTable", maxAmountTable)
      .Add("refillPrices", refillPrices)
      .Add("recoverUnit", recoverUnit)
      .Add("recoverDuration", recoverDuration)
      .ToJson();
}

void StaminaAmount::Describe(Schema<StaminaAmount>& schema) {
  schema.Field("id", &StaminaAmount::id);
  schema.Field("amount", &StaminaAmount::amount);
}

std::string StaminaAmount::ToJson() const { return JsonObject().Add("id", id).Add("amount", amount).ToJson(); }

}  // namespace vornic
