/*
 * Paints the models through DrawModels at a uniform scale, placed and tinted by the widget's
 * state.
 */
#include "platform/ui/model_view.h"

#include "platform/content/schema.h"
#include "platform/render/world.h"

namespace vornic {

void ModelView::Describe(Schema<ModelView>& schema) {
  schema.Base<Component>();
  schema.Field("viewSize", &ModelView::viewSize);
  schema.Field("origin", &ModelView::origin);
}

void ModelView::Paint(Painter& painter, const WidgetState& state) {
  if (viewSize.x <= 0 || viewSize.y <= 0) return;
  // The smaller ratio keeps the whole viewSize visible: 220 by 520 over 2.2 by 2.6 gives 100, not
  // 200.
  const float unit = std::min(state.rect.width / viewSize.x, state.rect.height / viewSize.y);
  DrawModels(painter, GetNode(), state.toScreen * Affine{{unit, 0}, {0, unit}, Affine::Onto(state.rect).Apply(origin)},
             state.tint);
}

}  // namespace vornic
