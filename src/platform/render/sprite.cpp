/*
 * Turns drawable components into painter calls. The placement they are given already holds the
 * transform and the inherited tint; a sprite and a backdrop multiply in their own colour. A rig
 * settles only its side and tilt, then goes through DrawFlat, which adds its colour and draws all
 * its parts.
 */
#include "platform/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/content/schema.h"
#include "platform/core/node.h"
#include "platform/render/painter.h"
#include "platform/render/view.h"
#include "platform/render/world.h"

namespace vornic {
namespace {

/// A rig that looks straight into the screen or out of it must not flicker between its two sides.
constexpr float kClearlyLeft = -0.01F;

}  // namespace

void Drawable::Describe(Schema<Drawable>& schema) {
  schema.Base<Component>();
  schema.Field("sortingLayer", &Drawable::sortingLayer);
  schema.Field("order", &Drawable::order);
}

void Sprite::Describe(Schema<Sprite>& schema) {
  schema.Base<Drawable>();
  schema.Field("picture", &Sprite::picture);
  schema.Field("pivot", &Sprite::pivot);
  schema.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
  schema.Field("color", &Sprite::color);
  schema.Field("additive", &Sprite::additive);
}

void Sprite::Draw(Painter& painter, const Placement& placement) const {
  // In units: 200 by 100 pixels at 100 per unit make 2 by 1, which a pivot of 0.5 lays from -1 to
  // 1 and from -0.5 to 0.5.
  const Vector2 size = PictureSize(picture) / pixelsPerUnit;
  painter.DrawPicture(placement.toScreen, Rect::Between(-pivot * size, (1.0F - pivot) * size), picture,
                      {.tint = color * placement.tint, .additive = additive, .smooth = placement.jointed});
}

void Backdrop::Describe(Schema<Backdrop>& schema) {
  schema.Base<Drawable>();
  schema.Field("picture", &Backdrop::picture);
  schema.Field("pivot", &Backdrop::pivot);
  schema.Field("color", &Backdrop::color);
}

void Backdrop::Draw(Painter& painter, const Placement& placement) const {
  const Rect view = placement.view ? placement.view->viewport : painter.Clip();
  const Vector2 authored = PictureSize(picture);
  // The larger ratio covers both sides: 200 by 100 in a view of 400 by 300 gives 2 and 3, so it
  // becomes 600 by 300, and a pivot of 0.5 leaves 100 outside at the left and right.
  const Vector2 size = authored * std::max(view.width / authored.x, view.height / authored.y);
  const Vector2 corner = view.Min() + (view.Size() - size) * pivot;
  painter.DrawPicture({}, Rect::Between(corner, corner + size), picture, {.tint = color * placement.tint});
}

void Rig::Describe(Schema<Rig>& schema) {
  schema.Base<Drawable>();
  schema.Field("color", &Rig::color);
  schema.Field("aim", &Rig::aim);
}

void Rig::Draw(Painter& painter, const Placement& placement) const {
  // The forward as the camera sees it, so the side is judged on the screen and not in the world.
  const Vector2 heading = Inverse(placement.view ? placement.view->rotation : kNoRotation) * GetNode().Forward();
  Placement facing = placement;
  if (heading.x < kClearlyLeft) facing.toScreen.xAxis *= -1;
  // The mirroring already shows the left, so the tilt drops the sign of x: (-1, 1) tilts by 45
  // degrees, not 135.
  if (aim) {
    facing.toScreen = facing.toScreen * Affine::Turn(std::atan2(heading.y, std::abs(heading.x)) / kRadiansPerDegree);
  }
  DrawFlat(painter, GetNode(), facing);
}

void Tint::Describe(Schema<Tint>& schema) {
  schema.Base<Component>();
  schema.Field("color", &Tint::color);
}

}  // namespace vornic
