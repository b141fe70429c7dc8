/*
 * Converts between plain colours and premultiplied pixels, and allocates and saves images made of
 * them.
 */
#include "platform/render/pixel_image.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/numbers.h"

namespace vornic {

Pixel ToPixel(Color color) {
  const float alpha = Clamp01(color.a);
  // Full red at alpha 0.2 stores 51 in both the alpha and the red byte.
  const auto byte = [&](float channel) { return static_cast<Pixel>(RoundToInt(Clamp01(channel) * alpha * 255)); };
  return byte(1) << 24 | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
}

Color ToColor(Pixel pixel) {
  const float alpha = pixel >> 24;
  // Without alpha the colour is lost, and dividing would fail.
  if (alpha == 0) return {0, 0, 0, 0};
  // The cap holds channels that exceed their alpha at 1.
  const auto channel = [&](int shift) { return std::min((pixel >> shift & 0xff) / alpha, 1.0F); };
  return {channel(16), channel(8), channel(0), alpha / 255};
}

PixelImage::PixelImage(int imageWidth, int imageHeight)
    : width(std::max(imageWidth, 0)), height(std::max(imageHeight, 0)), pixels(static_cast<size_t>(width) * height) {}

void PixelImage::SavePng(const std::string& path) const {
  if (const auto folder = std::filesystem::path(path).parent_path(); !folder.empty()) Files::MakeFolder(folder);
  Files::Write(path, ToPng());
}

}  // namespace vornic
