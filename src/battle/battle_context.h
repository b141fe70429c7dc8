#pragma once

#include <functional>
#include <string>

#include "data/player/events.h"
#include "data/player/player.h"
#include "data/player/player_battle.h"
#include "data/player/player_item.h"

namespace vornic {

class BaseStage;

/// The way into a battle, and what it carries from the scene that starts it to the battle scene. The battle manager
/// derives from it.
class BattleContext {
 public:
  static const std::string& BattleSession();
  static EBattleType BattleType();
  // Each of these three keeps its last value while battles of another type are fought.
  static const BaseStage* PlayingStage();
  static RaidEvent::Ptr PlayingRaidEvent();
  static ClanEvent::Ptr PlayingClanEvent();
  static Player::Ptr Helper();
  static PlayerItem::List ArenaOpponentCharacters();
  /// Dealt to the foes, overkill included.
  static int TotalDamage();

  /// The id of the current player's formation that fights battles of that type.
  static std::string FormationNameFor(EBattleType battleType);

  // A start does nothing while its formation is empty or another start is under way. The helper may be null.
  static void StartStage(const BaseStage* data, const Player::Ptr& helper);
  static void StartDuel(const std::string& opponentId);
  static void StartRaidBossBattle(const RaidEvent::Ptr& data);
  static void StartClanBossBattle(const ClanEvent::Ptr& data);

 protected:
  /// From a start until it has failed or its scene is up.
  static bool IsStartUnderWay();
  /// Whether the service was asked. A refusal goes to `onError` alone.
  static bool RequestStage(const BaseStage* data, const Player::Ptr& helper,
                           std::function<void(const std::string&)> onError);
  static void AddToTotalDamage(int damage);
};

}  // namespace vornic
