#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/render/rasterizer.h"

namespace vornic {

/// Keeps pictures and glyphs at the sizes shown, and drops the longest unused when they outgrow its budget.
class RasterCache {
 public:
  /// Without a budget of its own, it keeps about as many bytes as this many frames of the largest surface it paints.
  static constexpr size_t kFramesOfBudget = 8;

  /// What to do about a size that is new: while something zooms or the window is resized, every frame asks for another.
  enum class NewSizes { RasterizeAtOnce, WaitUntilSteady };

  explicit RasterCache(NewSizes newSizes, size_t budgetBytes = 0)
      : patient(newSizes == NewSizes::WaitUntilSteady), fixedBudget(budgetBytes != 0), budget(budgetBytes) {}

  /// Told by each painter of the surface it paints, to which a budget that is not fixed grows.
  void PaintsOn(Vector2 surfaceSize);

  // What these return lives until `EndFrame`.
  const Raster& Exact(Picture picture, int width, int height);
  /// The same, or a similar size to stand in until this one is steady.
  const Raster& Similar(Picture picture, int width, int height);
  /// `scale` is the pixels for one of the picture's own, in the border.
  const Raster& NineSlice(Picture picture, const Vector4& border, float scale, int width, int height);
  const Raster& Glyph(const GlyphShape& shape);
  bool IsSteadyTextSize(int size);

  /// Until `RasterizeGathered`, a picture or glyph that is not kept yet is only noted, and stands in as nothing. A
  /// painting done meanwhile tells what the same painting will need, which can then be rasterized side by side.
  void StartGathering();
  void RasterizeGathered();

  void EndFrame();
  size_t Bytes() const { return bytes; }

 private:
  enum Kind { kPicture, kNineSlice, kGlyph, kTextSize };
  /// The kind, and then whatever tells rasters of that kind apart.
  using Key = std::array<int, 9>;

  struct Entry {
    Raster raster;
    int64_t lastUsed;
  };
  struct Sighting {
    int frames = 0;
    int64_t last = -1;
  };

  template <class Make>
  const Raster& Obtain(const Key& key, Make make);
  bool IsSteady(const Key& key);

  bool patient;
  bool gathering = false;
  std::vector<PictureRequest> gathered;
  std::vector<Key> gatheredKeys;
  std::vector<GlyphShape> gatheredGlyphs;
  std::vector<Key> gatheredGlyphKeys;
  bool fixedBudget;
  size_t budget;
  size_t bytes = 0;
  int64_t frame = 0;
  std::map<Key, Entry> entries;
  std::map<Key, Sighting> sightings;
};

}  // namespace vornic
