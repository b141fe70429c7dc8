/*
 * Binds currencies and currency amounts to the content schema and writes them as JSON objects. The
 * JSON carries ids and numbers alone, so the icons that the schema knows do not appear in it.
 */
#include "data/currency.h"

#include "data/json_text.h"
#include "platform/content/schema.h"

namespace vornic {

void CountedResource::Describe(Schema<CountedResource>& schema) {
  schema.Field("id", &CountedResource::id);
  schema.Field("icon", &CountedResource::icon);
  schema.Field("icon2", &CountedResource::icon2);
  schema.Field("icon3", &CountedResource::icon3);
}

void Currency::Describe(Schema<Currency>& schema) {
  // The base adds `id` and the three icons, so only the field that `Currency` itself declares has
  // to follow.
  schema.Base<CountedResource>();
  schema.Field("startAmount", &Currency::startAmount);
}

std::string Currency::ToJson() const { return JsonObject().Add("id", id).Add("startAmount", startAmount).ToJson(); }

void CurrencyAmount::Describe(Schema<CurrencyAmount>& schema) {
  schema.Field("id", &CurrencyAmount::id);
  schema.Field("amount", &CurrencyAmount::amount);
}

std::string CurrencyAmount::ToJson() const { return JsonObject().Add("id", id).Add("amount", amount).ToJson(); }

void CurrencyRandomAmount::Describe(Schema<CurrencyRandomAmount>& schema) {
  schema.Field("id", &CurrencyRandomAmount::id);
  schema.Field("minAmount", &CurrencyRandomAmount::minAmount);
  schema.Field("maxAmount", &CurrencyRandomAmount::maxAmount);
}

std::string CurrencyRandomAmount::ToJson() const {
  return JsonObject().Add("id", id).Add("minAmount", minAmount).Add("maxAmount", maxAmount).ToJson();
}

}  // namespace vornic
