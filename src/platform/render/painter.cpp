/*
 * Turns rectangles, pictures and glyphs in local units into fills and stamps on a surface. Each
 * shape becomes an affine that maps the unit square to its place on screen; invisible ones are
 * dropped, and upright ones are snapped to pixels unless smooth drawing is asked for. Pictures and
 * glyphs then take a raster from the cache, and `Put` scales whatever size came back onto the
 * square. The top of the clip stack limits all of it.
 */
#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/core/numbers.h"
#include "platform/render/raster_cache.h"

namespace vornic {
namespace {

constexpr float kLongestRasterSide = 4096;
constexpr float kLongestShapeSide = 1e6F;
constexpr float kLargestGlyph = 512;
/// Less than this many pixels of slant or shift cannot be seen.
constexpr float kSliver = 0.03F;
/// Filtering blurs a little, which a finer raster makes up for.
constexpr float kOversampling = 1.15F;

// Only the off-axis parts count, so a mirrored square passes while one turned by 90 degrees does
// not.
bool IsUpright(const Affine& square) { return std::abs(square.xAxis.y) + std::abs(square.yAxis.x) < kSliver; }

Vector2 SideLengths(const Affine& square) { return {glm::length(square.xAxis), glm::length(square.yAxis)}; }

int RasterSide(float pixels) { return RoundToInt(Clamp(pixels, 1, kLongestRasterSide)); }

/// Rounds up to one of a few sizes, so that what grows or shrinks needs few rasters.
float CoarseSize(float size) { return std::exp2(std::ceil(std::log2(size) * 2) / 2); }

/// The upright square with its edges on pixel borders, still mirrored if it was.
Affine Snapped(const Affine& square) {
  Rect exact = square.Around(kUnitRect);
  // Neighbours that have drifted a hair apart must overlap rather than show a gap.
  exact.width += kSliver;
  exact.height += kSliver;
  const Rect box = PixelBox::Nearest(exact).ToRect();
  // At least one pixel each way, or a thin line could round away to nothing.
  Affine snapped = Affine::Onto({box.x, box.y, std::max(box.width, 1.0F), std::max(box.height, 1.0F)});
  // `Around` loses the direction of the axes. This maps x to 1 - x, which mirrors the content
  // within the same box.
  if (square.xAxis.x < 0) snapped = snapped * Affine::Onto({1, 0, -1, 1});
  if (square.yAxis.y < 0) snapped = snapped * Affine::Onto({0, 1, 1, -1});
  return snapped;
}

/// The pixels for one pixel of a nine-slice's border, less where opposite edges would overlap.
float BorderScale(const PictureStyle& style, Vector2 pixelsPerUnit, Vector2 pixels) {
  const Vector2 edges(style.border.x + style.border.z, style.border.y + style.border.w);
  // With edges of 10 + 10 at 2 pixels per unit, a target 30 pixels wide lowers the scale from 2 to
  // 1.5. The floor under `edges` avoids dividing by zero on an axis without a border.
  const Vector2 most = glm::min(pixelsPerUnit * style.borderScale, pixels / glm::max(edges, kSliver));
  return std::min(most.x, most.y);
}

}  // namespace

// `Area` reads `surface`, which therefore has to be declared before `clips`.
Painter::Painter(Surface& target, RasterCache& rasters) : surface(target), cache(rasters), clips{Area()} {
  cache.PaintsOn(surface.Size());
}

Rect Painter::Area() const { return Rect::Between({0, 0}, surface.Size()); }

// Each entry already includes those below it, so only the top is ever consulted. Clips that do not
// meet give a negative size, which counts as empty.
void Painter::PushClip(const Rect& screenRect) { clips.push_back(Clip().Intersection(screenRect)); }

void Painter::PopClip() {
  // The entry for the whole surface stays, so `Clip` has something to return even after a pop too
  // many.
  if (clips.size() > 1) clips.pop_back();
}

bool Painter::Shows(const Affine& square) const {
  const Rect around = square.Around(kUnitRect);
  // The determinant is the area in pixels, negative when mirrored. A NaN in the map fails these
  // comparisons, so such a shape is not drawn.
  return std::abs(square.Determinant()) > kSliver && around.width + around.height < kLongestShapeSide &&
         !around.Intersection(Clip()).IsEmpty();
}

void Painter::Put(const Raster& raster, const Affine& square, const PictureStyle& style) {
  const Vector2 size = raster.image.Size();
  const Rect part = style.part.Intersection(kUnitRect);
  // The placement maps raster pixels to the screen: 64 pixels across a 32 pixel square give 0.5
  // each. It is derived from the whole raster, so showing only a part does not move or stretch
  // that part.
  const Stamp stamp{.source = PixelBox::Nearest(Rect::Between(part.Min() * size, part.Max() * size)),
                    .placement = {square.xAxis / size.x, square.yAxis / size.y, square.origin},
                    .clip = PixelBox::Nearest(Clip()),
                    .tint = style.tint,
                    .additive = style.additive,
                    .snapped = !style.smooth};
  if (!stamp.source.IsEmpty() && !stamp.clip.IsEmpty()) surface.Draw(raster, stamp);
}

void Painter::FillRect(const Affine& toScreen, const Rect& rect, Color color) {
  const Affine square = toScreen * Affine::Onto(rect);
  if (color.a <= 0 || !Shows(square)) return;
  if (IsUpright(square)) {
    const auto box = PixelBox::Nearest(Snapped(square).Around(kUnitRect).Intersection(Clip()));
    if (!box.IsEmpty()) surface.Fill(box, color);
    return;
  }
  // A slanted rectangle cannot be filled as a pixel box, so a plain raster made for this call is
  // tinted and drawn with filtering.
  const Vector2 sides = SideLengths(square);
  PixelImage white(RasterSide(sides.x), RasterSide(sides.y));
  std::ranges::fill(white.Pixels(), ToPixel({}));
  Put(Raster(std::move(white)), square, {.tint = color, .smooth = true});
}

void Painter::DrawPicture(const Affine& toScreen, const Rect& rect, Picture picture, const PictureStyle& style) {
  Affine square = toScreen * Affine::Onto(rect);
  if (!picture || style.tint.a <= 0 || !Shows(square)) return;
  PictureStyle used = style;
  // A slanted picture has no pixel borders to snap to, so it is always filtered.
  used.smooth = style.smooth || !IsUpright(square);
  if (!used.smooth) square = Snapped(square);

  const Vector2 sides = SideLengths(square);
  const int width = RasterSide(sides.x);
  const int height = RasterSide(sides.y);
  if (style.border != Vector4(0)) {
    // The axes of `toScreen` are one local unit long, so their lengths are the pixels per unit.
    const float scale = BorderScale(style, SideLengths(toScreen), sides);
    Put(cache.NineSlice(picture, style.border, scale, width, height), square, used);
  } else if (used.smooth) {
    // A side of 100 pixels becomes 115 and then 128, and so does every side from about 79 to 111,
    // so a growing picture reuses one raster.
    const auto side = [](float pixels) { return RasterSide(CoarseSize(pixels * kOversampling)); };
    Put(cache.Exact(picture, side(sides.x), side(sides.y)), square, used);
  } else {
    Put(cache.Similar(picture, width, height), square, used);
  }
}

void Painter::DrawGlyphs(const Affine& toScreen, std::span<const Glyph> glyphs, const GlyphStyle& style) {
  constexpr int kSteps = GlyphShape::kSteps;
  const Affine em = toScreen * Affine::Onto({0, 0, style.font.size, style.font.size});
  // Written as a negation so that a NaN is turned away too, along with text whose em covers less
  // than one pixel.
  if (!(std::abs(em.Determinant()) >= 1) || style.color.a <= 0) return;

  const float pixelSize = glm::length(em.yAxis);
  // Sharp text must be upright, unmirrored and equally scaled both ways. The cache is asked last
  // because asking counts as a sighting of that size.
  const bool sharp = IsUpright(em) && std::abs(em.xAxis.x - pixelSize) + std::abs(em.yAxis.y - pixelSize) < kSliver &&
                     pixelSize <= kLargestGlyph && cache.IsSteadyTextSize(RoundToInt(pixelSize * kSteps));
  const float rasterSize = sharp ? pixelSize : Clamp(CoarseSize(pixelSize), 1, kLargestGlyph);
  const Affine rasterAxes = sharp ? Affine() : Affine{em.xAxis / rasterSize, em.yAxis / rasterSize};
  const Rect reach = Affine{em.xAxis, em.yAxis}.Around({-1, -1, 3, 3});

  const auto drawAll = [&](float outlineWidth, Color color) {
    GlyphShape shape{.bold = style.font.bold,
                     .size = RoundToInt(rasterSize * kSteps),
                     .outline = CeilToInt(outlineWidth / style.font.size * rasterSize * kSteps)};
    for (const Glyph& glyph : glyphs) {
      Vector2 pen = toScreen.Apply(glyph.position);
      if (Rect::Between(pen + reach.Min(), pen + reach.Max()).Intersection(Clip()).IsEmpty()) continue;
      shape.character = glyph.character;
      if (sharp) {
        // Half a step is added before flooring so that a pen just short of a pixel moves onto it.
        // Were there four steps, x = 10.9 would go to pixel 11 with shift 0.
        const Vector2 onGrid = glm::floor(pen + Vector2(0.5F / kSteps, 0.5F));
        shape.shift = Clamp(RoundToInt((pen.x - onGrid.x) * kSteps), 0, kSteps - 1);
        pen = onGrid;
      }
      const Raster& raster = cache.Glyph(shape);
      // Glyphs without ink end here, before `Put` would divide by a size of zero.
      if (raster.image.IsEmpty()) continue;
      const Rect ink = Rect::Between(raster.offset, raster.offset + raster.image.Size());
      Put(raster, Affine{rasterAxes.xAxis, rasterAxes.yAxis, pen} * Affine::Onto(ink),
          {.tint = color, .smooth = !sharp});
    }
  };
  // All outlines go down before any fill, so no outline covers a neighbouring letter.
  if (style.outlineWidth > 0) drawAll(style.outlineWidth, style.outlineColor);
  drawAll(0, style.color);
}

}  // namespace vornic
