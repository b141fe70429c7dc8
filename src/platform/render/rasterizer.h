#pragma once

#include "platform/content/assets.h"
#include "platform/render/surface.h"

namespace vornic {

/// A glyph at a size. Lengths are in quarters of a pixel.
struct GlyphShape {
  static constexpr int kSteps = 4;

  char32_t character = 0;
  bool bold = false;
  int size = 0;
  /// Above 0 it is the outline of that width alone.
  int outline = 0;
  /// How far right of a pixel border the pen stands.
  int shift = 0;
};

/// A number that stands for the picture's drawing and is never given to another.
int DrawingId(Picture picture);
/// The drawing, stretched to exactly that size.
PixelImage RasterizePicture(Picture picture, int width, int height);
Raster RasterizeGlyph(const GlyphShape& shape);

}  // namespace vornic
