#pragma once

#include <memory>

#include "platform/render/screen.h"

struct SDL_Window;

namespace vornic {

class Surface;

/// Shows the frames in a window for as long as it lives, through the graphics card if there is one.
class WindowDisplay final : public Display {
 public:
  /// Throws std::runtime_error when the fonts are missing.
  explicit WindowDisplay(SDL_Window* nativeWindow);
  ~WindowDisplay();

  void Show(const PaintWork& paint) override;

 private:
  struct State;

  void Paint(Surface& surface, const PaintWork& paint);
  void ShowThroughCard(const PaintWork& paint);
  void ShowFromMemory(const PaintWork& paint);

  SDL_Window* window;
  std::unique_ptr<State> state;
};

}  // namespace vornic
