/*
 * Draws a picture, or a plain color if there is none and `solid` is set, and tells the layout what
 * size the picture would like. The fill amount limits what Paint draws but not what Measure
 * returns, so only a change of picture invalidates the layout.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/content/schema.h"
#include "platform/render/painter.h"
#include "platform/ui/layout_group.h"

namespace vornic {

void Image::Describe(Schema<Image>& schema) {
  schema.Base<Graphic>();
  schema.Field("picture", &Image::picture);
  schema.Field("disabledPicture", &Image::disabledPicture);
  schema.Field("solid", &Image::solid);
  schema.Field("fit", &Image::fit);
  schema.Field("slice", &Image::slice);
  schema.Field("sliceScale", &Image::sliceScale);
  schema.Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
  schema.Field("fillOrigin", &Image::fillOrigin);
  schema.Operation("SetPicture", &Image::SetPicture);
  schema.Operation("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetPicture(Picture value) {
  if (std::exchange(picture, value) != value) InvalidateLayout();
}

// Written so that the result of dividing zero by zero reads as empty.
void Image::SetFillAmount(float value) { fillAmount = value > 0 ? std::min(value, 1.0F) : 0; }

std::optional<float> Image::Measure(int axis, float atWidth) {
  // Behind other widgets it is a background, which takes their size.
  if (!picture || IsSliced() || !GetNode().Children().empty() || GetNode().GetComponent<LayoutGroup>()) return {};
  const Vector2 natural = PictureSize(picture);
  if (axis == 0) return natural.x;
  // A picture of 200 by 100 offered a width of 300 stays at 200 and gets height 100; with a fixed
  // width it gets 150.
  const float width = GetRect().HasFixedSize(0) ? atWidth : std::min(atWidth, natural.x);
  return natural.x > 0 ? width * natural.y / natural.x : 0;
}

// In fractions of the rectangle, with y growing upwards: a quarter from the top is {0, 0.75, 1,
// 0.25}.
Rect Image::FilledPart() const {
  const float rest = 1 - fillAmount;
  if (fillOrigin == FillOrigin::Left) return {0, 0, fillAmount, 1};
  if (fillOrigin == FillOrigin::Right) return {rest, 0, fillAmount, 1};
  return {0, fillOrigin == FillOrigin::Top ? rest : 0, 1, fillAmount};
}

void Image::Paint(Painter& painter, const WidgetState& state) {
  const Picture shown = state.disabled && disabledPicture ? disabledPicture : picture;
  if (fillAmount <= 0 || state.rect.IsEmpty()) return;
  PictureStyle style;
  style.tint = GetColor() * state.tint;
  const Rect filled = Affine::Onto(state.rect).Around(FilledPart());
  if (!shown) {
    if (solid) painter.FillRect(state.toScreen, filled, style.tint);
    return;
  }
  if (IsSliced()) {
    // A sliced picture is fitted into the filled part instead of being cut, so its borders stay
    // visible at both ends.
    style.border = {slice.left, slice.bottom, slice.right, slice.top};
    style.borderScale = sliceScale;
    return painter.DrawPicture(state.toScreen, filled, shown, style);
  }

  Rect area = state.rect;
  style.part = FilledPart();
  const Vector2 natural = PictureSize(shown);
  if (fit != ImageFit::Stretch && natural.x > 0 && natural.y > 0) {
    // For a picture of 200 by 100 in a square of 100 the ratios are 0.5 and 1. Cover takes 1 and
    // gets an area of 200 by 100; otherwise 0.5 gives 100 by 50.
    const Vector2 ratio = area.Size() / natural;
    const Vector2 half =
        natural * (fit == ImageFit::Cover ? std::max(ratio.x, ratio.y) : std::min(ratio.x, ratio.y)) / 2.0F;
    area = Rect::Between(area.Center() - half, area.Center() + half);
    // Cover reaches beyond the rectangle, so only the part over the filled area is drawn, here x
    // from 0.25 to 0.75 when full.
    if (fit == ImageFit::Cover) style.part = Affine::Onto(area).Inverted().Around(filled).Intersection(kUnitRect);
  }
  painter.DrawPicture(state.toScreen, area, shown, style);
}

}  // namespace vornic
