#include "platform/sdl/window_display.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/render/painter.h"
#include "platform/render/raster_cache.h"
#include "platform/sdl/surfaces.h"

namespace vornic {
namespace {

/// An SDL renderer that destroys itself, as an `SdlSurface` frees itself.
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using Renderer = std::unique_ptr<SDL_Renderer, RendererDeleter>;

SDL_BlendMode PremultipliedBlending() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Color ToSdlColor(Color color) {
  const Pixel pixel = ToPixel(color);
  const auto byte = [&](int shift) { return static_cast<Uint8>(pixel >> shift); };
  return {byte(16), byte(8), byte(0), byte(24)};
}

/// What the OpenGL driver behind a renderer calls the card, or "" for a renderer of another kind.
std::string CardName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (!std::string_view(info.name).starts_with("opengl")) return "";
  constexpr unsigned kRendererName = 0x1F01;
  const auto getString = reinterpret_cast<const char* (*)(unsigned)>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? getString(kRendererName) : nullptr;
  return name ? name : "";
}

/// Null when the frames are drawn in memory.
Renderer OpenCard(SDL_Window* window, bool inMemory) {
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const std::string_view asked = hint ? hint : "";
  const DrawingChoice choice =
      inMemory ? DrawingChoice::InMemory : ChooseDrawing(asked, SDL_GetCurrentVideoDriver(), HasGraphicsDevice());
  if (choice == DrawingChoice::InMemory) return nullptr;
  Renderer renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
  if (!renderer) return renderer;
  const bool blends = SDL_SetRenderDrawBlendMode(renderer.get(), PremultipliedBlending()) == 0;
  // A device whose driver is missing leaves the emulation; it stays loaded, but drawing in memory is still faster.
  if (!blends || (choice == DrawingChoice::ThroughCard && IsEmulatedDriver(CardName(renderer.get())))) {
    renderer.reset();
  }
  return renderer;
}

/// Takes a painting and draws nothing, so that the drawing cache learns what the painting needs.
class NothingSurface final : public Surface {
 public:
  explicit NothingSurface(Vector2 surfaceSize) : size(surfaceSize) {}

  Vector2 Size() const override { return size; }
  void Fill(const PixelBox& /*box*/, Color /*color*/) override {}
  void Draw(const Raster& /*raster*/, const Stamp& /*stamp*/) override {}

 private:
  Vector2 size;
};

/// Draws through the graphics card, whose rows count from the top.
class CardSurface final : public Surface {
 public:
  explicit CardSurface(SDL_Renderer* card) : renderer(card) { SDL_GetRendererOutputSize(renderer, &width, &height); }

  Vector2 Size() const override { return {width, height}; }

  void Fill(const PixelBox& box, Color color) override {
    const SDL_Color ink = ToSdlColor(color);
    const SDL_Rect rect = ToSdlRect(box);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, ink.r, ink.g, ink.b, ink.a);
    SDL_RenderFillRect(renderer, &rect);
  }

  void Draw(const Raster& raster, const Stamp& stamp) override {
    SDL_Color tint = ToSdlColor(stamp.tint);
    if (stamp.additive) tint.a = 0;
    const auto vertex = [&](int x, int y) {
      const Vector2 place = stamp.placement.Apply({x, y});
      const Vector2 texel = Vector2(x, y) / raster.image.Size();
      return SDL_Vertex{{place.x, height - place.y}, tint, {texel.x, texel.y}};
    };
    const PixelBox& box = stamp.source;
    const std::array corners{vertex(box.left, box.bottom), vertex(box.right, box.bottom), vertex(box.right, box.top),
                             vertex(box.left, box.top)};
    constexpr std::array kTriangles{0, 1, 2, 0, 2, 3};
    const SDL_Rect clip = ToSdlRect(stamp.clip);
    SDL_RenderSetClipRect(renderer, &clip);
    if (SDL_Texture* texture = TextureOf(raster)) {
      SDL_RenderGeometry(renderer, texture, corners.data(), corners.size(), kTriangles.data(), kTriangles.size());
    }
  }

 private:
  SDL_Rect ToSdlRect(const PixelBox& box) const { return {box.left, height - box.top, box.Width(), box.Height()}; }

  SDL_Texture* TextureOf(const Raster& raster) const {
    if (raster.texture) return static_cast<SDL_Texture*>(raster.texture.get());
    const PixelImage& image = raster.image;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC, image.Width(), image.Height());
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image.Row(0), PitchOf(image.Width()));
    SDL_SetTextureBlendMode(texture, PremultipliedBlending());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    raster.texture = std::shared_ptr<SDL_Texture>(texture, SDL_DestroyTexture);
    return texture;
  }

  SDL_Renderer* renderer;
  int width = 0;
  int height = 0;
};

}  // namespace

DrawingChoice ChooseDrawing(std::string_view asked, std::string_view videoDriver, bool hasGraphicsDevice) {
  if (asked == "software") return DrawingChoice::InMemory;
  if (!asked.empty()) return DrawingChoice::AsAsked;
  // These drivers show nothing, so nothing would gain from a card.
  if (videoDriver == "offscreen" || videoDriver == "dummy") return DrawingChoice::InMemory;
  return hasGraphicsDevice ? DrawingChoice::ThroughCard : DrawingChoice::InMemory;
}

bool HasGraphicsDevice(const std::filesystem::path& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
  const auto holds = [](const std::filesystem::path& folder, bool (*isDevice)(std::string_view name)) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      if (isDevice(entry->path().filename().native())) return true;
    }
    return false;
  };
  // Drivers in the kernel's graphics framework show their cards under dri/. Others have nodes of their own: the card
  // maker's driver, and the host's card where Linux runs under another system.
  return holds(devices / "dri",
               [](std::string_view name) { return name.starts_with("card") || name.starts_with("renderD"); }) ||
         holds(devices, [](std::string_view name) {
           constexpr std::string_view kOwnNode = "nvidia";
           return name == "dxg" || (name.starts_with(kOwnNode) && name.size() > kOwnNode.size() &&
                                    std::isdigit(static_cast<unsigned char>(name[kOwnNode.size()])));
         });
#else
  static_cast<void>(devices);
  return true;
#endif
}

bool IsEmulatedDriver(std::string_view rendererName) {
  constexpr std::array<std::string_view, 3> kEmulations{"llvmpipe", "softpipe", "Software"};
  return std::ranges::any_of(
      kEmulations, [&](std::string_view emulation) { return rendererName.find(emulation) != std::string_view::npos; });
}

/// What a display keeps from frame to frame.
struct WindowDisplay::State {
  /// Before the cache, whose textures must go first.
  Renderer card;
  RasterCache cache{RasterCache::NewSizes::WaitUntilSteady};
  PixelImage frame;
};

WindowDisplay::WindowDisplay(SDL_Window* nativeWindow, bool inMemory)
    : window(nativeWindow), state(new State{OpenCard(window, inMemory)}) {
  // A missing font should stop the start, not fail every frame.
  Font().Advance(U'中');
  // Left to itself, SDL would show even a window's own pixels through emulated OpenGL.
  if (!state->card && SDL_GetCurrentVideoDriver() == std::string_view("x11")) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  Screen::SetDisplay(this);
}

WindowDisplay::~WindowDisplay() { Screen::SetDisplay(nullptr); }

std::string WindowDisplay::Drawing() const {
  if (!state->card) return "memory";
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(state->card.get(), &info);
  const std::string card = CardName(state->card.get());
  return card.empty() ? info.name : std::string(info.name) + ", " + card;
}

void WindowDisplay::Show(const PaintWork& paint) {
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) return;
  if (state->card) {
    ShowThroughCard(paint);
  } else {
    ShowFromMemory(paint);
  }
  state->cache.EndFrame();
}

void WindowDisplay::Paint(Surface& surface, const PaintWork& paint) {
  // The first frame of a scene meets most of its pictures at once: a first painting that draws nothing gathers
  // them, to be rasterized side by side rather than one after the other.
  if (Screen::IsFirstOfScene()) {
    NothingSurface nothing(surface.Size());
    Painter gathering(nothing, state->cache);
    state->cache.StartGathering();
    try {
      paint(gathering);
    } catch (...) {
      // What was gathered is drawn all the same, and the cache must not go on only noting pictures.
      state->cache.RasterizeGathered();
      throw;
    }
    state->cache.RasterizeGathered();
  }
  Painter painter(surface, state->cache);
  paint(painter);
}

void WindowDisplay::ShowThroughCard(const PaintWork& paint) {
  CardSurface surface(state->card.get());
  Paint(surface, paint);
  SDL_RenderPresent(state->card.get());
}

void WindowDisplay::ShowFromMemory(const PaintWork& paint) {
  SDL_Surface* pane = SDL_GetWindowSurface(window);
  if (!pane) return;
  // Where the window keeps its pixels as the frame does, only without alpha, as on the usual screens, the painter
  // draws on them at once, and no frame of the window's size is kept and copied.
  const bool sharesPixels = pane->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(pane) &&
                            pane->pitch % static_cast<int>(sizeof(Pixel)) == 0;
  if (sharesPixels) {
    state->frame = {};
    const ptrdiff_t stride = pane->pitch / static_cast<int>(sizeof(Pixel));
    ImageSurface surface(static_cast<Pixel*>(pane->pixels) + (pane->h - 1) * stride, -stride, pane->w, pane->h);
    Paint(surface, paint);
    SDL_UpdateWindowSurface(window);
    return;
  }

  PixelImage& frame = state->frame;
  if (frame.Size() != Vector2(pane->w, pane->h)) frame = PixelImage(pane->w, pane->h);
  ImageSurface surface(frame);
  Paint(surface, paint);

  // Every pixel is opaque, and calling it so makes this a plain copy on the usual screens.
  for (int y = 0; y < pane->h; ++y) {
    void* line = static_cast<char*>(pane->pixels) + static_cast<ptrdiff_t>(y) * pane->pitch;
    SDL_ConvertPixels(pane->w, 1, SDL_PIXELFORMAT_RGB888, frame.Row(pane->h - 1 - y), PitchOf(pane->w),
                      pane->format->format, line, pane->pitch);
  }
  SDL_UpdateWindowSurface(window);
}

}  // namespace vornic
