/*
 * Plays the shipped game as a user would: it feeds input, advances a virtual clock and runs the
 * engine one frame at a time. A path is resolved to live nodes, and those to a screen point that
 * input can reach. Waits are counted in frames and end in a PlayFailure that lists what is within
 * reach. Log lines are gathered from construction on and judged in the destructor, after the
 * engine has stopped.
 */
#include "support/game_driver.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <thread>

#include "platform/core/build_info.h"
#include "platform/core/device.h"
#include "platform/core/reset.h"
#include "platform/core/scene_tree.h"
#include "platform/core/utf8.h"
#include "platform/core/wall_clock.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/net/web_request.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "support/screen_probe.h"

namespace vornic {
namespace {

/// A Wednesday.
constexpr CivilTime kStartTime{2030, 5, 15, 12, 0, 0};
constexpr int kGestureSteps = 6;
constexpr float kPatienceSeconds = 1;

// Rounds up, so a time worth 2.1 frames runs 3, and no positive time comes out as zero frames.
int FramesIn(float seconds) { return static_cast<int>(std::ceil(seconds / GameDriver::kFrameSeconds)); }

// Each part of a path may lie at any depth below the one before it. For "loginForm/guest", a node
// named loginForm passes "guest" on to its children, while other nodes pass on the whole path.
// Parents are found before their children, and an inactive or doomed node hides its whole subtree.
void CollectMatches(const std::vector<Node*>& nodes, std::string_view path, std::vector<Node*>& found) {
  const size_t slash = path.find('/');
  for (Node* node : nodes) {
    if (!node->ActiveInHierarchy() || node->IsDoomed()) continue;
    const bool matches = node->Name() == path.substr(0, slash);
    if (matches && slash == path.npos) found.push_back(node);
    CollectMatches(node->Children(), matches && slash != path.npos ? path.substr(slash + 1) : path, found);
  }
}

void CollectTexts(const Node& node, std::vector<std::string>& texts) {
  if (!node.ActiveInHierarchy() || node.IsDoomed()) return;
  // A field answers for its whole subtree, so texts among its children are not listed as well.
  if (const auto* field = node.GetComponent<InputField>()) return texts.push_back(Utf8::Encode(field->ShownText()));
  if (const auto* text = node.GetComponent<Text>(); text && text->Enabled()) texts.push_back(text->GetText());
  for (const Node* child : node.Children()) CollectTexts(*child, texts);
}

ScreenProbe::Aim AimAtAny(const std::vector<Node*>& candidates) {
  // This reason stands if there are no candidates; otherwise the last one tried gives the reason.
  ScreenProbe::Aim aim{{}, "is not shown"};
  for (Node* candidate : candidates) {
    aim = ScreenProbe::AimAt(*candidate);
    if (aim.point) break;
  }
  return aim;
}

[[noreturn]] void Fail(const std::string& what) {
  throw PlayFailure(what + ". Within reach:" + ScreenProbe::ListReachable());
}

}  // namespace

GameDriver::GameDriver(GameSetup gameSetup)
    : setup(std::move(gameSetup)), folderBefore(std::filesystem::current_path()) {
  // Set before the reset and the start, so that their messages are recorded too. Info lines count
  // only towards expected parts, while warnings and errors must also be expected.
  listenerBefore = Log::Redirect([this](LogLevel level, std::string_view line) {
    logLines.emplace_back(line);
    if (level != LogLevel::Info) complaints.emplace_back(line);
  });
  std::filesystem::current_path(dataFolder.Path());
  ResetGlobalState();
  WallClock::Set(kStartTime.ToUnixSeconds());
  try {
    Start();
  } catch (...) {
    // The destructor does not run when a constructor throws, so the log listener and the working
    // folder are put back here.
    Stop();
    throw;
  }
}

GameDriver::~GameDriver() {
  if (testing::Test::HasFailure() || std::uncaught_exceptions() > 0) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Has to come before Stop, while there is still a screen to capture.
    RunGuarded([&] { Screenshot(fmt::format("failed/{}", test ? test->name() : "test")); });
  }
  Stop();
  CheckLog();
}

void GameDriver::Start() {
  Device::SetDataFolder(dataFolder.Path());
  WallClock::SetUtcOffset(0);
  if (setup.beforeStart) setup.beforeStart();
  Engine::Start(setup.contentFolder.empty() ? BuildInfo::SourceDir() + "/content" : setup.contentFolder, setup.scene);
  RunFrames(2);
}

void GameDriver::Stop() {
  // The engine goes first, while the listener still records, so that complaints during shutdown
  // reach CheckLog.
  Engine::Stop();
  Log::Redirect(listenerBefore);
  std::filesystem::current_path(folderBefore);
}

void GameDriver::Restart() {
  const int64_t now = WallClock::UnixSeconds();
  const int width = Device::ScreenWidth();
  const int height = Device::ScreenHeight();
  Engine::Stop();
  // The clock is kept in whole seconds across the restart; the added one makes up for a lost
  // fraction, so time does not run backwards.
  WallClock::Set(now + 1);
  Device::SetScreenSize(width, height);
  Start();
}

void GameDriver::CheckLog() const {
  const auto has = [](const std::string& line, const std::string& part) { return line.find(part) != line.npos; };
  for (const std::string& line : complaints) {
    // One expected part covers all complaints that contain it. The second loop searches the info
    // lines as well, so a test can demand a line that is no complaint.
    const bool expected = std::ranges::any_of(expectedComplaints, [&](const auto& part) { return has(line, part); });
    if (!expected) ADD_FAILURE() << "Unexpected in the log: " << line;
  }
  for (const std::string& part : expectedComplaints) {
    const bool logged = std::ranges::any_of(logLines, [&](const auto& line) { return has(line, part); });
    if (!logged) ADD_FAILURE() << "Never logged: " << part;
  }
}

void GameDriver::ExpectLog(std::string part) { expectedComplaints.push_back(std::move(part)); }

std::vector<std::string> GameDriver::TakeComplaints() {
  // Drops the plain lines too, so an expected part that was logged only before this call is later
  // reported as never logged.
  logLines.clear();
  return std::exchange(complaints, {});
}

void GameDriver::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    if (setup.beforeFrame) {
      setup.beforeFrame();
    } else if (Web::PendingCount() > 0) {
      // A real peer needs real time, or the virtual clock would run out before it answers.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    WallClock::Advance(kFrameSeconds);
    Engine::RunFrame(kFrameSeconds);
  }
}

void GameDriver::RunSeconds(float seconds) { RunFrames(FramesIn(seconds)); }

void GameDriver::WaitUntil(const std::function<bool()>& condition, std::string_view what, float seconds) {
  // The condition is tested before the first frame and after the last: a time worth 3 frames gives
  // 4 tests, and a condition that already holds runs no frame.
  for (int left = FramesIn(seconds); !condition(); --left) {
    if (left == 0) Fail(fmt::format("Waited {} s in vain for {}", seconds, what));
    RunFrames();
  }
}

void GameDriver::WaitFor(std::string_view path, float seconds) {
  WaitUntil([&] { return IsShown(path); }, fmt::format("\"{}\" to show", path), seconds);
}

void GameDriver::WaitUntilGone(std::string_view path, float seconds) {
  WaitUntil([&] { return !IsShown(path); }, fmt::format("\"{}\" to go", path), seconds);
}

Vector2 GameDriver::Reach(std::string_view path) {
  for (int left = FramesIn(kPatienceSeconds);; --left) {
    // Looked up afresh on each try, since a frame may destroy or replace the nodes found before.
    const auto [point, obstacle] = AimAtAny(FindAll(path));
    if (point) return *point;
    if (left == 0) Fail(fmt::format("\"{}\" {}", path, obstacle));
    RunFrames();
  }
}

void GameDriver::Point(Vector2 position, int mouseButton, TouchPhase phase) {
  // Only the main button becomes a finger on a phone; other buttons go in as a mouse there too.
  // The frame at the end lets the game see each phase by itself.
  if (Device::IsPhone() && mouseButton == 0) {
    Input::FeedTouch(0, phase, position);
  } else {
    Input::FeedMouseMove(position);
    if (phase != TouchPhase::Moved) Input::FeedMouseButton(mouseButton, phase == TouchPhase::Began);
  }
  RunFrames();
}

void GameDriver::Tap(std::string_view path) { TapAt(Reach(path)); }

void GameDriver::TapAt(Vector2 screenPoint) {
  Point(screenPoint, 0, TouchPhase::Began);
  Point(screenPoint, 0, TouchPhase::Ended);
  RunFrames();
}

void GameDriver::Type(std::string_view path, const std::string& text) {
  Tap(path);
  if (!InputField::Focused()) Fail(fmt::format("\"{}\" did not take the keyboard", path));
  // Selects what the field holds, so that typing replaces it and Backspace alone empties it.
  PressKey(KeyCode::A, KeyCode::LeftControl);
  if (text.empty()) return PressKey(KeyCode::Backspace);
  Type(text);
}

void GameDriver::Type(const std::string& text) {
  for (const char32_t character : Utf8::Decode(text)) Input::FeedText(Utf8::Encode(character));
  RunFrames(2);
}

void GameDriver::PressKey(KeyCode key, KeyCode modifier) {
  for (const bool down : {true, false}) {
    if (modifier != KeyCode::None) Input::FeedKey(modifier, down);
    Input::FeedKey(key, down);
    RunFrames();
  }
}

void GameDriver::Wheel(std::string_view path, float notches) { WheelAt(Reach(path), notches); }

void GameDriver::WheelAt(Vector2 screenPoint, float notches) {
  // The wheel event carries no position, so the pointer has to be there first.
  Input::FeedMouseMove(screenPoint);
  Input::FeedWheel({0, notches});
  RunFrames(2);
}

void GameDriver::Drag(std::string_view path, Vector2 distance, int mouseButton) {
  const Vector2 from = Reach(path);
  DragAt(from, from + distance, mouseButton);
}

void GameDriver::DragAt(Vector2 from, Vector2 to, int mouseButton) {
  // The mouse arrives first, so that the way there does not read as part of the drag.
  if (!Device::IsPhone()) Point(from, mouseButton, TouchPhase::Moved);
  Point(from, mouseButton, TouchPhase::Began);
  // Starts at 1 because the press was already at the start. A drag from 0 to 60 moves to 10, 20
  // and so on up to 60, so the release adds no movement.
  for (int step = 1; step <= kGestureSteps; ++step) {
    Point(from + (to - from) * (static_cast<float>(step) / kGestureSteps), mouseButton, TouchPhase::Moved);
  }
  Point(to, mouseButton, TouchPhase::Ended);
  RunFrames();
}

void GameDriver::Pinch(Vector2 center, float fromDistance, float toDistance) {
  // Both fingers are fed before the frame runs, so they move together, each half the distance from
  // the center. From 100 to 400 the first step is 150, which puts them 75 to either side.
  const auto place = [&](float distance, TouchPhase phase) {
    Input::FeedTouch(0, phase, center - Vector2(distance / 2, 0));
    Input::FeedTouch(1, phase, center + Vector2(distance / 2, 0));
    RunFrames();
  };
  place(fromDistance, TouchPhase::Began);
  for (int step = 1; step <= kGestureSteps; ++step) {
    place(std::lerp(fromDistance, toDistance, static_cast<float>(step) / kGestureSteps), TouchPhase::Moved);
  }
  place(toDistance, TouchPhase::Ended);
  RunFrames();
}

void GameDriver::Resize(int width, int height) {
  Device::SetScreenSize(width, height);
  RunFrames();
}

std::vector<Node*> GameDriver::FindAll(std::string_view path) const {
  std::vector<Node*> found;
  CollectMatches(SceneTree::Roots(), path, found);
  return found;
}

Node& GameDriver::Find(std::string_view path) const {
  const auto found = FindAll(path);
  if (found.empty()) Fail(fmt::format("\"{}\" is not shown", path));
  return *found.front();
}

bool GameDriver::IsShown(std::string_view path) const {
  return std::ranges::any_of(FindAll(path), [](const Node* node) {
    // A node can be active and yet faded out completely; that counts as not shown. One without a
    // canvas state counts as shown.
    const auto state = Canvas::StateOf(*node);
    return !state || state->tint.a > 0;
  });
}

bool GameDriver::CanTap(std::string_view path) { return AimAtAny(FindAll(path)).point.has_value(); }

std::vector<ScreenProbe::Target> GameDriver::Tappable() const { return ScreenProbe::Reachable(); }

std::string GameDriver::TextOf(std::string_view path) const {
  const auto texts = TextsOf(path);
  return texts.empty() ? "" : texts.front();
}

std::vector<std::string> GameDriver::TextsOf(std::string_view path) const {
  std::vector<std::string> texts;
  // An empty path reads the whole screen; any other reads the first match only, and throws if
  // there is none.
  for (const Node* node : path.empty() ? SceneTree::Roots() : std::vector{&Find(path)}) CollectTexts(*node, texts);
  std::erase(texts, "");
  return texts;
}

void GameDriver::Screenshot(const std::string& name) const {
  Screen::Capture().SavePng(fmt::format("{}/build/screenshots/{}.png", BuildInfo::SourceDir(), name));
}

std::vector<std::string> GameDriver::LayoutProblems() const { return ScreenProbe::LayoutProblems(); }

void GameDriver::CheckScreen(const std::string& name) {
  const int widthBefore = Device::ScreenWidth();
  const int heightBefore = Device::ScreenHeight();
  for (const auto& [width, height] : {std::pair(1280, 720), std::pair(2400, 1080), std::pair(1024, 768)}) {
    Resize(width, height);
    const auto problems = LayoutProblems();
    for (const std::string& problem : problems)
      ADD_FAILURE() << fmt::format("{} at {}x{}: {}", name, width, height, problem);
    // The first size always leaves a picture; the others do so only on a problem or when the
    // environment variable is set. Failures do not stop the loop, so all three sizes are checked.
    if (width == 1280) {
      Screenshot(name);
    } else if (!problems.empty() || std::getenv("VORNIC_ALL_SCREENSHOTS")) {
      Screenshot(fmt::format("{}_{}x{}", name, width, height));
    }
  }
  Resize(widthBefore, heightBefore);
}

}  // namespace vornic
