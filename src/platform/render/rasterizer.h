#pragma once

#include <functional>
#include <span>
#include <vector>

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
/// A drawing, to be stretched to exactly that size.
struct PictureRequest {
  Picture picture;
  int width = 0;
  int height = 0;
};

/// The drawing, stretched to exactly that size.
PixelImage RasterizePicture(Picture picture, int width, int height);
/// The same for each, in order, rasterized side by side on several processors. This thread does `meanwhile` first.
std::vector<PixelImage> RasterizePictures(std::span<const PictureRequest> requests,
                                          const std::function<void()>& meanwhile = {});
Raster RasterizeGlyph(const GlyphShape& shape);

}  // namespace vornic
