#pragma once

#include <memory>

#include "platform/render/geometry.h"
#include "platform/render/pixel_image.h"

namespace vornic {

/// Whole pixels, from `left` and `bottom` up to but without `right` and `top`.
struct PixelBox {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;

  /// Each edge goes to the nearest pixel border.
  static PixelBox Nearest(const Rect& rect);

  int Width() const { return right - left; }
  int Height() const { return top - bottom; }
  bool IsEmpty() const { return right <= left || top <= bottom; }
  Rect ToRect() const { return Rect::Between({left, bottom}, {right, top}); }
};

/// Pixels that are ready to be drawn.
struct Raster {
  explicit Raster(PixelImage pixels);

  PixelImage image;
  bool opaque = false;
  /// For a glyph: its lower left corner, from the pen.
  Vector2 offset{0};
  /// The graphics card's copy, made when first needed.
  mutable std::shared_ptr<void> texture;
};

/// One drawing of a raster.
struct Stamp {
  PixelBox source;
  /// From the raster's pixels to the surface's.
  Affine placement;
  PixelBox clip;
  Color tint;
  bool additive = false;
  /// It lies upright on whole pixels, so its rim is not faded out.
  bool snapped = false;
};

/// What a painter draws on.
class Surface {
 public:
  virtual Vector2 Size() const = 0;
  virtual void Fill(const PixelBox& box, Color color) = 0;
  virtual void Draw(const Raster& raster, const Stamp& stamp) = 0;

 protected:
  ~Surface() = default;
};

/// Draws into an image in memory. SDL's own software renderer is far too slow at tinting, turning and filtering.
class ImageSurface final : public Surface {
 public:
  explicit ImageSurface(PixelImage& target)
      : ImageSurface(target.Row(0), target.Width(), target.Width(), target.Height()) {}
  /// Rows that lie `stride` pixels apart from the lowest up, such as a window's own, whose rows count from the top.
  ImageSurface(Pixel* lowestRow, ptrdiff_t stride, int width, int height)
      : lowest(lowestRow), rowStride(stride), size(width, height), row(width) {}

  Vector2 Size() const override { return size; }
  void Fill(const PixelBox& box, Color color) override;
  void Draw(const Raster& raster, const Stamp& stamp) override;

 private:
  void Copy(const Raster& raster, const Stamp& stamp, const PixelBox& box);
  void Resample(const Raster& raster, const Stamp& stamp, const PixelBox& box);

  Pixel* Row(int y) const { return lowest + y * rowStride; }

  Pixel* lowest;
  ptrdiff_t rowStride;
  Vector2 size;
  std::vector<Pixel> row;
};

}  // namespace vornic
