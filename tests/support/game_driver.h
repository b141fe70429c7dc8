#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/input/input.h"
#include "support/screen_probe.h"
#include "support/temp_folder.h"

namespace vornic {

/// Ends a play test that cannot go on, saying what the player would have seen.
class PlayFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What a `GameDriver` starts.
struct GameSetup {
  std::string scene;
  /// The shipped content when empty.
  std::string contentFolder;
  /// Runs before every start, with the data folder and the clock already set: register types or set preferences here.
  std::function<void()> beforeStart;
  /// Runs before every frame, and takes over the waiting for web requests.
  std::function<void()> beforeFrame;
};

/// Plays the game as a player does, without a display and on a virtual clock, in a data folder of its own.
///
/// A path names active nodes: "inventory/back" is a `back` anywhere below an `inventory`. Where several match, the
/// first is meant, or for a gesture the first within reach. A warning or error in the log fails the test unless it is
/// expected.
class GameDriver {
 public:
  static constexpr float kFrameSeconds = 1.0F / 30;

  explicit GameDriver(GameSetup gameSetup);
  GameDriver(const GameDriver&) = delete;
  ~GameDriver();

  /// Quits and starts again. The data folder, the clock and the screen size stay.
  void Restart();
  const std::string& DataFolder() const { return dataFolder.Path(); }

  void RunFrames(int count = 1);
  void RunSeconds(float seconds);
  void WaitUntil(const std::function<bool()>& condition, std::string_view what, float seconds = 10);
  void WaitFor(std::string_view path, float seconds = 10);
  void WaitUntilGone(std::string_view path, float seconds = 10);

  /// Scrolls the widget into view and taps it; it may also be a node with a world shape. Fails when, after a second,
  /// it is still missing, disabled, covered or off the screen.
  void Tap(std::string_view path);
  void TapAt(Vector2 screenPoint);
  /// Taps the field and replaces what it holds.
  void Type(std::string_view path, const std::string& text);
  /// Types wherever the keyboard is.
  void Type(const std::string& text);
  void PressKey(KeyCode key, KeyCode modifier = KeyCode::None);
  /// Negative notches scroll down.
  void Wheel(std::string_view path, float notches);
  void WheelAt(Vector2 screenPoint, float notches);
  /// In screen pixels, y up. On a phone the left button is a finger.
  void Drag(std::string_view path, Vector2 distance, int mouseButton = 0);
  void DragAt(Vector2 from, Vector2 to, int mouseButton = 0);
  /// Moves two fingers, level with the centre, from one distance apart to another.
  void Pinch(Vector2 center, float fromDistance, float toDistance);
  void Resize(int width, int height);

  /// Active and not faded out. What is covered or scrolled away still counts.
  bool IsShown(std::string_view path) const;
  bool CanTap(std::string_view path);
  /// What a tap would reach now, through the real hit test: controls first, then world shapes.
  std::vector<ScreenProbe::Target> Tappable() const;
  /// The first text on or below the node.
  std::string TextOf(std::string_view path) const;
  /// All that are not empty, on and below the node; without a path, in the whole scene.
  std::vector<std::string> TextsOf(std::string_view path = "") const;
  Node& Find(std::string_view path) const;
  std::vector<Node*> FindAll(std::string_view path) const;
  /// The component on or below the node.
  template <class T>
  T& Get(std::string_view path) const {
    T* found = Find(path).GetComponentInChildren<T>();
    if (!found) throw PlayFailure('"' + std::string(path) + "\" has no such component");
    return *found;
  }

  /// Paints the screen into build/screenshots/NAME.png.
  void Screenshot(const std::string& name) const;
  /// Texts that spill or lie under something else, items that overflow their row or column, controls that are too
  /// small, covered, or that no scrolling brings wholly on the screen, and lists that must be scrolled while a wider
  /// grid beside them is mostly empty or much wider. Each list is scrolled through to judge it all.
  std::vector<std::string> LayoutProblems() const;
  /// Fails the test for each layout problem at the desktop, phone and tablet sizes, and takes a screenshot. With
  /// VORNIC_ALL_SCREENSHOTS in the environment it takes one at each size.
  void CheckScreen(const std::string& name);

  /// Warnings and errors that contain the text are fine, and by the end of the test there must have been one.
  void ExpectLog(std::string part);
  const std::vector<std::string>& LogLines() const { return logLines; }
  /// Hands over the warnings and errors since the last call, which then no longer fail the test, and forgets the log
  /// up to here.
  std::vector<std::string> TakeComplaints();

 private:
  void Start();
  void Stop();
  Vector2 Reach(std::string_view path);
  void Point(Vector2 position, int mouseButton, TouchPhase phase);
  void CheckLog() const;

  GameSetup setup;
  TempFolder dataFolder;
  std::string folderBefore;
  Log::Listener listenerBefore;
  std::vector<std::string> logLines;
  std::vector<std::string> complaints;
  std::vector<std::string> expectedComplaints;
};

}  // namespace vornic
