/*
 * Turns reports of keys, mouse, touches and text into the state that the game reads during a
 * frame. The `Feed` functions only queue closures; `BeginFrame` clears what belonged to the last
 * frame and applies the queue in order until a report refuses. A report refuses when it would hide
 * an earlier change of the same frame, and then everything behind it waits too, which keeps the
 * order. Queue and state are shared without a lock, so feeding, stepping and reading must not
 * overlap between threads.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <set>

#include "platform/core/numbers.h"
#include "platform/core/reset.h"

namespace vornic::Input {
namespace {

constexpr float kAxisPerPixel = 0.1F;
constexpr float kAxisPerNotch = 0.1F;
constexpr float kAxisEasePerSecond = 3;

/// An axis played with keys.
struct KeyAxis {
  std::string_view name;
  std::array<KeyCode, 2> negative;
  std::array<KeyCode, 2> positive;
  float eased = 0;

  // Gives -1, 0 or 1: opposite keys cancel out, and two keys of the same side count once.
  float Raw() const { return std::ranges::any_of(positive, GetKey) - std::ranges::any_of(negative, GetKey); }

  void Ease(float seconds) {
    const float target = Raw();
    // Turning round starts from 0 at once: at 0.8 with the opposite key held, the old direction is
    // dropped. Releasing gives a target of 0, so the value eases back instead.
    if (target * eased < 0) eased = 0;
    const float step = kAxisEasePerSecond * seconds;
    // Moves by at most one step and cannot overshoot: after 0.1 seconds the step is 0.3, so 0.5
    // becomes 0.8 and then 1.
    eased = Clamp(target, eased - step, eased + step);
  }
};

struct State {
  /// Each applies one report, or answers false to wait, with all behind it, for the next frame.
  std::deque<std::function<bool()>> reports;

  std::set<KeyCode> held, wentDown, wentUp;
  // Empty until a first position is known, so that this position does not count as a movement.
  std::optional<Vector2> pointer;
  Vector2 pointerDelta{};
  Vector2 wheel{};
  std::vector<Touch> touches;
  // The finger that plays the left mouse button. Only a finger that lands while no other is listed
  // takes the role; when it lifts, the fingers that remain do not inherit it.
  std::optional<int> pointerFinger;
  std::array<KeyAxis, 2> axes{{{"Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}},
                               {"Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}}}};

  std::vector<Keystroke> keystrokes;
  std::string composition;
  // Used only while there are no text services.
  std::string clipboard;
  // Not owned; it must stay alive until it is replaced or the state is reset.
  TextServices* textServices = nullptr;
} state;

// Also drops reports still queued and the text services, which have to be set again.
const OnReset reset([] { state = {}; });

KeyCode MouseKey(int button) {
  constexpr KeyCode keys[] = {KeyCode::MouseLeft, KeyCode::MouseRight, KeyCode::MouseMiddle};
  // `ApplyKey` never marks `None` as held or changed, so the queries answer false for an unknown
  // button.
  return button >= 0 && button < std::ssize(keys) ? keys[button] : KeyCode::None;
}

KeyCode ButtonKey(std::string_view name) {
  return name == "Submit" ? KeyCode::Return : name == "Cancel" ? KeyCode::Escape : KeyCode::None;
}

const KeyAxis* FindKeyAxis(std::string_view name) {
  const auto found = std::ranges::find(state.axes, name, &KeyAxis::name);
  return found == state.axes.end() ? nullptr : &*found;
}

bool Changed(KeyCode key) { return GetKeyDown(key) || GetKeyUp(key); }

bool IsLifted(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

bool ApplyKey(KeyCode key, bool down) {
  // A report that changes nothing, such as a key repeat, is done without effect.
  if (key == KeyCode::None || down == GetKey(key)) return true;
  // One change per key and frame: when a press and its release arrive together, the press shows in
  // this frame and the release in the next.
  if (Changed(key)) return false;
  if (down) {
    state.held.insert(key);
  } else {
    state.held.erase(key);
  }
  (down ? state.wentDown : state.wentUp).insert(key);
  return true;
}

void MovePointer(Vector2 position) {
  state.pointerDelta += position - state.pointer.value_or(position);
  state.pointer = position;
}

bool LandFinger(int fingerId, Vector2 position) {
  // Lifted fingers stay listed until the next frame. Waiting for that lets a finger that follows
  // the last one count as the first again.
  if (std::ranges::any_of(state.touches, IsLifted)) return false;
  if (state.touches.empty()) {
    if (!ApplyKey(KeyCode::MouseLeft, true)) return false;
    state.pointerFinger = fingerId;
    // Set directly, so the jump from the last touch adds nothing to `pointerDelta`.
    state.pointer = position;
  }
  state.touches.push_back({.fingerId = fingerId, .position = position});
  return true;
}

bool ApplyTouch(int fingerId, TouchPhase phase, Vector2 position) {
  const auto touch = std::ranges::find(state.touches, fingerId, &Touch::fingerId);
  // Reports for a finger that is not listed are dropped, except the one that lands it.
  if (touch == state.touches.end()) return phase != TouchPhase::Began || LandFinger(fingerId, position);
  // `Began` stays visible for a whole frame, and so does a lift; later reports for the finger
  // wait.
  if (touch->phase == TouchPhase::Began || IsLifted(*touch)) return false;

  // Adds up, since several moves may apply in one frame: from 10 to 14 to 17 gives 7.
  touch->deltaPosition += position - touch->position;
  touch->position = position;
  // A second `Began` for a finger that is already down counts as a move.
  touch->phase = phase == TouchPhase::Began ? TouchPhase::Moved : phase;
  if (state.pointerFinger == fingerId) {
    MovePointer(position);
    if (IsLifted(*touch)) {
      ApplyKey(KeyCode::MouseLeft, false);
      state.pointerFinger.reset();
    }
  }
  return true;
}

}  // namespace

bool GetKey(KeyCode key) { return state.held.contains(key); }
bool GetKeyDown(KeyCode key) { return state.wentDown.contains(key); }
bool GetKeyUp(KeyCode key) { return state.wentUp.contains(key); }

bool GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
Vector2 MousePosition() { return state.pointer.value_or(Vector2(0)); }
Vector2 WheelDelta() { return state.wheel; }

float GetAxisRaw(std::string_view name) {
  if (name == "Mouse X") return state.pointerDelta.x * kAxisPerPixel;
  if (name == "Mouse Y") return state.pointerDelta.y * kAxisPerPixel;
  if (name == "Mouse ScrollWheel") return state.wheel.y * kAxisPerNotch;
  const KeyAxis* axis = FindKeyAxis(name);
  return axis ? axis->Raw() : 0;
}

float GetAxis(std::string_view name) {
  const KeyAxis* axis = FindKeyAxis(name);
  // Only key axes are eased; mouse axes, and 0 for unknown names, come from `GetAxisRaw`.
  return axis ? axis->eased : GetAxisRaw(name);
}

bool GetButton(std::string_view name) { return GetKey(ButtonKey(name)); }
bool GetButtonDown(std::string_view name) { return GetKeyDown(ButtonKey(name)); }
bool GetButtonUp(std::string_view name) { return GetKeyUp(ButtonKey(name)); }

const std::vector<Touch>& Touches() { return state.touches; }
const std::vector<Keystroke>& Keystrokes() { return state.keystrokes; }
const std::string& Composition() { return state.composition; }

void StartTextInput(Vector2 lowerLeft, Vector2 upperRight) {
  if (state.textServices) state.textServices->StartTextInput(lowerLeft, upperRight);
}

void StopTextInput() {
  // Takes effect at once instead of through the queue. A composition report still queued sets it
  // again.
  state.composition.clear();
  if (state.textServices) state.textServices->StopTextInput();
}

std::string Clipboard() { return state.textServices ? state.textServices->Clipboard() : state.clipboard; }

void SetClipboard(const std::string& text) {
  if (state.textServices) return state.textServices->SetClipboard(text);
  state.clipboard = text;
}

void SetTextServices(TextServices* services) { state.textServices = services; }

void FeedKey(KeyCode key, bool down) {
  state.reports.push_back([=] {
    // A refused report records no keystroke, so its retry cannot record it twice. Repeats of a
    // held key pass and are recorded, though `GetKeyDown` does not show them.
    if (!ApplyKey(key, down)) return false;
    if (down) {
      state.keystrokes.push_back({.key = key,
                                  .shift = GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift),
                                  .control = GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl)});
    }
    return true;
  });
}

void FeedMouseButton(int button, bool down) {
  state.reports.push_back([=] { return ApplyKey(MouseKey(button), down); });
}

void FeedMouseMove(Vector2 position) {
  state.reports.push_back([=] {
    // A click is seen where it happened.
    if (Changed(KeyCode::MouseLeft) || Changed(KeyCode::MouseRight) || Changed(KeyCode::MouseMiddle)) return false;
    MovePointer(position);
    return true;
  });
}

void FeedWheel(Vector2 notches) {
  state.reports.push_back([=] {
    state.wheel += notches;
    return true;
  });
}

void FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
  state.reports.push_back([=] { return ApplyTouch(fingerId, phase, position); });
}

void FeedText(std::string text) {
  state.reports.push_back([text = std::move(text)] {
    // Finished text replaces the composition that led to it.
    state.composition.clear();
    state.keystrokes.push_back({.text = text});
    return true;
  });
}

void FeedComposition(std::string text) {
  state.reports.push_back([text = std::move(text)] {
    state.composition = text;
    return true;
  });
}

void BeginFrame(float unscaledDeltaTime) {
  state.wentDown.clear();
  state.wentUp.clear();
  state.keystrokes.clear();
  state.pointerDelta = state.wheel = {};
  // These showed their lift for one frame. Removing them before the queue runs lets waiting
  // fingers land.
  std::erase_if(state.touches, IsLifted);
  for (Touch& touch : state.touches) {
    // Leaving `Began` behind is what lets `ApplyTouch` accept the finger's next report.
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }

  while (!state.reports.empty() && state.reports.front()()) state.reports.pop_front();
  // After the reports, so the axes already follow this frame's keys.
  for (KeyAxis& axis : state.axes) axis.Ease(unscaledDeltaTime);
}

}  // namespace vornic::Input
