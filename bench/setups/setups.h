#pragma once

#include <memory>
#include <string>

#include "platform/render/screen.h"
#include "setups/resident.h"
#include "support/game/play_test.h"

namespace vornic {

class LocalRules;
class SdlWindow;
class WindowDisplay;

/// Without a display, has SDL, here and in the programs started from here, draw off the screen.
void DrawOffTheScreenWithoutDisplay();

/// Draws in memory, as on a machine without a graphics card, and keeps count of the time it spends drawing.
class SoftwareScreen final : public Display {
 public:
  /// A window of this size. Without a display it draws off the screen, which costs the same in memory.
  SoftwareScreen(int width = 1280, int height = 720);
  SoftwareScreen(const SoftwareScreen&) = delete;
  SoftwareScreen& operator=(const SoftwareScreen&) = delete;
  ~SoftwareScreen();

  void Show(const PaintWork& paint) override;
  /// Seconds spent in `Show` since the last call.
  double TakeDrawingSeconds();

 private:
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<WindowDisplay> display;
  double drawingSeconds = 0;
};

/// The current player's rules on a local back end. Throws `PlayFailure` on any other.
LocalRules& RulesOfLocalBackEnd();

/// The stacks in the bag of the player that every measured screen and operation is for.
constexpr int kStacks = 2000;
/// The settled battles in the save of that player.
constexpr int kPastBattles = 10000;
/// A very long game: twenty times that bag, and forty times those battles.
constexpr int kLongGameStacks = 40000;
constexpr int kLongGameBattles = 400000;

/// Gives the current player this many stacks of equipment and materials, of every kind in turn, and this many settled
/// stage battles, all in one transaction, and then loads the player's data afresh.
void SeedPlayer(Game& game, int stacks, int battles);

/// Makes the save of a guest with that many stacks and battles in a game of its own, and copies it into `folder`
/// under the back end's own file name. Answers the copy's path.
std::string MakeLongPlayedSave(LocalBackEnd backEnd, int stacks, int battles, const std::string& folder);

/// The fullest field the shipped game has: five heroes and a helper against five foes, the first a boss, on auto play.
/// Waits until the foes have come.
void EnterBusiestBattle(Game& game);

}  // namespace vornic
