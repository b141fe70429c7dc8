/*
 * Prepares what the benchmarks measure: a screen drawn in software, a player with a long history,
 * and a battle with a full field. Seeding writes straight into the local back end's collections
 * within one `RunAs` call, so it needs a `LocalGameService` with open rules as the current
 * service. Those writes bypass the running game, so `SeedPlayer` reloads the player afterwards,
 * while `MakeLongPlayedSave` copies the database file and lets its own game end.
 */
#include "setups/setups.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/game_instance.h"
#include "battle/game_play_manager.h"
#include "data/game_database.h"
#include "data/item.h"
#include "localserver/local_game_service.h"
#include "localserver/local_rules.h"
#include "platform/core/guid.h"
#include "platform/core/preferences.h"
#include "platform/sdl/window.h"
#include "platform/sdl/window_display.h"
#include "support/game/battle_play.h"

namespace vornic {

void DrawOffTheScreenWithoutDisplay() {
  // The last argument, 0, keeps a driver that the caller has already chosen in the environment.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

SoftwareScreen::SoftwareScreen(int width, int height) {
  // Must come before the window is made, since SDL reads the driver's name when its video starts.
  DrawOffTheScreenWithoutDisplay();
  window = std::make_unique<SdlWindow>("Vornic", width, height);
  display = std::make_unique<WindowDisplay>(window->Native(), true);
  Screen::SetDisplay(this);
}

// The screen holds a plain pointer to this object, so it is withdrawn before the window and the
// display are destroyed.
SoftwareScreen::~SoftwareScreen() { Screen::SetDisplay(nullptr); }

void SoftwareScreen::Show(const PaintWork& paint) {
  const auto start = std::chrono::steady_clock::now();
  display->Show(paint);
  drawingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reading also resets the sum, so two calls in a row give the time and then 0.
double SoftwareScreen::TakeDrawingSeconds() { return std::exchange(drawingSeconds, 0); }

LocalRules& RulesOfLocalBackEnd() {
  const auto* service = dynamic_cast<LocalGameService*>(GameInstance::GameService().Get());
  if (!service || !service->Rules()) throw PlayFailure("This needs a local back end with its file open");
  return *service->Rules();
}

namespace {

void StoreHistory(int stacks, int battles) {
  constexpr int kFullStack = 1000;
  std::vector<const BaseItem*> kinds;
  for (const auto& [id, item] : GameInstance::GameDatabase()->Items) {
    // An item that is both a material and a character item is left out.
    if (dynamic_cast<const MaterialItem*>(item) && !dynamic_cast<const CharacterItem*>(item)) kinds.push_back(item);
  }
  // Also keeps the remainder below from dividing by zero.
  if (kinds.empty()) throw PlayFailure("The game has no equipment and no materials");
  LocalRules& rules = RulesOfLocalBackEnd();
  const auto player = Player::CurrentPlayer();
  const auto result = rules.RunAs({player->Id(), player->LoginToken()}, [&](const DbPlayer& owner) {
    for (int stack = 0; stack < stacks; ++stack) {
      // Goes round the kinds: with 3 kinds, 5 stacks take kinds 0, 1, 2, 0 and 1.
      const BaseItem& kind = *kinds[stack % kinds.size()];
      auto item = NewEntry<PlayerItem>(owner.id, kind.Id());
      item.id = NewGuid();
      // A kind that stacks to 20 gets 20, and one that stacks to 5000 gets 1000.
      item.amount = std::min(kind.MaxStack(), kFullStack);
      rules.colPlayerItem.Insert(item);
    }
    for (int past = 0; past < battles; ++past) {
      auto battle = NewEntry<PlayerBattle>(owner.id, "meadow_1");
      battle.id = NewGuid();
      battle.session = NewGuid();
      battle.battleType = EBattleType::Stage;
      battle.battleResult = EBattleResult::Win;
      battle.rating = 3;
      rules.colPlayerBattle.Insert(battle);
    }
    return GameServiceResult();
  });
  if (!result.Success()) throw PlayFailure("Seeding failed with " + result.error);
}

}  // namespace

void SeedPlayer(Game& game, int stacks, int battles) {
  StoreHistory(stacks, battles);
  game.ReloadPlayerData();
}

std::string MakeLongPlayedSave(LocalBackEnd backEnd, int stacks, int battles, const std::string& folder) {
  Game game(backEnd);
  game.LogInAsGuest();
  StoreHistory(stacks, battles);
  // Cannot be null here: `StoreHistory` has thrown already if the service is not a local one.
  const auto* service = dynamic_cast<LocalGameService*>(GameInstance::GameService().Get());
  const std::filesystem::path save = std::filesystem::absolute(service->dbPath);
  const std::filesystem::path copy = std::filesystem::path(folder) / save.filename();
  std::filesystem::copy_file(save, copy, std::filesystem::copy_options::overwrite_existing);
  return copy;
}

void EnterBusiestBattle(Game& game) {
  constexpr int kFoeLevel = 12;
  Preferences::SetInt(BaseGameService::kAutoPlayKey, 1);
  EnterFullField(game, "peak_1", {"pyrrhax", "slaghound", "sootimp", "pinchet", "gloomlure"}, kFoeLevel);
  // Entering the field is not enough for a measurement, as the foes count as present only from
  // wave 1.
  game.WaitUntil([] { return GamePlayManager::Current() && GamePlayManager::Current()->CurrentWave() == 1; },
                 "the foes");
}

}  // namespace vornic
