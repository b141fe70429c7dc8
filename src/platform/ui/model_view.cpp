#include "platform/ui/model_view.h"

#include "platform/content/schema.h"
#include "platform/render/world.h"

namespace vornic {

void ModelView::Describe(Schema<ModelView>& schema) {
  schema.Base<Component>();
  schema.Field("viewHeight", &ModelView::viewHeight);
  schema.Field("origin", &ModelView::origin);
}

void ModelView::Paint(Painter& painter, const WidgetState& state) {
  if (viewHeight <= 0) return;
  const float unit = state.rect.height / viewHeight;
  DrawModels(painter, GetNode(), state.toScreen * Affine{{unit, 0}, {0, unit}, Affine::Onto(state.rect).Apply(origin)}, state.tint);
}

}  // namespace vornic
