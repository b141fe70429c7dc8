#pragma once

#include <SDL.h>

#include <memory>

#include "platform/render/pixel_image.h"

namespace vornic {

/// An SDL surface that frees itself.
struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

/// SDL's name for the layout of a `Pixel`.
inline constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
/// The bytes in a row of `width` pixels, which SDL calls its pitch.
inline constexpr int PitchOf(int width) { return width * static_cast<int>(sizeof(Pixel)); }

/// The upper left of a surface with straight alpha, as an image of that size. Without a surface it is transparent.
PixelImage ToPixelImage(SDL_Surface* surface, int width, int height);

}  // namespace vornic
