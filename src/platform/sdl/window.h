#pragma once

#include <cstdint>
#include <string>

#include "platform/input/input.h"

struct SDL_Window;
union SDL_Event;

namespace vornic {

/// The game's window: it feeds the input, keeps the screen size up to date and paces the frames.
class SdlWindow : private Input::TextServices {
 public:
  /// Throws std::runtime_error when there is no display.
  SdlWindow(const std::string& title, int width, int height);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow() override;

  SDL_Window* Native() const { return window; }

  /// A picture that cannot be read leaves the system's icon.
  void SetIcon(const std::string& path);

  /// Feeds what happened since the last call. False once the window was closed, or SIGINT or SIGTERM came. A game that
  /// does not get here within seconds of the signal, or gets a second one, ends by the signal.
  bool PumpEvents();

  /// Sleeps until the next frame is due, and answers the seconds since the last one.
  float WaitForFrame();

 private:
  void StartTextInput(Vector2 lowerLeft, Vector2 upperRight) override;
  void StopTextInput() override;
  std::string Clipboard() override;
  void SetClipboard(const std::string& text) override;

  void Measure();
  void Feed(const SDL_Event& event);
  void FeedMouse(const SDL_Event& event);
  void FeedFinger(const SDL_Event& event, TouchPhase phase);
  Vector2 ToScreen(int x, int y) const;

  SDL_Window* window = nullptr;
  float pixelsPerPoint = 1;
  std::int64_t lastFrameNanoseconds = 0;
  std::int64_t dueNanoseconds = 0;
};

}  // namespace vornic
