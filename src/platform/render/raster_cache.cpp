/*
 * Finds or makes rasters under integer keys in one ordered map, which holds pictures, nine-slices,
 * glyphs and markers for steady text sizes. A miss is rasterized on the spot, or only noted while
 * gathering and then made in bulk by `RasterizeGathered`. Every use stamps an entry with the
 * current frame. `EndFrame` closes that frame: it forgets old sightings, evicts unused entries
 * when over budget and advances the counter, so it belongs after the painting.
 */
#include "platform/render/raster_cache.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/numbers.h"
#include "platform/render/painter.h"

namespace vornic {
namespace {

constexpr int kFramesUntilSteady = 3;
constexpr int kFramesRemembered = 20;
constexpr float kMostMagnified = 1.3F;
constexpr float kMostShrunk = 2;

// The struct itself is counted, so even an entry with an empty image weighs something.
size_t BytesOf(const Raster& raster) { return sizeof raster + raster.image.Pixels().size_bytes(); }

/// The three parts of a nine-slice along one axis, as the places of their four edges in the source and the target.
struct Cuts {
  // A source of 10 with edges of 3 and a target of 50 gives cuts at 0, 3, 7, 10 and 0, 3, 47, 50.
  Cuts(int sourceSize, int targetSize, float low, float high) {
    // At least one pixel is left to stretch.
    const int lowEdge = Clamp(RoundToInt(low), 0, sourceSize - 1);
    const int highEdge = Clamp(RoundToInt(high), 0, sourceSize - 1 - lowEdge);
    // In a target that is too small the low edge is served first: at 4 pixels the cuts are 0, 3,
    // 3, 4. They never run backwards.
    const int lowKept = std::min(lowEdge, targetSize);
    source = {0, lowEdge, sourceSize - highEdge, sourceSize};
    target = {0, lowKept, std::max(lowKept, targetSize - highEdge), targetSize};
  }

  std::array<int, 4> source;
  std::array<int, 4> target;
};

PixelImage StretchMiddle(const Raster& raster, const Vector4& border, int width, int height) {
  const Cuts across(raster.image.Width(), width, border.x, border.z);
  const Cuts up(raster.image.Height(), height, border.y, border.w);
  PixelImage image(width, height);
  ImageSurface surface(image);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const PixelBox from{across.source[x], up.source[y], across.source[x + 1], up.source[y + 1]};
      const PixelBox to{across.target[x], up.target[y], across.target[x + 1], up.target[y + 1]};
      // Skipping empty parts also keeps the scale below from dividing by zero.
      if (from.IsEmpty() || to.IsEmpty()) continue;
      const Vector2 scale = to.ToRect().Size() / from.ToRect().Size();
      // The origin is chosen so that the lower left corner of `from` lands on that of `to`,
      // whatever the scale.
      const Affine placement{{scale.x, 0}, {0, scale.y}, to.ToRect().Min() - from.ToRect().Min() * scale};
      surface.Draw(raster, {.source = from, .placement = placement, .clip = to, .snapped = true});
    }
  }
  return image;
}

/// What a picture that is only noted stands in as: nothing to see.
const Raster& Nothing() {
  // One transparent pixel rather than an empty image, so callers can divide by its size. Being
  // static, it outlives any reference handed out.
  static const Raster nothing{PixelImage(1, 1)};
  return nothing;
}

}  // namespace

// `make` runs only on a miss. Adding to a std::map leaves references to other entries valid, so
// `make` may itself fetch a raster from the cache, as `NineSlice` does.
template <class Make>
const Raster& RasterCache::Obtain(const Key& key, Make make) {
  auto found = entries.find(key);
  if (found == entries.end()) {
    found = entries.emplace(key, Entry{Raster(make()), frame}).first;
    bytes += BytesOf(found->second.raster);
  }
  found->second.lastUsed = frame;
  return found->second.raster;
}

const Raster& RasterCache::Exact(Picture picture, int width, int height) {
  const Key key{kPicture, DrawingId(picture), width, height};
  if (gathering && !entries.contains(key)) {
    if (std::ranges::find(gatheredKeys, key) == gatheredKeys.end()) {
      gatheredKeys.push_back(key);
      gathered.push_back({picture, width, height});
    }
    return Nothing();
  }
  return Obtain(key, [&] { return RasterizePicture(picture, width, height); });
}

const Raster& RasterCache::Similar(Picture picture, int width, int height) {
  const int id = DrawingId(picture);
  const Key key{kPicture, id, width, height};
  // A kept size is found first and so needs no sighting.
  if (entries.contains(key) || IsSteady(key)) return Exact(picture, width, height);

  Vector2 best(width, height);
  float leastError = INFINITY;
  // Keys sort by kind and then by drawing, and omitted numbers are zero, so these two bounds
  // enclose every kept size of this picture.
  const auto end = entries.lower_bound({kPicture, id + 1});
  for (auto entry = entries.lower_bound({kPicture, id}); entry != end; ++entry) {
    const Vector2 size = entry->second.raster.image.Size();
    const Vector2 zoom = Vector2(width, height) / size;
    // For a wanted width of 130, kept widths from about 100 to 260 will do, provided the height
    // fits as well.
    if (std::max(zoom.x, zoom.y) > kMostMagnified || std::min(zoom.x, zoom.y) < 1 / kMostShrunk) continue;
    if (const float error = glm::length(zoom - 1.0F); error < leastError) {
      leastError = error;
      best = size;
    }
  }
  // If nothing kept came close, `best` is still the wanted size, which is then rasterized without
  // waiting.
  return Exact(picture, RoundToInt(best.x), RoundToInt(best.y));
}

const Raster& RasterCache::NineSlice(Picture picture, const Vector4& border, float scale, int width, int height) {
  const Vector2 size = PictureSize(picture);
  // The picture is rasterized at the border's scale, so its edges can be copied unstretched and
  // only the middle is resized.
  const int sourceWidth = std::max(RoundToInt(size.x * scale), 1);
  const int sourceHeight = std::max(RoundToInt(size.y * scale), 1);
  const Vector4 edges = border * scale;
  // The edges are rounded here just as `Cuts` rounds them, so slices with the same key come out
  // the same.
  const Key key{
      kNineSlice,          DrawingId(picture), width, height, sourceWidth, RoundToInt(edges.x), RoundToInt(edges.y),
      RoundToInt(edges.z), RoundToInt(edges.w)};
  if (gathering && !entries.contains(key)) {
    // Only the source picture is noted. The slice is assembled from it when it is next asked for
    // after gathering.
    Exact(picture, sourceWidth, sourceHeight);
    return Nothing();
  }
  return Obtain(key, [&] { return StretchMiddle(Exact(picture, sourceWidth, sourceHeight), edges, width, height); });
}

const Raster& RasterCache::Glyph(const GlyphShape& shape) {
  const Key key{kGlyph, static_cast<int>(shape.character), shape.bold, shape.size, shape.outline, shape.shift};
  if (gathering && !entries.contains(key)) {
    if (std::ranges::find(gatheredGlyphKeys, key) == gatheredGlyphKeys.end()) {
      gatheredGlyphKeys.push_back(key);
      gatheredGlyphs.push_back(shape);
    }
    return Nothing();
  }
  return Obtain(key, [&] { return RasterizeGlyph(shape); });
}

void RasterCache::StartGathering() { gathering = true; }

void RasterCache::RasterizeGathered() {
  gathering = false;
  // The fonts are not to be shared between threads, so the glyphs are rasterized here while the pictures are.
  std::vector<PixelImage> images = RasterizePictures(gathered, [&] {
    for (size_t i = 0; i < gatheredGlyphs.size(); ++i) {
      Obtain(gatheredGlyphKeys[i], [&] { return RasterizeGlyph(gatheredGlyphs[i]); });
    }
  });
  for (size_t i = 0; i < images.size(); ++i) {
    // An entry that already exists is kept, and its bytes are not counted twice.
    const auto added = entries.emplace(gatheredKeys[i], Entry{Raster(std::move(images[i])), frame});
    if (added.second) bytes += BytesOf(added.first->second.raster);
  }
  gathered.clear();
  gatheredKeys.clear();
  gatheredGlyphs.clear();
  gatheredGlyphKeys.clear();
}

bool RasterCache::IsSteadyTextSize(int size) {
  // Text that was steady once, such as that of the screen before, needs no second trial.
  const Key key{kTextSize, size};
  if (!entries.contains(key) && !IsSteady(key)) return false;
  // The empty image is a mere marker. Obtaining it again renews its last use, so a size in use is
  // not evicted.
  Obtain(key, [] { return PixelImage(); });
  return true;
}

void RasterCache::PaintsOn(Vector2 surfaceSize) {
  if (fixedBudget) return;
  const auto frameBytes =
      static_cast<size_t>(std::max(surfaceSize.x, 0.0F) * std::max(surfaceSize.y, 0.0F)) * sizeof(Pixel);
  // A surface of 1920 by 1080 takes 8,294,400 bytes a frame, which makes a budget of 66,355,200.
  // Smaller surfaces never lower it.
  budget = std::max(budget, frameBytes * kFramesOfBudget);
}

bool RasterCache::IsSteady(const Key& key) {
  if (!patient) return true;
  Sighting& sighting = sightings[key];
  // Several requests in one frame count once. The frames need not be adjacent: a size seen in
  // frames 5, 7 and 9 is steady from 9 on.
  if (std::exchange(sighting.last, frame) != frame) ++sighting.frames;
  return sighting.frames >= kFramesUntilSteady;
}

void RasterCache::EndFrame() {
  std::erase_if(sightings, [&](const auto& entry) { return frame - entry.second.last > kFramesRemembered; });
  if (bytes > budget) {
    std::vector<decltype(entries)::iterator> unused;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
      // What was used in this frame stays, even if that alone exceeds the budget.
      if (entry->second.lastUsed < frame) unused.push_back(entry);
    }
    std::ranges::sort(unused, {}, [](const auto& entry) { return entry->second.lastUsed; });
    // Going well below the budget keeps this sweep rare.
    for (size_t i = 0; i < unused.size() && bytes > budget / 4 * 3; ++i) {
      // The size has to be read before the entry is erased. Erasing from a std::map leaves the
      // other collected iterators valid.
      bytes -= BytesOf(unused[i]->second.raster);
      entries.erase(unused[i]);
    }
  }
  // This comes last because the comparisons above refer to the frame being closed.
  ++frame;
}

}  // namespace vornic
