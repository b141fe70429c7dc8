/*
 * Draws rasters and plain boxes into an image in memory, row by row. A stamp that lies upright on
 * whole pixels is copied straight across; any other is first sampled between its pixels into a
 * scratch row as wide as the surface. Both ways end in the blender, which works on four
 * premultiplied pixels at a time, unless an opaque raster without a tint can simply be copied.
 * Fills use the same scratch row, so one surface can serve only one drawing at a time.
 */
#include "platform/render/surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/core/numbers.h"

namespace vornic {
namespace {

constexpr Pixel kAlphaBits = 0xff000000;
constexpr int kFractionBits = 16;

// Four pixels at once, and the same bits as pairs of channels: blue and red, or green and alpha.
using Quad = uint32_t __attribute__((vector_size(16)));
using Channels = uint16_t __attribute__((vector_size(16)));
using Halves = uint64_t __attribute__((vector_size(16)));

/// Lays tinted pixels over others, or adds them.
class Blender {
 public:
  // Weights run from 0 to 256, where 256 keeps a channel whole: a red of 0.5 at an alpha of 0.5
  // gives 64. The tint's alpha goes into the colours too, as the pixels are premultiplied.
  Blender(Color tint, bool additive) : plain(tint == Color() && !additive) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): the weight is never negative.
    const auto weight = [&](float channel) { return static_cast<uint32_t>(Clamp01(channel * tint.a) * 256 + 0.5F); };
    blueRed = Channels(Quad{} + (weight(tint.b) | weight(tint.r) << 16));
    // Light that is added covers nothing.
    greenAlpha = Channels(Quad{} + (weight(tint.g) | weight(additive ? 0 : 1) << 16));
  }

  bool IsPlain() const { return plain; }

  void Row(Pixel* target, const Pixel* source, int count) const {
    for (; count >= 4; count -= 4, source += 4, target += 4) Four(target, source);
    if (count <= 0) return;
    // The last one to three pixels are padded with clear ones, so nothing beyond the row is
    // touched.
    std::array<Pixel, 4> over{};
    std::array<Pixel, 4> under{};
    std::copy_n(source, count, over.begin());
    std::copy_n(target, count, under.begin());
    Four(under.data(), over.data());
    std::copy_n(under.begin(), count, target);
  }

 private:
  // A sum over 255 has its ninth bit set, which is spread into all ones: 300 becomes 255, and 200
  // stays.
  static Channels Saturated(Channels sum) { return (sum | -(sum >> 8)) & 0xff; }

  [[gnu::always_inline]] void Four(Pixel* target, const Pixel* source) const {
    Channels over;
    std::memcpy(&over, source, sizeof over);
    const auto halves = Halves(over);
    if ((halves[0] | halves[1]) == 0) return;
    constexpr uint64_t kBothAlphas = uint64_t{kAlphaBits} << 32 | kAlphaBits;
    // Four opaque pixels without a tint hide the target, so they skip the blending.
    if (!plain || (halves[0] & halves[1] & kBothAlphas) != kBothAlphas) {
      Channels under;
      std::memcpy(&under, target, sizeof under);
      const Channels low = (over & 0xff) * blueRed >> 8;
      const Channels high = (over >> 8) * greenAlpha >> 8;
      const Quad alpha = Quad(high) >> 16;
      // The target keeps what the source leaves uncovered: at an alpha of 128 a channel of 200
      // becomes 100. At 255 the weight is still 1, but 255 * 1 >> 8 is 0.
      const Channels kept = 256 - Channels(alpha | alpha << 16);
      over = Saturated(low + ((under & 0xff) * kept >> 8)) | Saturated(high + ((under >> 8) * kept >> 8)) << 8;
    }
    std::memcpy(target, &over, sizeof over);
  }

  bool plain;
  Channels blueRed;
  Channels greenAlpha;
};

/// Reads a part of an image between its pixels. Positions are fixed-point, with 0 at the first pixel's centre.
class Sampler {
 public:
  Sampler(const PixelImage& source, const Stamp& stamp)
      : pixels(source.Row(stamp.source.bottom) + stamp.source.left),
        pitch(source.Width()),
        width(stamp.source.Width()),
        height(stamp.source.Height()),
        extendRim(stamp.snapped) {}

  Pixel At(int64_t u, int64_t v) const {
    // The shift rounds down below 0 too, so -0.5 lies halfway between pixels -1 and 0.
    const int64_t x = u >> kFractionBits;
    const int64_t y = v >> kFractionBits;
    if (x < 0 || y < 0 || x >= width - 1 || y >= height - 1) [[unlikely]] {
      return Mix(OnRim(x, y), OnRim(x + 1, y), OnRim(x, y + 1), OnRim(x + 1, y + 1), u, v);
    }
    const Pixel* first = pixels + y * pitch + x;
    return Mix(first[0], first[1], first[pitch], first[pitch + 1], u, v);
  }

 private:
  static constexpr uint64_t kLanes = 0x00ff00ff00ff00ff;

  // Gives each channel a lane of 16 bits, which has room for 255 * 256, so one multiplication
  // weighs all four.
  static uint64_t Spread(uint64_t pixel) { return (pixel | pixel << 24) & kLanes; }
  static uint64_t Lerp(uint64_t from, uint64_t to, int64_t position) {
    // The top eight bits of the fraction: a quarter is 64, so 100 and 200 mix to 125.
    const uint64_t amount = position >> (kFractionBits - 8) & 0xff;
    return (from * (256 - amount) + to * amount) >> 8 & kLanes;
  }
  [[gnu::always_inline]] static Pixel Mix(Pixel a, Pixel b, Pixel c, Pixel d, int64_t u, int64_t v) {
    if (((a ^ b) | (a ^ c) | (a ^ d)) == 0) return a;
    const uint64_t mixed = Lerp(Lerp(Spread(a), Spread(b), u), Lerp(Spread(c), Spread(d), u), v);
    return static_cast<Pixel>(mixed | mixed >> 24);
  }

  Pixel OnRim(int64_t x, int64_t y) const {
    const int64_t column = std::clamp<int64_t>(x, 0, width - 1);
    const int64_t line = std::clamp<int64_t>(y, 0, height - 1);
    // Past the rim a snapped stamp repeats its nearest pixel, while any other reads clear ones and
    // so fades out.
    return extendRim || (column == x && line == y) ? pixels[line * pitch + column] : 0;
  }

  const Pixel* pixels;
  int64_t pitch;
  int64_t width;
  int64_t height;
  bool extendRim;
};

int64_t ToFixed(float value) { return static_cast<int64_t>(static_cast<double>(value) * (1 << kFractionBits)); }

/// Narrows the steps from `first` to `last` to those at which `start + step * n` is within a pixel of 0 to `size - 1`.
void NarrowSpan(float start, float step, int size, float& first, float& last) {
  if (std::abs(step) < 1e-6F) {
    // The position hardly moves along the row, so the row is wholly in or out; -1 puts the last
    // step before the first.
    if (start <= -1 || start >= size) last = -1;
    return;
  }
  // A start of -3, a step of 0.5 and a size of 10 give steps 4 to 26. A negative step swaps the
  // two ends.
  const float low = (-1 - start) / step;
  const float high = (size - start) / step;
  first = std::max(first, std::min(low, high));
  last = std::min(last, std::max(low, high));
}

}  // namespace

PixelBox PixelBox::Nearest(const Rect& rect) {
  // Halves go up, 2.5 to 3 and -2.5 to -2, so boxes with a common edge neither overlap nor leave a
  // gap.
  const auto nearest = [](float edge) { return FloorToInt(edge + 0.5F); };
  return {nearest(rect.x), nearest(rect.y), nearest(rect.Max().x), nearest(rect.Max().y)};
}

// The image is declared before the flag, so it is in place when its pixels are tested. Alpha is
// the top byte, so one comparison finds 255.
Raster::Raster(PixelImage pixels)
    : image(std::move(pixels)),
      opaque(std::ranges::all_of(image.Pixels(), [](Pixel pixel) { return pixel >= kAlphaBits; })) {}

// The box must already lie within the surface: nothing here clips it.
void ImageSurface::Fill(const PixelBox& box, Color color) {
  const Blender blender({}, false);
  std::fill_n(row.begin(), box.Width(), ToPixel(color));
  for (int y = box.bottom; y < box.top; ++y) blender.Row(Row(y) + box.left, row.data(), box.Width());
}

void ImageSurface::Draw(const Raster& raster, const Stamp& stamp) {
  Rect reach = stamp.source.ToRect();
  // Samples up to a pixel outside the source still mix in its rim.
  if (!stamp.snapped) reach = Rect::Between(reach.Min() - 1.0F, reach.Max() + 1.0F);
  // The clip alone keeps the rows inside the surface, so it must not reach beyond it.
  const auto box = PixelBox::Nearest(stamp.placement.Around(reach).Intersection(stamp.clip.ToRect()));
  if (box.IsEmpty()) return;
  if (stamp.snapped && stamp.placement.xAxis == Vector2(1, 0) && stamp.placement.yAxis == Vector2(0, 1)) {
    Copy(raster, stamp, box);
  } else {
    Resample(raster, stamp, box);
  }
}

void ImageSurface::Copy(const Raster& raster, const Stamp& stamp, const PixelBox& box) {
  const Blender blender(stamp.tint, stamp.additive);
  // With the origin at (10, 20), target pixel (12, 25) comes from source pixel (2, 5).
  const int column = box.left - RoundToInt(stamp.placement.origin.x);
  const int lift = RoundToInt(stamp.placement.origin.y);
  for (int y = box.bottom; y < box.top; ++y) {
    const Pixel* source = raster.image.Row(y - lift) + column;
    if (raster.opaque && blender.IsPlain()) {
      std::copy_n(source, box.Width(), Row(y) + box.left);
    } else {
      blender.Row(Row(y) + box.left, source, box.Width());
    }
  }
}

void ImageSurface::Resample(const Raster& raster, const Stamp& stamp, const PixelBox& box) {
  const Blender blender(stamp.tint, stamp.additive);
  const Sampler sampler(raster.image, stamp);
  Affine toSource = stamp.placement.Inverted();
  // Makes 0 the centre of the source part's first pixel, as the sampler expects.
  toSource.origin -= stamp.source.ToRect().Min() + 0.5F;
  const int64_t stepU = ToFixed(toSource.xAxis.x);
  const int64_t stepV = ToFixed(toSource.xAxis.y);

  for (int y = box.bottom; y < box.top; ++y) {
    const Vector2 start = toSource.Apply(Vector2(box.left, y) + 0.5F);
    float first = 0;
    float last = box.Width() - 1;
    NarrowSpan(start.x, toSource.xAxis.x, stamp.source.Width(), first, last);
    NarrowSpan(start.y, toSource.xAxis.y, stamp.source.Height(), first, last);
    if (first > last) continue;

    // Steps 3.4 to 9.8 become 3 to 9; the one before the span reads past the rim, which the
    // sampler allows.
    const int skipped = static_cast<int>(first);
    const int count = static_cast<int>(last) + 1 - skipped;
    int64_t u = ToFixed(start.x) + stepU * skipped;
    int64_t v = ToFixed(start.y) + stepV * skipped;
    Pixel* samples = row.data();
    for (int i = 0; i < count; ++i, u += stepU, v += stepV) samples[i] = sampler.At(u, v);
    blender.Row(Row(y) + box.left + skipped, samples, count);
  }
}

}  // namespace vornic
