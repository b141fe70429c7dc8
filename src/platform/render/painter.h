#pragma once

#include <span>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/font.h"
#include "platform/render/geometry.h"

namespace vornic {

class RasterCache;
class Surface;
struct Raster;

/// The picture's authored width and height; zero for none. Needs no display and is cached.
Vector2 PictureSize(Picture picture);

/// How a picture is drawn.
struct PictureStyle {
  Color tint;
  /// The part that shows, in fractions of the picture from its lower left. The rest of its rectangle stays empty.
  Rect part = kUnitRect;
  /// Nine-slice edges (left, bottom, right, top) in the picture's own pixels; they do not stretch.
  Vector4 border{0};
  /// Local units for one pixel of the border. Edges shrink further in a rectangle that is too small for them.
  float borderScale = 1;
  bool additive = false;
  /// Never snaps to whole pixels, for things that must move smoothly against each other.
  bool smooth = false;
};

/// A character, and its pen position on the baseline.
struct Glyph {
  char32_t character = 0;
  Vector2 position{0};
};

/// How glyphs are drawn; sizes are in local units.
struct GlyphStyle {
  Font font;
  Color color;
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
};

/// Draws onto a surface. Each call takes shapes in local units (y up) and the map from those to the screen, whose
/// pixels count from the lower left. Upright shapes are snapped to whole pixels, which keeps them sharp and seamless.
class Painter {
 public:
  Painter(Surface& target, RasterCache& rasters);

  /// The whole surface.
  Rect Area() const;

  void FillRect(const Affine& toScreen, const Rect& rect, Color color);
  /// Stretches the picture over the rectangle.
  void DrawPicture(const Affine& toScreen, const Rect& rect, Picture picture, const PictureStyle& style = {});
  void DrawGlyphs(const Affine& toScreen, std::span<const Glyph> glyphs, const GlyphStyle& style);

  /// Until the matching pop, nothing is drawn outside this part of the screen or outside the clips before it.
  void PushClip(const Rect& screenRect);
  void PopClip();
  const Rect& Clip() const { return clips.back(); }

 private:
  bool Shows(const Affine& square) const;
  void Put(const Raster& raster, const Affine& square, const PictureStyle& style);

  Surface& surface;
  RasterCache& cache;
  std::vector<Rect> clips;
};

}  // namespace vornic
