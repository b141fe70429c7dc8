/*
 * Opens the SDL window, carries its events to Input and paces the frames. PumpEvents measures the
 * window, feeds the waiting events and tells whether to go on. SDL gives mouse positions in points
 * from the top, while Input and Device work in pixels from the bottom, so pixelsPerPoint and the
 * screen height convert between them. Closing the window only sets stopRequested; a signal also
 * starts a timer that ends a process whose loop does not stop. That state is global because a
 * signal handler gets no object.
 */
#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/core/device.h"
#include "platform/core/numbers.h"
#include "platform/sdl/surfaces.h"

namespace vornic {
namespace {

constexpr std::int64_t kNanosecondsPerFrame = 1'000'000'000 / 60 + 1;
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 180;
constexpr int kMouseFingerId = 0;

// The loop looks for a stop between frames. Should a frame, or the start before the first one, not end this long after
// the signal, the signal ends the game as it would have without the window.
constexpr itimerspec kTimeToStop{{}, {5, 0}};

volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t stopSignal = 0;
timer_t stopTimer{};
bool hasStopTimer = false;

void RequestStop(int) { stopRequested = 1; }

/// The timer comes as SIGTERM, like a second signal.
void StopOnSignal(int signal) {
  stopRequested = 1;
  if (stopSignal == 0) {
    stopSignal = signal;
    if (hasStopTimer) timer_settime(stopTimer, 0, &kTimeToStop, nullptr);
    return;
  }
  // A later signal, from the timer or the user, ends the process by the first one: after Ctrl+C it
  // ends by SIGINT, even though the timer sent SIGTERM. If no timer could be made, only a second
  // signal forces the end.
  std::signal(stopSignal, SIG_DFL);
  std::raise(stopSignal);
}

std::int64_t Nanoseconds() { return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1); }

KeyCode ToKeyCode(SDL_Keycode key) {
  constexpr std::pair<SDL_Keycode, KeyCode> kNamed[] = {{SDLK_UP, KeyCode::UpArrow},
                                                        {SDLK_DOWN, KeyCode::DownArrow},
                                                        {SDLK_LEFT, KeyCode::LeftArrow},
                                                        {SDLK_RIGHT, KeyCode::RightArrow},
                                                        {SDLK_INSERT, KeyCode::Insert},
                                                        {SDLK_HOME, KeyCode::Home},
                                                        {SDLK_END, KeyCode::End},
                                                        {SDLK_PAGEUP, KeyCode::PageUp},
                                                        {SDLK_PAGEDOWN, KeyCode::PageDown},
                                                        {SDLK_LSHIFT, KeyCode::LeftShift},
                                                        {SDLK_RSHIFT, KeyCode::RightShift},
                                                        {SDLK_LCTRL, KeyCode::LeftControl},
                                                        {SDLK_RCTRL, KeyCode::RightControl},
                                                        {SDLK_LALT, KeyCode::LeftAlt},
                                                        {SDLK_RALT, KeyCode::RightAlt},
                                                        {SDLK_KP_ENTER, KeyCode::Return},
                                                        {SDLK_AC_BACK, KeyCode::Escape}};
  // SDL numbers these keys by their character, and the cast counts on KeyCode doing the same. The
  // next line counts on F1 to F12 being consecutive in both, so F3 becomes F1 + 2.
  if (key <= SDLK_DELETE) return static_cast<KeyCode>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + key - SDLK_F1);
  for (const auto& [sdlKey, code] : kNamed) {
    if (sdlKey == key) return code;
  }
  return KeyCode::None;
}

// When the constructor throws, no destructor runs, so SDL is shut down here. The reason is a
// string of its own and outlives SDL's error text.
[[noreturn]] void FailToOpen(const std::string& reason) {
  SDL_Quit();
  throw std::runtime_error("Cannot open a window: " + reason);
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
  sigevent timeUp{};
  timeUp.sigev_notify = SIGEV_SIGNAL;
  timeUp.sigev_signo = SIGTERM;
  hasStopTimer = timer_create(CLOCK_MONOTONIC, &timeUp, &stopTimer) == 0;
  // Cleared before the handlers are set, so a signal during the start is kept and makes the first
  // PumpEvents answer false.
  stopRequested = 0;
  stopSignal = 0;
  std::signal(SIGINT, StopOnSignal);
  std::signal(SIGTERM, StopOnSignal);

  // SDL could otherwise report a touch as a mouse press too, or a mouse press as a finger, and one
  // press would be fed twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailToOpen(SDL_GetError());
  // Without a display SDL falls back to drawing nowhere, and the game would seem to hang.
  if (SDL_GetCurrentVideoDriver() == std::string_view("offscreen") && !SDL_getenv("SDL_VIDEODRIVER")) {
    FailToOpen("there is no display");
  }

  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) FailToOpen(SDL_GetError());
  SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
  SDL_StopTextInput();
  Input::SetTextServices(this);
  Measure();
}

SdlWindow::~SdlWindow() {
  // The flag falls before the timer goes, so a signal in between does not set a deleted timer.
  if (std::exchange(hasStopTimer, false)) timer_delete(stopTimer);
  Input::SetTextServices(nullptr);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

void SdlWindow::SetIcon(const std::string& path) {
  if (const SdlSurface icon{IMG_Load(path.c_str())}) SDL_SetWindowIcon(window, icon.get());
}

bool SdlWindow::PumpEvents() {
  SDL_PumpEvents();
  // The size is taken before the events are fed, since ToScreen converts their positions with it;
  // after a resize they would otherwise land in the wrong place.
  Measure();
  for (SDL_Event event; SDL_PollEvent(&event);) Feed(event);
  return !stopRequested;
}

float SdlWindow::WaitForFrame() {
  // A due time already past, such as the 0 of the first call, does not sleep at all. Due at 100 ms
  // and awake at 102, the next frame is due at 116.7; awake at 110, it is due at 126.7, so a long
  // delay is not followed by a burst of short frames.
  std::this_thread::sleep_for(std::chrono::nanoseconds(dueNanoseconds - Nanoseconds()));
  const std::int64_t now = Nanoseconds();
  // Keeping the beat makes up for oversleeping; a frame that is later than that starts a new beat.
  dueNanoseconds = (now - dueNanoseconds < kNanosecondsPerFrame / 4 ? dueNanoseconds : now) + kNanosecondsPerFrame;
  const std::int64_t last = std::exchange(lastFrameNanoseconds, now);
  return static_cast<float>(last == 0 ? kNanosecondsPerFrame : now - last) * 1e-9F;
}

void SdlWindow::Measure() {
  int points = 0, width = 0, height = 0;
  SDL_GetWindowSize(window, &points, nullptr);
  SDL_GetWindowSizeInPixels(window, &width, &height);
  if (points <= 0 || width <= 0 || height <= 0) return;
  pixelsPerPoint = static_cast<float>(width) / points;
  Device::SetScreenSize(width, height);
}

// Takes the middle of the point and turns the axis over: at 2 pixels per point and a height of
// 1200, (10, 20) becomes (21, 1200 - 41) = (21, 1159).
Vector2 SdlWindow::ToScreen(int x, int y) const {
  return {(x + 0.5F) * pixelsPerPoint, Device::ScreenHeight() - (y + 0.5F) * pixelsPerPoint};
}

void SdlWindow::Feed(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return RequestStop(0);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Input::FeedKey(ToKeyCode(event.key.keysym.sym), event.type == SDL_KEYDOWN);
    case SDL_TEXTINPUT:
      return Input::FeedText(event.text.text);
    case SDL_TEXTEDITING:
      return Input::FeedComposition(event.edit.text);
    case SDL_MOUSEWHEEL:
      return Input::FeedWheel({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return FeedMouse(event);
    case SDL_FINGERDOWN:
      return FeedFinger(event, TouchPhase::Began);
    case SDL_FINGERMOTION:
      return FeedFinger(event, TouchPhase::Moved);
    case SDL_FINGERUP:
      return FeedFinger(event, TouchPhase::Ended);
  }
}

void SdlWindow::FeedMouse(const SDL_Event& event) {
  const bool moved = event.type == SDL_MOUSEMOTION;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  const Vector2 position = moved ? ToScreen(event.motion.x, event.motion.y) : ToScreen(event.button.x, event.button.y);

  // On a phone the mouse plays a single finger: the left button starts and ends the touch, other
  // buttons are dropped, and moves are passed on even while no button is held.
  if (Device::IsPhone()) {
    if (moved || event.button.button == SDL_BUTTON_LEFT) {
      Input::FeedTouch(kMouseFingerId,
                       moved  ? TouchPhase::Moved
                       : down ? TouchPhase::Began
                              : TouchPhase::Ended,
                       position);
    }
    return;
  }
  Input::FeedMouseMove(position);
  if (moved) return;
  constexpr int kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  Input::FeedMouseButton(static_cast<int>(std::ranges::find(kButtons, event.button.button) - kButtons), down);
}

void SdlWindow::FeedFinger(const SDL_Event& event, TouchPhase phase) {
  // A touchpad reports fingers too, but they are not on the screen.
  if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  const Vector2 position{event.tfinger.x * Device::ScreenWidth(), (1 - event.tfinger.y) * Device::ScreenHeight()};
  // SDL's finger ids have 64 bits; keeping the lower 31 gives an int that is not negative and
  // stays the same from Began to Ended.
  Input::FeedTouch(static_cast<int>(event.tfinger.fingerId & SDL_MAX_SINT32), phase, position);
}

void SdlWindow::StartTextInput(Vector2 lowerLeft, Vector2 upperRight) {
  // Goes the other way from ToScreen, for a box: at 2 pixels per point and a height of 1200, a
  // field from (100, 200) to (500, 260) gets x 50, y (1200 - 260) / 2 = 470, width 200 and height
  // 30.
  const auto points = [this](float pixels) { return RoundToInt(pixels / pixelsPerPoint); };
  const SDL_Rect field{points(lowerLeft.x), points(Device::ScreenHeight() - upperRight.y),
                       points(upperRight.x - lowerLeft.x), points(upperRight.y - lowerLeft.y)};
  SDL_SetTextInputRect(&field);
  SDL_StartTextInput();
}

void SdlWindow::StopTextInput() { SDL_StopTextInput(); }

std::string SdlWindow::Clipboard() {
  char* owned = SDL_GetClipboardText();
  std::string text = owned ? owned : "";
  SDL_free(owned);
  return text;
}

void SdlWindow::SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace vornic
