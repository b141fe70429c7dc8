#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/currency.h"
#include "data/item_amount.h"
#include "data/mission.h"

namespace vornic {

class EnvironmentData;
class PlayerItem;

/// What one tier of a boss event gives.
struct BossReward {
  std::vector<CurrencyAmount> rewardCustomCurrencies;
  int rewardSoftCurrency = 0;
  int rewardHardCurrency = 0;
  std::vector<ItemAmount> rewardItems;

  static void Describe(Schema<BossReward>& schema);
  bool operator==(const BossReward&) const = default;
};

/// The reward for a range of places in a raid's ranking.
struct RaidBossReward : BossReward {
  int rankMin = 0;
  int rankMax = 0;

  static void Describe(Schema<RaidBossReward>& schema);
  bool operator==(const RaidBossReward&) const = default;

  std::string ToJson() const;
};

/// The reward for a range of damage dealt to a clan's boss.
struct ClanBossReward : BossReward {
  int damageDealtMin = 0;
  int damageDealtMax = 0;

  static void Describe(Schema<ClanBossReward>& schema);
  bool operator==(const ClanBossReward&) const = default;

  std::string ToJson() const;
};

/// A mission against one boss, rewarded in tiers.
template <class Reward>
class BaseBossStage : public BaseMission {
 public:
  std::vector<Reward> rewards;

  static void Describe(Schema<BaseBossStage>& schema);

  /// A new record of the boss at its level. Throws `MissingReference` when there is no boss, and so does `ToJson`.
  virtual std::shared_ptr<PlayerItem> GetCharacter() const = 0;
  virtual std::string ToJson() const;
};

// The two kinds of event: a raid that everybody shares, and a clan's own boss.
class BaseRaidBossStage : public BaseBossStage<RaidBossReward> {};
class BaseClanBossStage : public BaseBossStage<ClanBossReward> {};

/// A boss stage of the turn-based battle: who the boss is and where it is fought.
template <class Parent>
class BossStage : public Parent {
 public:
  const EnvironmentData* environment = nullptr;
  const CharacterItem* character = nullptr;
  int level = 0;

  static void Describe(Schema<BossStage>& schema);

  std::shared_ptr<PlayerItem> GetCharacter() const override;
};

// The authored boss stages of the two kinds.
class RaidBossStage : public BossStage<BaseRaidBossStage> {};
class ClanBossStage : public BossStage<BaseClanBossStage> {};

}  // namespace vornic
