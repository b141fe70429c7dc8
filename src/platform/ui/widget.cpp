/*
 * Ties widgets to the rectangle of their node and tells the layout when it is out of date.
 */
#include "platform/ui/widget.h"

#include "platform/content/schema.h"
#include "platform/ui/rect_transform.h"

namespace vornic {

void Widget::OnCreate() { GetRect().Invalidate(); }

RectTransform& Widget::GetRect() const {
  RectTransform* rect = RectTransform::Of(GetNode());
  return rect ? *rect : GetNode().AddComponent<RectTransform>();
}

void Widget::InvalidateLayout() const {
  // Unlike GetRect, this adds no rectangle where there is none.
  if (RectTransform* rect = RectTransform::Of(GetNode())) rect->Invalidate();
}

void Graphic::Describe(Schema<Graphic>& schema) {
  schema.Base<Component>();
  schema.Property("color", &Graphic::GetColor, &Graphic::SetAuthoredColor);
  schema.Field("blocksPointer", &Graphic::blocksPointer);
  schema.Operation("SetColor", &Graphic::SetColor);
}

// Marks the colour as chosen even if it equals the default, which HasOwnColor could not tell
// otherwise.
void Graphic::SetAuthoredColor(Color value) {
  color = value;
  colorAuthored = true;
}

}  // namespace vornic
