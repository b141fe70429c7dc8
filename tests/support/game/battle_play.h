#pragma once

#include <string>

#include "battle/character_entity.h"
#include "battle/game_play_formation.h"
#include "battle/game_play_manager.h"
#include "support/game_driver.h"

namespace vornic {

/// Long enough for any battle of the test content to end on automatic play.
inline constexpr float kBattleSeconds = 400;

/// The battle that is on.
inline GamePlayManager& Manager() { return *GamePlayManager::Current(); }

/// Every member of that side falls at once.
inline void Defeat(GamePlayFormation& side) {
  for (CharacterEntity* member : side.Members()) member->SetHp(0);
}

/// Waits until a hero of the player's asks what to do and the action panel has come in.
inline void WaitForChoice(GameDriver& game) {
  game.WaitFor("actionPanel", 60);
  game.RunSeconds(0.4F);
}

/// Taps the button and waits until the battle that it starts has taken the last one's place.
inline void TapIntoNewBattle(GameDriver& game, const std::string& button) {
  const Handle<GamePlayManager> before = &Manager();
  game.Tap(button);
  game.WaitUntil([&] { return !before && GamePlayManager::Current(); }, "the next battle");
}

}  // namespace vornic
