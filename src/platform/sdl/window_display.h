#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/screen.h"

struct SDL_Window;

namespace vornic {

class Surface;

/// How a window's frames are drawn, chosen before anything is opened for them.
enum class DrawingChoice {
  /// In memory, onto the window's own pixels or a frame copied to them.
  InMemory,
  /// Through the graphics card, unless its driver turns out to emulate one on the processor.
  ThroughCard,
  /// Through the renderer that SDL_RENDER_DRIVER names, emulated or not.
  AsAsked,
};

/// `asked` is SDL_RENDER_DRIVER, empty when it is not set, and `videoDriver` the one SDL runs on. Without a graphics
/// device an accelerated renderer can only be emulated, which costs far more time, memory and threads than drawing in
/// memory, and stays loaded once it was tried.
DrawingChoice ChooseDrawing(std::string_view asked, std::string_view videoDriver, bool hasGraphicsDevice);

/// Whether the system has a device for a graphics driver to drive. On Linux it looks in the device folder; elsewhere
/// there always is one.
bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

/// Whether an OpenGL driver, by the renderer name it gives, draws on the processor.
bool IsEmulatedDriver(std::string_view rendererName);

/// Shows the frames in a window for as long as it lives, through the graphics card if there is one.
class WindowDisplay final : public Display {
 public:
  /// Throws std::runtime_error when the fonts are missing. `inMemory` draws in memory whatever the system has.
  explicit WindowDisplay(SDL_Window* nativeWindow, bool inMemory = false);
  ~WindowDisplay();

  void Show(const PaintWork& paint) override;
  /// "memory", or the SDL renderer's name and what its driver calls the card: "opengl, Mesa Intel(R) UHD Graphics".
  std::string Drawing() const;

 private:
  struct State;

  void Paint(Surface& surface, const PaintWork& paint);
  void ShowThroughCard(const PaintWork& paint);
  void ShowFromMemory(const PaintWork& paint);

  SDL_Window* window;
  std::unique_ptr<State> state;
};

}  // namespace vornic
