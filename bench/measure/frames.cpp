// Frames drawn in memory at 1280x720, as on a machine without a graphics card, and how long a screen takes to open.
#include <functional>

#include "app/game_instance.h"
#include "battle/battle_context.h"
#include "battle/game_play_manager.h"
#include "data/stage.h"
#include "measure/measure.h"
#include "platform/content/content.h"
#include "platform/content/scenes.h"
#include "platform/input/input.h"
#include "setups/setups.h"
#include "support/screen_probe.h"

namespace vornic {
namespace {

constexpr double kFrameGoalMs = 16;
constexpr double kOutsideDrawingGoalMs = 2;
constexpr double kOpeningGoalMs = 100;
constexpr int kMeasuredFrames = 600;

/// The milliseconds of each frame, whole and without its drawing.
struct FrameTimes {
  std::vector<double> whole;
  std::vector<double> outsideDrawing;
};

/// Runs frames one by one and times each, with `beforeFrame(index)` before it; `goOn` may end them sooner.
FrameTimes TimeFrames(
    Game& game, SoftwareScreen& screen, int count, const std::function<void(int)>& beforeFrame,
    const std::function<bool()>& goOn = [] { return true; }) {
  FrameTimes times;
  for (int frame = 0; frame < count && goOn(); ++frame) {
    if (beforeFrame) beforeFrame(frame);
    screen.TakeDrawingSeconds();
    const Stopwatch stopwatch;
    game.RunFrames(1);
    const double whole = stopwatch.Seconds();
    times.whole.push_back(whole * kMilliseconds);
    times.outsideDrawing.push_back((whole - screen.TakeDrawingSeconds()) * kMilliseconds);
  }
  return times;
}

void ReportFrames(benchmark::State& state, const FrameTimes& times) {
  state.counters["frames"] = static_cast<double>(times.whole.size());
  state.counters["median_ms"] = Percentile(times.whole, 0.5);
  state.counters["p99_ms"] = Percentile(times.whole, 0.99);
  state.counters["p99_outside_drawing_ms"] = Percentile(times.outsideDrawing, 0.99);
  state.counters["goal_ms"] = kFrameGoalMs;
  state.counters["goal_outside_drawing_ms"] = kOutsideDrawingGoalMs;
}

void BusiestBattleFrame(benchmark::State& state) {
  Guarded(state, [&] {
    SoftwareScreen screen;
    Game game;
    game.LogInAsGuest();
    SeedPlayer(game, kStacks, 0);
    EnterBusiestBattle(game);
    const Handle<GamePlayManager> battle = GamePlayManager::Current();
    ReportFrames(state, TimeFrames(game, screen, kMeasuredFrames, {}, [&] { return battle && !battle->IsEnding(); }));
  });
}
BENCHMARK(BusiestBattleFrame)->Iterations(1)->Repetitions(3);

/// A player with that many times the bench's 2,000 stacks of equipment and materials, in the manage scene.
void EnterRichPlayer(Game& game, int times) {
  game.LogInAsGuest();
  SeedPlayer(game, kStacks * times, 0);
}

/// Puts the mouse on the middle of the node.
void Hover(Game& game, const std::string& path) {
  const auto aim = ScreenProbe::AimAt(game.Find(path));
  if (!aim.point) throw PlayFailure(path + ' ' + aim.obstacle);
  Input::FeedMouseMove(*aim.point);
}

/// The argument is how many times the bench's bag the player holds.
void InventoryFrame(benchmark::State& state) {
  Guarded(state, [&] {
    SoftwareScreen screen;
    Game game;
    EnterRichPlayer(game, static_cast<int>(state.range(0)));
    game.Tap("home/bag");
    game.WaitFor("bagScreen/items");
    game.RunFrames(10);
    Hover(game, "bagScreen/items");
    // Scrolls a notch every other frame, down through the list and up again.
    ReportFrames(state, TimeFrames(game, screen, kMeasuredFrames, [](int frame) {
                   if (frame % 2 == 0) Input::FeedWheel({0, frame < kMeasuredFrames / 2 ? -1.0F : 1.0F});
                 }));
  });
}
BENCHMARK(InventoryFrame)->Arg(1)->Arg(16)->Iterations(1)->Repetitions(3);

/// Taps the control, and times from the frame that takes the release to the end of the first frame after which
/// `isOpen` holds: the one that draws it. Answers milliseconds.
double TimeOpening(Game& game, const std::string& control, const std::function<bool()>& isOpen) {
  Hover(game, control);
  game.RunFrames(1);
  Input::FeedMouseButton(0, true);
  game.RunFrames(1);
  Input::FeedMouseButton(0, false);
  const Stopwatch stopwatch;
  for (int frame = 0; frame < 30; ++frame) {
    game.RunFrames(1);
    if (isOpen()) return stopwatch.Seconds() * kMilliseconds;
  }
  throw PlayFailure("Tapping " + control + " opened nothing within a second");
}

/// The argument is how many times the bench's bag the player holds.
void OpenInventory(benchmark::State& state) {
  Guarded(state, [&] {
    constexpr int kAgain = 5;
    SoftwareScreen screen;
    Game game;
    EnterRichPlayer(game, static_cast<int>(state.range(0)));
    const auto bagShows = [&] { return game.IsShown("bagScreen/items"); };
    state.counters["first_ms"] = TimeOpening(game, "home/bag", bagShows);
    std::vector<double> again;
    for (int time = 0; time < kAgain; ++time) {
      game.Tap("bagScreen/back");
      game.WaitUntilGone("bagScreen/items");
      game.RunFrames(10);
      again.push_back(TimeOpening(game, "home/bag", bagShows));
    }
    state.counters["again_ms"] = Percentile(again, 0.5);
    state.counters["goal_ms"] = kOpeningGoalMs;
  });
}
BENCHMARK(OpenInventory)->Arg(1)->Arg(16)->Iterations(1)->Repetitions(3);

/// Asks for the change, and times from there to the end of the frame that first draws the new scene.
double TimeSceneChange(Game& game, const std::string& scene, const std::function<void()>& ask) {
  const Stopwatch stopwatch;
  ask();
  for (int frame = 0; frame < 300; ++frame) {
    const bool ready = Scenes::ActiveName() == scene && !Scenes::IsLoading();
    game.RunFrames(1);
    if (ready) return stopwatch.Seconds() * kMilliseconds;
  }
  throw PlayFailure("The scene " + scene + " did not come within ten seconds");
}

void SceneChange(benchmark::State& state) {
  Guarded(state, [&] {
    SoftwareScreen screen;
    Game game;
    // A scene is expanded from its files the first time it is entered.
    game.Tap("tapToStart");
    game.WaitFor("loginForm");
    game.Tap("loginForm/guest");
    game.WaitFor("inputDialog");
    game.Type("inputDialog/input", "Wren");
    state.counters["first_to_manage_ms"] = TimeSceneChange(game, "manage", [&] { game.Tap("inputDialog/ok"); });
    SeedPlayer(game, kStacks, 0);
    const BaseStage* stage = Content::FindAsset<Stage>("meadow_1");
    state.counters["to_battle_ms"] =
        TimeSceneChange(game, "battle", [&] { BattleContext::StartStage(stage, nullptr); });
    game.RunSeconds(2);
    state.counters["to_manage_ms"] =
        TimeSceneChange(game, "manage", [] { GameInstance::Singleton()->LoadManageScene(); });
    game.RunSeconds(2);
    state.counters["to_login_ms"] = TimeSceneChange(game, "login", [] { GameInstance::Singleton()->LoadLoginScene(); });
    game.RunSeconds(2);
    state.counters["login_to_manage_ms"] = TimeSceneChange(game, "manage", [&] { game.Tap("tapToStart"); });
    state.counters["goal_ms"] = kOpeningGoalMs;
  });
}
BENCHMARK(SceneChange)->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace vornic
