/*
 * Plays the game with random input and returns the first fault as text, an empty string meaning
 * none. Play repeats Step, which draws one kind of input, carries it out and ends in Check; now
 * and then, and once at the end, GoHome must find the way to the home screen. Steps are noted
 * through Remember in a short static list that is printed if a sanitizer ends the process. The
 * member `seconds` is the monkey's own clock, used for the notes and for the limit on loading.
 */
#include "support/game/monkey.h"

#include <fmt/core.h>
#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/player/player.h"
#include "data/player/player_currency.h"
#include "platform/content/scenes.h"
#include "platform/core/device.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/input_field.h"
#include "screens/rewards/ui_fortune_wheel_manager.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

constexpr int kRememberedSteps = 25;
// Counts rounds of GoHome, not just taps: a round spent waiting for a load uses one up too.
constexpr int kTapsHome = 30;
constexpr float kLongestLoadingSeconds = 20;
// The ratios are 16:9, 20:9 and 4:3.
constexpr std::array kScreenSizes{std::pair(1280, 720), std::pair(2400, 1080), std::pair(1024, 768)};
/// Ways back, the most certain first.
constexpr std::array<std::string_view, 13> kWaysBack{
    "cancel", "close", "no", "ok", "back", "done", "home", "skip", "giveUp", "continue", "yes", "guest", "tapToStart"};
// Covers empty and blank text, a number too large for 32 bits, multibyte characters, format and
// quote characters, and a long word.
const std::array<std::string, 11> kTexts{
    "", "a", "Wren", "0", "-1", "99999999999", "1.5", "小雀", "  ", "%s'\";--\\", std::string(60, 'x')};

void PrintLastSteps() {
  std::fprintf(stderr, "\nThe monkey was playing %s. Its last steps:\n", Monkey::playing.c_str());
  for (const std::string& step : Monkey::lastSteps) std::fprintf(stderr, "  %s\n", step.c_str());
}

}  // namespace

std::string Monkey::playing;
std::deque<std::string> Monkey::lastSteps;

Monkey::Monkey(Game& game, uint64_t seed, bool local) : game(game), random(seed), isLocal(local) {
  lastSteps.clear();
  // The callback takes no arguments, which is why the name and the steps it prints are static.
  // They are shared, so two monkeys at once would mix their steps.
  __sanitizer_set_death_callback(PrintLastSteps);
}

Monkey::~Monkey() { __sanitizer_set_death_callback(nullptr); }

void Monkey::Endow() {
  const GameDatabase& database = *GameInstance::GameDatabase();
  for (const auto& [id, currency] : database.Currencies) {
    // The largest amount lies just below the 32-bit limit of 2147483647, so that further gains
    // come close to overflow.
    constexpr std::array kAmounts{0, 5, 300, 3000, 1000000, 2000000000};
    game.SetCurrency(id, kAmounts.at(Draw(0, kAmounts.size() - 1)));
  }
  std::vector<std::string> itemIds;
  for (const auto& [id, item] : database.Items) itemIds.push_back(id);
  for (int grant = Draw(0, 12); grant > 0; --grant) {
    game.GrantItem(Pick(itemIds), Draw(1, 3) == 1 ? Draw(1, 99) : 1, Draw(0, 2) == 0 ? Draw(0, 100000) : 0);
  }
  std::vector<std::string> stageIds;
  for (const auto& [id, stage] : database.Stages) stageIds.push_back(id);
  for (int clear = Draw(0, 8); clear > 0; --clear) game.ClearStage(Pick(stageIds), Draw(1, 3));
  if (Draw(0, 2) == 0) game.SetPlayerLevel(Draw(1, 40));
  game.RestartAndResume();
  Remember("endowed the player");
}

// A PlayFailure thrown on the way becomes the fault text. `played` grows only after a step and its
// possible trip home went well, so at a fault it is the number of completed steps.
std::string Monkey::Play(int steps) {
  try {
    for (int step = 0; step < steps; ++step, ++played) {
      if (std::string fault = Step(); !fault.empty()) return fault;
      if (Draw(0, 100) == 0) {
        if (std::string fault = GoHome(); !fault.empty()) return fault;
      }
    }
    return GoHome();
  } catch (const PlayFailure& failure) {
    return failure.what();
  }
}

// Siblings share one weight, so a long list does not drown out the rest: each of 20 rows under one
// parent weighs 0.05, a lone button 1 and a lone "close" 0.2. The list must not be empty, and the
// result refers into it.
const ScreenProbe::Target& Monkey::PickDeeper(const std::vector<ScreenProbe::Target>& targets) {
  const auto parentOf = [](const std::string& path) { return path.substr(0, path.rfind('/')); };
  std::map<std::string, int> siblings;
  for (const auto& target : targets) ++siblings[parentOf(target.path)];
  std::vector<double> weights;
  for (const auto& target : targets) {
    const bool common = target.path.find("/header/") != std::string::npos ||
                        std::ranges::any_of(kWaysBack.begin(), kWaysBack.begin() + 5, [&](std::string_view name) {
                          return std::string_view(target.path).ends_with("/" + std::string(name));
                        });
    weights.push_back((common ? 0.2 : 1.0) / siblings[parentOf(target.path)]);
  }
  return targets.at(std::discrete_distribution<size_t>(weights.begin(), weights.end())(random));
}

// Braces fix the order of the two draws, x before y.
Vector2 Monkey::AnyPoint() { return {DrawReal(0, Device::ScreenWidth()), DrawReal(0, Device::ScreenHeight())}; }

Vector2 Monkey::AnyShift() { return {DrawReal(-600, 600), DrawReal(-600, 600)}; }

// Called before the input is sent, so a step that brings the process down is already in the list.
void Monkey::Remember(std::string step) {
  lastSteps.push_back(fmt::format("{:>6.1f} s  {}", seconds, step));
  if (isTracing) std::fprintf(stderr, "%s\n", lastSteps.back().c_str());
  if (lastSteps.size() > kRememberedSteps) lastSteps.pop_front();
}

void Monkey::Frames(float duration) {
  game.RunSeconds(duration);
  seconds += duration;
}

std::string Monkey::Step() {
  const int kind = Draw(0, 99);
  // With nothing to tap, a draw below 50 falls through to a tap at any point.
  const auto targets = kind < 78 ? game.Tappable() : std::vector<ScreenProbe::Target>();
  if (kind < 50 && !targets.empty()) {
    const auto& target = PickDeeper(targets);
    Remember("tap " + target.path);
    game.TapAt(target.point);
  } else if (kind < 58) {
    const Vector2 point = AnyPoint();
    Remember(fmt::format("tap at {:.0f},{:.0f}", point.x, point.y));
    game.TapAt(point);
  } else if (kind < 66) {
    const Vector2 from = targets.empty() || Draw(0, 1) == 0 ? AnyPoint() : Pick(targets).point;
    const Vector2 to = from + AnyShift();
    Remember(fmt::format("drag from {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
    game.DragAt(from, to);
  } else if (kind < 70) {
    const Vector2 point = AnyPoint();
    const float notches = DrawReal(-4, 4);
    Remember(fmt::format("wheel {:.1f} at {:.0f},{:.0f}", notches, point.x, point.y));
    game.WheelAt(point, notches);
  } else if (kind < 78 && !TypeSomething(targets)) {
    // Nothing to type into, so another kind is drawn. If text was typed, the condition above is
    // false and the chain goes on to the next branch, which presses a key after the text.
    return Step();
  } else if (kind < 81) {
    constexpr std::array kKeys{KeyCode::Escape, KeyCode::Return,    KeyCode::Backspace,
                               KeyCode::Tab,    KeyCode::LeftArrow, KeyCode::Delete};
    const KeyCode key = Pick(kKeys);
    Remember(fmt::format("press key {}", static_cast<int>(key)));
    game.PressKey(key);
  } else if (kind < 82) {
    const Vector2 center = AnyPoint();
    Remember(fmt::format("pinch at {:.0f},{:.0f}", center.x, center.y));
    game.Pinch(center, DrawReal(50, 400), DrawReal(50, 400));
  } else if (kind < 83) {
    const auto [width, height] = Pick(kScreenSizes);
    Remember(fmt::format("resize to {}x{}", width, height));
    game.Resize(width, height);
  } else if (kind < 84 && isLocal && Draw(0, 2) == 0) {
    // Reached by one draw in 300 at most; the other draws of this kind end up waiting.
    Remember("quit and start again");
    game.Restart();
  } else {
    const float duration = Draw(0, 19) == 0 ? DrawReal(5, 30) : DrawReal(0.1F, 2);
    Remember(fmt::format("wait {:.1f} s", duration));
    Frames(duration);
    // Returns here because Frames has already moved the clock; the flat four frames below stand
    // for the other inputs.
    return Check();
  }
  seconds += 4 * GameDriver::kFrameSeconds;
  return Check();
}

bool Monkey::TypeSomething(const std::vector<ScreenProbe::Target>& targets) {
  if (!InputField::Focused()) {
    std::vector<ScreenProbe::Target> fields;
    for (const auto& target : targets) {
      // Searches by the last part of the path, so a target counts as a field if any node of that
      // name has an InputField.
      const auto found = game.FindAll(target.path.substr(target.path.rfind('/') + 1));
      if (std::ranges::any_of(found, [](Node* node) { return node->GetComponent<InputField>() != nullptr; }))
        fields.push_back(target);
    }
    if (fields.empty()) return false;
    const auto& field = Pick(fields);
    Remember("tap the field " + field.path);
    game.TapAt(field.point);
  }
  const std::string& text = Pick(kTexts);
  Remember(fmt::format("type \"{}\"", text));
  // Half the time the old text is selected first, so that the new text replaces it.
  if (Draw(0, 1) == 0) game.PressKey(KeyCode::A, KeyCode::LeftControl);
  game.Type(text);
  return true;
}

std::string Monkey::GoHome() {
  Remember("going home");
  for (int tap = 0; tap < kTapsHome; ++tap) {
    if (Engine::IsQuitting()) {
      Remember("the game quit; start again");
      game.Restart();
    }
    // Home is reached only if Check finds no fault there either.
    if (IsHome()) return Check();
    if (IsLoading()) {
      Frames(1);
    } else if (game.CanTap("inputDialog/input") && !game.CanTap("inputDialog/cancel") &&
               game.TextOf("inputDialog/input").empty()) {
      // Without a cancel button the dialog needs a name. Once it is filled in, the next round
      // skips this branch and can tap "ok" through WayBack.
      const std::string name = fmt::format("Monkey{}", ++names);
      Remember("name the player " + name);
      game.Type("inputDialog/input", name);
    } else if (const auto way = WayBack()) {
      Remember("tap " + way->path);
      game.TapAt(way->point);
      Frames(0.5F);
    } else if (game.CanTap("pause")) {
      Remember("tap pause");
      game.Tap("pause");
    } else if (const auto targets = game.Tappable(); !targets.empty()) {
      const auto& target = Pick(targets);
      Remember("tap " + target.path + ", for want of a way back");
      game.TapAt(target.point);
      Frames(0.5F);
    } else {
      Remember("wait 2 s");
      Frames(2);
    }
    if (std::string fault = Check(); !fault.empty()) return fault;
  }
  return "No way back to the home screen. Within reach:" + ScreenProbe::ListReachable();
}

std::optional<ScreenProbe::Target> Monkey::WayBack() {
  const auto targets = game.Tappable();
  // Names form the outer loop, so a "cancel" anywhere wins over an "ok" listed earlier. The slash
  // keeps "book" from matching "ok".
  for (const std::string_view name : kWaysBack) {
    for (const auto& target : targets) {
      if (std::string_view(target.path).ends_with("/" + std::string(name))) return target;
    }
  }
  return std::nullopt;
}

bool Monkey::IsHome() {
  return Scenes::ActiveName() == "manage" && !Scenes::IsLoading() && game.CanTap("manage/home/settings");
}

bool Monkey::IsLoading() {
  // The instance and its loading object may both be missing, so each is tested before use.
  const auto instance = GameInstance::Singleton();
  return Scenes::IsLoading() || (instance && instance->loadingObject && instance->loadingObject->ActiveSelf());
}

bool Monkey::IsWheelSpinning() {
  for (Node* node : game.FindAll("wheelScreen")) {
    const auto* wheel = node->GetComponentInChildren<UIFortuneWheelManager>();
    if (wheel && wheel->IsPlaying()) return true;
  }
  return false;
}

std::string Monkey::Check() {
  for (const std::string& complaint : game.TakeComplaints()) {
    if (complaint.find("Unhandled exception") != std::string::npos) return "The engine caught: " + complaint;
    // Cut at the first digit or brace, so "Slot 3 is empty" and "Slot 12 is empty" leave the same
    // entry. These complaints are collected and do not end the run.
    complaints.insert(complaint.substr(0, complaint.find_first_of("0123456789{")));
  }
  if (IsLoading()) {
    // Starts at the first check that sees loading. Begun at 12.0 s, a load still on at 32.5 s has
    // lasted 20.5 s and is a fault.
    if (!loadingSince) loadingSince = seconds;
    if (seconds - *loadingSince > kLongestLoadingSeconds)
      return fmt::format("Loading for {:.0f} s", seconds - *loadingSince);
    return "";
  }
  loadingSince.reset();
  for (const auto& balance : PlayerCurrency::FindAll([](const PlayerCurrency&) { return true; })) {
    if (balance->Amount() < 0) return fmt::format("{} is {}", balance->DataId(), balance->Amount());
  }
  const bool inGame = Player::CurrentPlayer() && Scenes::ActiveName() != "login";
  // The whole comparison is slow: it is made after each step that asked the back end something, and now and then.
  if (isLocal && inGame && !IsWheelSpinning() && (!game.Script().calls.empty() || ++quietSteps >= 10)) {
    // Quiet checks are counted only when no call was made, and the tenth compares anyway. A
    // spinning wheel puts the comparison off.
    if (std::string difference = game.StoresDifferFromBackEnd(); !difference.empty()) {
      return "The stores differ from the back end:" + difference;
    }
    // Drops complaints raised while comparing, so the next check does not take them for the
    // game's.
    game.TakeComplaints();
    // Left in place, calls already compared would make every later check compare again.
    game.Script().calls.clear();
    quietSteps = 0;
  }
  return "";
}

}  // namespace vornic
