#pragma once

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/game/play_test.h"
#include "support/screen_probe.h"

namespace vornic {

/// A player who taps, drags, types and waits at random through the shipped game, and finds a crash, an exception that
/// the engine had to catch, a screen with no way back home, a loading veil that stays, a negative balance and, on a
/// local back end, stores that differ from what the back end holds. The same seed plays the same game on a local back
/// end. While it lives, a crash prints what it was playing and its last steps.
class Monkey {
 public:
  Monkey(Game& game, uint64_t seed, bool local);
  Monkey(const Monkey&) = delete;
  ~Monkey();

  /// Gives the new player riches, or none, and some items, and logs in again.
  void Endow();
  /// Plays, going home now and then; returns the fault, or empty.
  std::string Play(int steps);

  /// What is being played, as "seed 3 on SQLite", for a crash to name.
  static std::string playing;
  /// The last steps so far, for a crash to print as the process dies.
  static std::deque<std::string> lastSteps;
  /// Warnings and errors, each kind once.
  std::set<std::string> complaints;
  int played = 0;

 private:
  int Draw(int least, size_t most) { return std::uniform_int_distribution(least, static_cast<int>(most))(random); }
  float DrawReal(float least, float most) { return std::uniform_real_distribution(least, most)(random); }
  template <class List>
  const typename List::value_type& Pick(const List& list) {
    return list.at(Draw(0, list.size() - 1));
  }
  /// Seldom the header or a way back, which are on most screens, and each list as much as one button, so that the
  /// monkey goes deeper.
  const ScreenProbe::Target& PickDeeper(const std::vector<ScreenProbe::Target>& targets);
  Vector2 AnyPoint();
  Vector2 AnyShift();
  void Remember(std::string step);
  void Frames(float duration);
  std::string Step();
  /// Whether there was a field to type in.
  bool TypeSomething(const std::vector<ScreenProbe::Target>& targets);
  /// Taps the surest way back until the home screen shows.
  std::string GoHome();
  std::optional<ScreenProbe::Target> WayBack();
  bool IsHome();
  static bool IsLoading();
  bool IsWheelSpinning();
  std::string Check();

  Game& game;
  std::mt19937_64 random;
  bool isLocal;
  bool isTracing = std::getenv("VORNIC_MONKEY_TRACE") != nullptr;
  float seconds = 0;
  int quietSteps = 0;
  int names = 0;
  std::optional<float> loadingSince;
};

}  // namespace vornic
