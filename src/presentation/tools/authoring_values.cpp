/*
 * Lists the stored fields of small authoring values for the schema, and keeps a layer index usable
 * as a bit number.
 */
#include "presentation/tools/authoring_values.h"

#include "platform/content/schema.h"
#include "platform/physics/layer_mask.h"

namespace vornic {

void InspectorHelpBox::Describe(Schema<InspectorHelpBox>& schema) {
  schema.Field("text", &InspectorHelpBox::text);
  schema.Field("type", &InspectorHelpBox::type);
}

void LayerReference::Describe(Schema<LayerReference>& schema) {
  schema.Field("layerIndex", &LayerReference::layerIndex);
}

void LayerReference::Set(int index) {
  if (index > 0 && index < LayerMask::kLayerCount) layerIndex = index;
}

int32_t LayerReference::Mask() const {
  // The constructor and loaded data can hold an index that Set would refuse. The AND wraps it into
  // range: 33 becomes 1, and -1 becomes 31.
  return static_cast<int32_t>(LayerMask::Of(layerIndex & (LayerMask::kLayerCount - 1)).bits);
}

void SceneReference::Describe(Schema<SceneReference>& schema) { schema.Field("sceneName", &SceneReference::sceneName); }

void TagReference::Describe(Schema<TagReference>& schema) { schema.Field("tag", &TagReference::tag); }

}  // namespace vornic
