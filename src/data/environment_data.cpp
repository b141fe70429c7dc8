/*
 * Binds the list of scenery templates to the content schema by name.
 */
#include "data/environment_data.h"

#include "platform/content/schema.h"

namespace vornic {

void EnvironmentData::Describe(Schema<EnvironmentData>& schema) {
  schema.Field("environmentObjects", &EnvironmentData::environmentObjects);
}

}  // namespace vornic
