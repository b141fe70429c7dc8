/*
 * Binds a formation's fields to the content schema. Its JSON holds the id alone; title, icon and
 * type stay out.
 */
#include "data/formation.h"

#include "data/json_text.h"
#include "platform/content/schema.h"

namespace vornic {

void Formation::Describe(Schema<Formation>& schema) {
  schema.Field("id", &Formation::id);
  schema.Field("title", &Formation::title);
  schema.Field("icon", &Formation::icon);
  schema.Field("formationType", &Formation::formationType);
}

std::string Formation::ToJson() const { return JsonObject().Add("id", id).ToJson(); }

}  // namespace vornic
