#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace vornic {

/// A pixel as 0xAARRGGBB, its colour already multiplied by its alpha so that filtering leaves no dark fringes.
using Pixel = std::uint32_t;

Pixel ToPixel(Color color);
Color ToColor(Pixel pixel);

/// A picture in memory: a screenshot, a camera's one-off render, a rasterized drawing.
class PixelImage {
 public:
  PixelImage() = default;
  /// Wholly transparent.
  PixelImage(int imageWidth, int imageHeight);

  /// Empty when the bytes are no PNG file.
  static std::optional<PixelImage> FromPng(std::string_view bytes);
  std::string ToPng() const;
  /// Makes the folder too. Throws std::system_error when the file cannot be written.
  void SavePng(const std::string& path) const;

  int Width() const { return width; }
  int Height() const { return height; }
  Vector2 Size() const { return {width, height}; }
  bool IsEmpty() const { return pixels.empty(); }

  /// Counted from the lower left, like the screen.
  Color At(int x, int y) const { return ToColor(Row(y)[x]); }
  /// Row 0 is the lowest.
  Pixel* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
  const Pixel* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
  std::span<Pixel> Pixels() { return pixels; }
  std::span<const Pixel> Pixels() const { return pixels; }

 private:
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

}  // namespace vornic
