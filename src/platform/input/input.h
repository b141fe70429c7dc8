#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace vornic {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen. It is listed from the frame in which it lands to the one in which it lifts.
struct Touch {
  int fingerId = 0;
  Vector2 position{};
  Vector2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

/// One step of typing: either a text, or a key that went down or repeats.
struct Keystroke {
  std::string text;
  KeyCode key = KeyCode::None;
  bool shift = false;
  bool control = false;
};

/// The devices as they stand in this frame. Positions are pixels from the lower left corner.
namespace Input {

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);

/// 0 is the left button, 1 the right and 2 the middle. The first finger also reads as the left button and the pointer.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector2 MousePosition();

/// Notches turned in this frame; y is positive away from the player.
Vector2 WheelDelta();

/// "Mouse X", "Mouse Y", "Mouse ScrollWheel", and "Horizontal" and "Vertical", which ease unless raw. Others read 0.
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);

/// "Submit" and "Cancel". Others are never held.
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);

/// Oldest first.
const std::vector<Touch>& Touches();

/// What was typed in this frame, in order.
const std::vector<Keystroke>& Keystrokes();

/// What the input method shows but has not yet committed.
const std::string& Composition();

/// Opens the input method or the on-screen keyboard for the field between these corners.
void StartTextInput(Vector2 lowerLeft, Vector2 upperRight);
void StopTextInput();

std::string Clipboard();
void SetClipboard(const std::string& text);

// The window, or a test, reports what happens through the Feed functions, and the next frame shows it. A press and its
// release never show in the same frame, so the quickest tap is seen.

/// Going down while held is a repeat, which only types.
void FeedKey(KeyCode key, bool down);
void FeedMouseButton(int button, bool down);
void FeedMouseMove(Vector2 position);
void FeedWheel(Vector2 notches);
void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
void FeedText(std::string text);
void FeedComposition(std::string text);

/// Takes in what was fed; the first step of a frame.
void BeginFrame(float unscaledDeltaTime);

/// The system's side of typing. Without one the clipboard is the game's own.
class TextServices {
 public:
  virtual ~TextServices() = default;
  virtual void StartTextInput(Vector2 lowerLeft, Vector2 upperRight) = 0;
  virtual void StopTextInput() = 0;
  virtual std::string Clipboard() = 0;
  virtual void SetClipboard(const std::string& text) = 0;
};

void SetTextServices(TextServices* services);

}  // namespace Input
}  // namespace vornic
