/*
 * Registers the fields shared by authored records and resolves their localized texts.
 */
#include "data/base_game_data.h"

#include "platform/content/schema.h"

namespace vornic {

// Derived records include these through `schema.Base<BaseGameData>()`. The raw `id` is registered,
// which may be empty; code that needs an identifier should call `Id()`, which covers that case.
void BaseGameData::Describe(Schema<BaseGameData>& schema) {
  schema.Field("id", &BaseGameData::id);
  schema.Field("title", &BaseGameData::title);
  schema.Field("titles", &BaseGameData::titles);
  schema.Field("description", &BaseGameData::description);
  schema.Field("descriptions", &BaseGameData::descriptions);
  schema.Field("tag", &BaseGameData::tag);
  schema.Field("category", &BaseGameData::category);
  schema.Field("icon", &BaseGameData::icon);
  schema.Field("icon2", &BaseGameData::icon2);
  schema.Field("icon3", &BaseGameData::icon3);
}

std::string BaseGameData::Title() const { return Language::GetText(titles, title); }

std::string BaseGameData::Description() const { return Language::GetText(descriptions, description); }

}  // namespace vornic
