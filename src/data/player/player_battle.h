#pragma once

#include <cstdint>

#include "data/player/record.h"

namespace vornic {

enum class EBattleType : uint8_t { Stage, Arena, RaidBoss, ClanBoss };
constexpr auto EnumNames(EBattleType) { return "Stage Arena RaidBoss ClanBoss"; }

enum class EBattleResult : uint8_t { None, Lose, Win };
constexpr auto EnumNames(EBattleResult) { return "None Lose Win"; }

/// What is stored of a battle.
struct IPlayerBattle : PlayerOwned {
  VORNIC_PROPERTY(std::string, Id, id);
  /// The stage's id, or the opponent's in a duel.
  VORNIC_PROPERTY(std::string, DataId, dataId);
  /// Handed out at the start and required at the finish.
  VORNIC_PROPERTY(std::string, Session, session);
  VORNIC_PROPERTY(EBattleResult, BattleResult, battleResult, EBattleResult::None);
  VORNIC_PROPERTY(int, Rating, rating);
  VORNIC_PROPERTY(EBattleType, BattleType, battleType, EBattleType::Stage);

  static void Describe(Schema<IPlayerBattle>& schema);
};

/// One started battle.
class PlayerBattle final : public OwnedRecord<PlayerBattle, IPlayerBattle> {};

}  // namespace vornic
