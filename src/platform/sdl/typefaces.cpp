/*
 * Measures and draws glyphs with SDL_ttf. A Font asks the Latin face, or the second one for a
 * character Latin lacks, for lengths in ems and multiplies them by its size. RasterizeGlyph picks
 * the face in the same way, has it draw white ink, trims that to its box and averages it down to
 * pixels. Each face opens its file twice, since drawing changes size and outline while measuring
 * must stay as opened.
 */
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "platform/core/numbers.h"
#include "platform/render/font.h"
#include "platform/render/rasterizer.h"
#include "platform/sdl/surfaces.h"

namespace vornic {
namespace {

namespace fs = std::filesystem;

/// Metrics come in whole pixels, so they are taken at a size at which that loses nothing.
constexpr int kMeasuringSize = 2000;
constexpr int kPointsPerInch = 72;
/// Glyphs below this size are drawn finer and then averaged, which lets them stand between two pixels.
constexpr int kSupersampledBelow = 64 * GlyphShape::kSteps;

/// Looks in Debian's place first, and then wherever else fonts are installed.
std::string FindFontFile(const fs::path& usualPlace) {
  std::error_code error;
  if (fs::exists(usualPlace, error)) return usualPlace;
  for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    // The overloads with an error code keep a missing folder from throwing: the iterator then
    // equals the end and the search moves on.
    for (fs::recursive_directory_iterator file(folder, error), end; file != end; file.increment(error)) {
      if (file->path().filename() == usualPlace.filename()) return file->path();
    }
  }
  throw std::runtime_error("The font " + usualPlace.filename().string() + " is not installed");
}

/// One font file.
class Typeface {
 public:
  explicit Typeface(const char* usualPlace) {
    const std::string path = FindFontFile(usualPlace);
    TTF_Init();
    measuring = TTF_OpenFont(path.c_str(), kMeasuringSize);
    drawing = TTF_OpenFont(path.c_str(), kMeasuringSize);
    if (!measuring || !drawing) throw std::runtime_error("Cannot read the font " + path + ": " + TTF_GetError());
    TTF_SetFontHinting(measuring, TTF_HINTING_NONE);
    TTF_SetFontHinting(drawing, TTF_HINTING_NONE);
  }
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;
  ~Typeface() {
    TTF_CloseFont(measuring);
    TTF_CloseFont(drawing);
    TTF_Quit();
  }

  // Lengths are in ems.
  struct Metrics {
    bool provided = false;
    float advance = 0;
  };

  /// With half the gap between lines, so that a line centred in a box looks centred.
  float Ascent() const { return (Ems(TTF_FontAscent(measuring)) + Ems(TTF_FontDescent(measuring)) + LineHeight()) / 2; }
  float LineHeight() const { return Ems(TTF_FontLineSkip(measuring)); }

  const Metrics& Of(char32_t character) {
    const auto [entry, isNew] = metrics.try_emplace(character);
    if (isNew) {
      int advance = 0;
      TTF_GlyphMetrics32(measuring, character, nullptr, nullptr, nullptr, nullptr, &advance);
      entry->second = {TTF_GlyphIsProvided32(measuring, character) != 0, Ems(advance)};
    }
    return entry->second;
  }

  float Kerning(char32_t left, char32_t right) {
    const auto [entry, isNew] = kernings.try_emplace(uint64_t{left} << 32 | right);
    if (isNew) entry->second = Ems(TTF_GetFontKerningSizeGlyphs32(measuring, left, right));
    return entry->second;
  }

  /// White ink, and the upper left corner of that ink from the pen. `size` is in quarters of a pixel.
  std::pair<PixelImage, Vector2> Draw(char32_t character, int size, int outline) {
    if (std::exchange(drawingSize, size) != size) {
      // At 72 dots per inch a point is one pixel, so at 72 / 4 = 18 a size of 50 quarters comes
      // out as 12.5 pixels.
      TTF_SetFontSizeDPI(drawing, size, kPointsPerInch / GlyphShape::kSteps, kPointsPerInch / GlyphShape::kSteps);
    }
    // The plain glyph is measured, and the outline is added by hand below: left 3 and top 40 with
    // an outline of 2 become 1 and 42.
    if (TTF_GetFontOutline(drawing) != 0) TTF_SetFontOutline(drawing, 0);
    int left = 0;
    int top = 0;
    TTF_GlyphMetrics32(drawing, character, &left, nullptr, nullptr, &top, nullptr);
    if (outline != 0) TTF_SetFontOutline(drawing, outline);
    const SdlSurface ink(TTF_RenderGlyph32_Blended(drawing, character, {255, 255, 255, 255}));
    return {ink ? ToPixelImage(ink.get(), ink->w, ink->h) : PixelImage(), {left - outline, top + outline}};
  }

 private:
  static float Ems(int pixels) { return static_cast<float>(pixels) / kMeasuringSize; }

  TTF_Font* measuring;
  TTF_Font* drawing;
  int drawingSize = 0;
  std::unordered_map<char32_t, Metrics> metrics;
  std::unordered_map<uint64_t, float> kernings;
};

// Both weights open on the first call, whichever is asked for, so a missing file of either throws
// then.
Typeface& Latin(bool bold) {
  static Typeface regularFace("/usr/share/fonts/truetype/lato/Lato-Regular.ttf");
  static Typeface boldFace("/usr/share/fonts/truetype/lato/Lato-Bold.ttf");
  return bold ? boldFace : regularFace;
}

// The second font opens only when a character needs it. It has one weight, so bold makes no
// difference there.
Typeface& FaceOf(char32_t character, bool bold) {
  if (Latin(bold).Of(character).provided) return Latin(bold);
  static Typeface chinese("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  return chinese;
}

bool IsControl(char32_t character) { return character < U' '; }

// Right and top lie one past the ink: a single pixel at (3, 5) gives 3, 5, 4, 6. The box starts
// inside out, so an image without ink leaves it empty.
PixelBox InkOf(const PixelImage& image) {
  PixelBox ink{image.Width(), image.Height(), 0, 0};
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.Row(y)[x] == 0) continue;
      ink = {std::min(ink.left, x), std::min(ink.bottom, y), std::max(ink.right, x + 1), y + 1};
    }
  }
  return ink;
}

/// Averages squares of `factor` pixels of white ink, whose lower left corner lies at `corner` from the pen.
Raster Reduce(const PixelImage& fine, const PixelBox& ink, Vector2 corner, int factor) {
  // Rounding down, also below zero, leaves a shift from 0 to factor - 1. With factor 4 and a
  // corner at -3 the offset is -1 and the shift 1; ink 10 wide then needs (1 + 10 - 1) / 4 + 1 = 3
  // columns.
  const Vector2 offset(FloorToInt(corner.x / factor), FloorToInt(corner.y / factor));
  const int shiftX = RoundToInt(corner.x - offset.x * factor);
  const int shiftY = RoundToInt(corner.y - offset.y * factor);
  PixelImage image((shiftX + ink.Width() - 1) / factor + 1, (shiftY + ink.Height() - 1) / factor + 1);
  for (int y = 0; y < ink.Height(); ++y) {
    const Pixel* source = fine.Row(ink.bottom + y) + ink.left;
    Pixel* sums = image.Row((y + shiftY) / factor);
    for (int x = 0; x < ink.Width(); ++x) sums[(x + shiftX) / factor] += source[x] >> 24;
  }
  // The sum of alphas becomes their mean, copied to all four bytes, which is white premultiplied
  // by its alpha. Sixteen full pixels give 4080 / 16 = 255, eight give 127; parts of a square
  // without ink count as zero.
  for (Pixel& sum : image.Pixels()) sum = sum / (factor * factor) * 0x01010101;
  Raster raster(std::move(image));
  raster.offset = offset;
  return raster;
}

}  // namespace

float Font::Ascent() const { return Latin(bold).Ascent() * size; }

float Font::LineHeight() const { return Latin(bold).LineHeight() * size; }

bool Font::HasGlyph(char32_t character) const {
  return IsControl(character) || FaceOf(character, bold).Of(character).provided;
}

float Font::Advance(char32_t character) const {
  return IsControl(character) ? 0 : FaceOf(character, bold).Of(character).advance * size;
}

// Kerning comes from one font's table, so a pair with a character from the other font gets none.
float Font::Kerning(char32_t left, char32_t right) const {
  Typeface& face = Latin(bold);
  return face.Of(left).provided && face.Of(right).provided ? face.Kerning(left, right) * size : 0;
}

Raster RasterizeGlyph(const GlyphShape& shape) {
  if (IsControl(shape.character)) return Raster({});
  constexpr int kSteps = GlyphShape::kSteps;
  const int factor = shape.size < kSupersampledBelow ? kSteps : 1;
  // Rounds up, so a thin outline does not vanish: 3 quarters become 3 fine pixels at factor 4, and
  // (3 + 3) / 4 = 1 whole pixel at factor 1.
  const int outline = (shape.outline * factor + kSteps - 1) / kSteps;
  const auto [fine, upperLeft] =
      FaceOf(shape.character, shape.bold).Draw(shape.character, shape.size * factor, outline);
  const PixelBox ink = InkOf(fine);
  if (ink.IsEmpty()) return Raster({});
  return Reduce(fine, ink, upperLeft + Vector2(shape.shift * factor / kSteps, -ink.Height()), factor);
}

}  // namespace vornic
