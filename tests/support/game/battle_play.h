#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/character_entity.h"
#include "battle/game_play_formation.h"
#include "battle/game_play_manager.h"
#include "data/item.h"
#include "data/player/events.h"
#include "data/player/player.h"
#include "data/player/player_formation.h"
#include "data/stage.h"
#include "platform/content/content.h"
#include "support/game/play_test.h"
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

/// Starts a full field and waits for the battle scene: the player's heroes with a granted "ondine" in the fifth place
/// and a helper who leads "sorrel", against these foes at this level, the first of them a boss, on the scenery of the
/// stage `sceneryOf`. It reshapes the first stage, "meadow_1", for the rest of the run.
inline GamePlayManager& EnterFullField(Game& game, const std::string& sceneryOf, const std::vector<std::string>& foes,
                                       int foeLevel = 1) {
  Stage& stage = *Content::FindAsset<Stage>("meadow_1");
  stage.environment = Content::FindAsset<Stage>(sceneryOf)->environment;
  stage.waves.assign(1, {});
  for (const std::string& id : foes) {
    stage.waves[0].foes.push_back({Content::FindAsset<CharacterItem>(id), foeLevel, id == foes.front()});
  }
  const auto slot = PlayerFormation::TryGetData(Player::CurrentPlayer()->SelectedFormation(), 0)->Clone();
  slot->SetPosition(4);
  slot->SetItemId(game.GrantItem("ondine"));
  PlayerFormation::SetData(slot);
  const auto helper = std::make_shared<Player>();
  helper->SetMainCharacter("sorrel");

  BattleContext::StartStage(&stage, helper);
  game.WaitForScene("battle");
  return Manager();
}

/// Waits until a hero of the player's asks what to do and the action panel has come in.
inline void WaitForChoice(GameDriver& game) {
  game.WaitFor("actionPanel", 60);
  game.RunSeconds(0.4F);
}

/// An event of that boss, as the service sends it: "<boss>_event", from 15 January 2027 08:00 to the next day 12:05:05.
template <class Event>
std::shared_ptr<Event> BossEvent(const std::string& bossId, int remainingHp = 9000) {
  auto event = std::make_shared<Event>();
  event->id = bossId + "_event";
  event->dataId = bossId;
  event->remainingHp = remainingHp;
  event->startTime = 1'800'000'000;
  event->endTime = 1'800'101'105;
  return event;
}

/// Taps the button and waits until the battle that it starts has taken the last one's place.
inline void TapIntoNewBattle(GameDriver& game, const std::string& button) {
  const Handle<GamePlayManager> before = &Manager();
  game.Tap(button);
  game.WaitUntil([&] { return !before && GamePlayManager::Current(); }, "the next battle");
}

}  // namespace vornic
