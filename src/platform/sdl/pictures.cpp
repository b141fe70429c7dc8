#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/reset.h"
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

/// Large pictures take long to rasterize, and in bands they take that time on several processors at once.
int BandsFor(int width, int height) {
  constexpr int kPixelsPerBand = 1 << 16;
  constexpr int kMostBands = 4;
  const int wanted = static_cast<int>(static_cast<int64_t>(width) * height / kPixelsPerBand);
  const int processors = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  return std::clamp(std::min(wanted, processors), 1, std::min(kMostBands, height));
}

std::string SvgText(const pugi::xml_node& root) {
  std::ostringstream text;
  root.print(text, "", pugi::format_raw);
  return std::move(text).str();
}

PixelImage Rasterize(const std::string& svgText, int width, int height) {
  const SdlSurface surface(IMG_LoadTyped_RW(OpenBytes(svgText), SDL_TRUE, "SVG"));
  return ToPixelImage(surface.get(), width, height);
}

}  // namespace

PixelImage ToPixelImage(SDL_Surface* surface, int width, int height) {
  PixelImage image(width, height);
  const SdlSurface converted(surface ? SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0) : nullptr);
  if (!converted) return image;
  for (int y = 0; y < std::min(height, converted->h); ++y) {
    const auto* source = static_cast<const char*>(converted->pixels) + static_cast<ptrdiff_t>(y) * converted->pitch;
    SDL_PremultiplyAlpha(std::min(width, converted->w), 1, kPixelFormat, source, converted->pitch, kPixelFormat,
                         image.Row(height - 1 - y), converted->pitch);
  }
  return image;
}

Vector2 PictureSize(Picture picture) { return picture ? DrawingOf(picture).size : Vector2(0); }

int DrawingId(Picture picture) { return DrawingOf(picture).id; }

PixelImage RasterizePicture(Picture picture, int width, int height) {
  Drawing& drawing = DrawingOf(picture);
  if (drawing.size.x == 0) return {width, height};
  // SDL scales both axes alike, so the size goes into the file. A hair more keeps the last row and column opaque.
  const pugi::xml_node root = drawing.document.child("svg");
  SetAttribute(root, "width", fmt::format("{}.02", width));
  const int bands = BandsFor(width, height);
  if (bands == 1) {
    SetAttribute(root, "height", fmt::format("{}.02", height));
    return Rasterize(SvgText(root), width, height);
  }

  // Each band sees its rows of the viewBox at the scale of the whole, so its pixels are those of the whole.
  const std::string viewBoxBefore = root.attribute("viewBox").value();
  std::string numbers = viewBoxBefore;
  std::ranges::replace(numbers, ',', ' ');
  std::istringstream viewBoxText(numbers);
  double viewBox[4]{};
  for (double& number : viewBox) viewBoxText >> number;
  const double pixelsPerUnit = (height + 0.02) / viewBox[3];
  const int bandRows = (height + bands - 1) / bands;
  std::vector<std::string> texts;
  for (int top = 0; top < height; top += bandRows) {
    const int rows = std::min(bandRows, height - top);
    SetAttribute(root, "height", fmt::format("{}.02", rows));
    SetAttribute(root, "viewBox",
                 fmt::format("{:.9g} {:.9g} {:.9g} {:.9g}", viewBox[0], viewBox[1] + top / pixelsPerUnit, viewBox[2],
                             (rows + 0.02) / pixelsPerUnit));
    texts.push_back(SvgText(root));
  }
  SetAttribute(root, "viewBox", viewBoxBefore);

  std::vector<PixelImage> parts(texts.size());
  const auto rasterizeBand = [&](size_t band) {
    parts[band] = Rasterize(texts[band], width, std::min(bandRows, height - static_cast<int>(band) * bandRows));
  };
  {
    // This thread takes the last band itself.
    std::vector<std::jthread> workers;
    for (size_t band = 0; band + 1 < texts.size(); ++band) workers.emplace_back(rasterizeBand, band);
    rasterizeBand(texts.size() - 1);
  }
  // The threads' own heaps would otherwise keep what the rasterizer used, and the game would look the larger for it.
  malloc_trim(0);
  PixelImage image(width, height);
  for (size_t band = 0; band < parts.size(); ++band) {
    const PixelImage& part = parts[band];
    for (int row = 0; row < part.Height(); ++row) {
      const int fromTop = static_cast<int>(band) * bandRows + row;
      std::copy_n(part.Row(part.Height() - 1 - row), width, image.Row(height - 1 - fromTop));
    }
  }
  return image;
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
