#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <pugixml.hpp>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/reset.h"
#include "platform/core/side_by_side.h"
#include "platform/render/drawing_rows.h"
#include "platform/render/painter.h"
#include "platform/render/rasterizer.h"
#include "platform/sdl/surfaces.h"

namespace vornic {
namespace {

/// A parsed SVG file.
struct Drawing {
  int id = 0;
  Vector2 size{0};
  pugi::xml_document document;
};

std::unordered_map<std::string, Drawing> drawings;
const OnReset forgetDrawings([] { drawings.clear(); });

void SetAttribute(pugi::xml_node element, const char* name, const std::string& value) {
  element.remove_attribute(name);
  element.append_attribute(name) = value.c_str();
}

Drawing& DrawingOf(Picture picture) {
  static int lastId = 0;
  const auto [entry, isNew] = drawings.try_emplace(picture.File()->path);
  Drawing& drawing = entry->second;
  if (!isNew) return drawing;

  drawing.id = ++lastId;
  const bool parsed = drawing.document.load_file(entry->first.c_str());
  const pugi::xml_node root = drawing.document.child("svg");
  const Vector2 size(root.attribute("width").as_float(), root.attribute("height").as_float());
  if (!parsed || !(size.x > 0 && size.y > 0)) {
    Log::Error("{} is not an SVG picture with a width and a height", entry->first);
    return drawing;
  }
  drawing.size = size;
  if (!root.attribute("viewBox")) SetAttribute(root, "viewBox", fmt::format("0 0 {} {}", size.x, size.y));
  SetAttribute(root, "preserveAspectRatio", "none");
  return drawing;
}

SDL_RWops* OpenBytes(std::string_view bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
  return count;
}

Pixel WithStraightAlpha(Pixel pixel) {
  const Pixel alpha = pixel >> 24;
  if (alpha == 0 || alpha == 255) return pixel;
  const auto channel = [&](int shift) { return std::min(((pixel >> shift & 0xff) * 255 + alpha / 2) / alpha, 255U); };
  return alpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

/// The threads that rasterize side by side, this one among them.
size_t Processors() {
  constexpr size_t kMostThreads = 8;
  return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
}

/// Large pictures take long to rasterize, and in bands they take that time on several processors at once. A band of
/// a backdrop's sky costs a fraction of one of its scenery, so there are two for each processor, which the threads
/// share out as they finish.
int BandsFor(int width, int height) {
  constexpr int kPixelsPerBand = 1 << 16;
  constexpr int kBandsPerProcessor = 2;
  const int wanted = static_cast<int>(static_cast<int64_t>(width) * height / kPixelsPerBand);
  return std::clamp(std::min(wanted, kBandsPerProcessor * static_cast<int>(Processors())), 1, height);
}

std::string SvgText(const pugi::xml_node& root) {
  std::ostringstream text;
  root.print(text, "", pugi::format_raw);
  return std::move(text).str();
}

/// Into `rows` rows of the image from `top` down, or all of them.
void CopyPixels(SDL_Surface* surface, PixelImage& image, int top = 0, int rows = -1) {
  const SdlSurface converted(surface ? SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0) : nullptr);
  if (!converted) return;
  const int height = image.Height();
  if (rows < 0) rows = height;
  for (int y = 0; y < std::min(rows, converted->h); ++y) {
    const auto* source = static_cast<const char*>(converted->pixels) + static_cast<ptrdiff_t>(y) * converted->pitch;
    SDL_PremultiplyAlpha(std::min(image.Width(), converted->w), 1, kPixelFormat, source, converted->pitch, kPixelFormat,
                         image.Row(height - 1 - top - y), converted->pitch);
  }
}

}  // namespace

PixelImage ToPixelImage(SDL_Surface* surface, int width, int height) {
  PixelImage image(width, height);
  CopyPixels(surface, image);
  return image;
}

Vector2 PictureSize(Picture picture) { return picture ? DrawingOf(picture).size : Vector2(0); }

int DrawingId(Picture picture) { return DrawingOf(picture).id; }

PixelImage RasterizePicture(Picture picture, int width, int height) {
  const PictureRequest request{picture, width, height};
  return std::move(RasterizePictures({&request, 1}).front());
}

std::vector<PixelImage> RasterizePictures(std::span<const PictureRequest> requests,
                                          const std::function<void()>& meanwhile) {
  // Each image is made here, so that what is kept comes from this thread's heap and not from that of a thread that is
  // done; the threads rasterize into its rows.
  std::vector<PixelImage> images(requests.size());
  /// One band of a picture, or the whole of it.
  struct Job {
    PixelImage* image;
    int width;
    int top;
    int rows;
    /// The drawing of the whole picture, or else the drawing and the rows of the viewBox that the band copies.
    std::string text;
    pugi::xml_node drawing;
    double viewBox[4];
    double reachTop;
    double reachBottom;

    std::string BandText() const {
      pugi::xml_document band;
      CopyForRows(drawing, reachTop, reachBottom, band);
      const pugi::xml_node root = band.child("svg");
      SetAttribute(root, "width", fmt::format("{}.02", width));
      SetAttribute(root, "height", fmt::format("{}.02", rows));
      SetAttribute(root, "viewBox",
                   fmt::format("{:.9g} {:.9g} {:.9g} {:.9g}", viewBox[0], viewBox[1], viewBox[2], viewBox[3]));
      return SvgText(root);
    }
  };
  std::vector<Job> jobs;
  for (size_t index = 0; index < requests.size(); ++index) {
    const auto [picture, width, height] = requests[index];
    Drawing& drawing = DrawingOf(picture);
    if (drawing.size.x == 0) continue;
    images[index] = PixelImage(width, height);
    // SDL scales both axes alike, so the size goes into the file. A hair more keeps the last row and column opaque.
    const pugi::xml_node root = drawing.document.child("svg");
    const int bands = BandsFor(width, height);
    if (bands == 1) {
      SetAttribute(root, "width", fmt::format("{}.02", width));
      SetAttribute(root, "height", fmt::format("{}.02", height));
      jobs.push_back({&images[index], width, 0, height, SvgText(root), {}, {}, 0, 0});
      continue;
    }

    // Each band sees its rows of the viewBox at the scale of the whole, so its pixels are those of the whole. The
    // threads copy their bands from the drawing, which is not changed until they are done.
    std::string numbers = root.attribute("viewBox").value();
    std::ranges::replace(numbers, ',', ' ');
    std::istringstream viewBoxText(numbers);
    double viewBox[4]{};
    for (double& number : viewBox) viewBoxText >> number;
    const double pixelsPerUnit = (height + 0.02) / viewBox[3];
    const int bandRows = (height + bands - 1) / bands;
    for (int top = 0; top < height; top += bandRows) {
      const int rows = std::min(bandRows, height - top);
      const double bandTop = viewBox[1] + top / pixelsPerUnit;
      const double bandHeight = (rows + 0.02) / pixelsPerUnit;
      // A band rasterizes only the shapes that reach it, with a margin for the smoothing of edges.
      constexpr double kMarginPixels = 2;
      jobs.push_back({&images[index],
                      width,
                      top,
                      rows,
                      {},
                      root,
                      {viewBox[0], bandTop, viewBox[2], bandHeight},
                      bandTop - kMarginPixels / pixelsPerUnit,
                      bandTop + bandHeight + kMarginPixels / pixelsPerUnit});
    }
  }

  // The largest go first, so that the small ones fill the gaps around them.
  std::ranges::stable_sort(jobs, std::greater<>(), [](const Job& job) { return int64_t{job.width} * job.rows; });
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t at = next++; at < jobs.size(); at = next++) {
      const Job& job = jobs[at];
      const SdlSurface surface(IMG_LoadTyped_RW(OpenBytes(job.drawing ? job.BandText() : job.text), SDL_TRUE, "SVG"));
      CopyPixels(surface.get(), *job.image, job.top, job.rows);
    }
  };
  // This thread takes a share too, once it has done the other work.
  const size_t threads = std::min(jobs.size(), Processors());
  const size_t helpers = meanwhile ? threads : threads - std::min<size_t>(threads, 1);
  WorkSideBySide(helpers + 1, work, meanwhile);
  // The threads' own heaps would otherwise keep what the rasterizer used, and the game would look the larger for it.
  if (helpers > 0) malloc_trim(0);

  // A drawing that cannot be read stands in as a clear picture.
  for (size_t index = 0; index < requests.size(); ++index) {
    if (images[index].IsEmpty()) images[index] = PixelImage(requests[index].width, requests[index].height);
  }
  return images;
}

std::optional<PixelImage> PixelImage::FromPng(std::string_view bytes) {
  SDL_RWops* stream = OpenBytes(bytes);
  if (!stream) return std::nullopt;
  const SdlSurface surface(IMG_isPNG(stream) ? IMG_LoadPNG_RW(stream) : nullptr);
  SDL_RWclose(stream);
  if (!surface) return std::nullopt;
  return ToPixelImage(surface.get(), surface->w, surface->h);
}

std::string PixelImage::ToPng() const {
  std::vector<Pixel> topDown(pixels.size());
  auto next = topDown.begin();
  for (int y = height - 1; y >= 0; --y) next = std::transform(Row(y), Row(y) + width, next, WithStraightAlpha);
  const SdlSurface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), width, height, 32, PitchOf(width), kPixelFormat));

  std::string bytes;
  SDL_RWops stream{};
  stream.write = AppendToString;
  stream.hidden.unknown.data1 = &bytes;
  if (!surface || IMG_SavePNG_RW(surface.get(), &stream, SDL_FALSE) != 0) {
    throw std::runtime_error(fmt::format("Cannot encode a PNG file: {}", SDL_GetError()));
  }
  return bytes;
}

}  // namespace vornic
