#pragma once

#include <cstdint>

#include "data/player/record.h"
#include "data/shop.h"

namespace vornic {

class BaseClanBossStage;
class BaseRaidBossStage;

/// What the service reports of a boss that many players wear down. Times are Unix seconds.
struct BossEvent {
  VORNIC_PROPERTY(std::string, Id, id);
  /// The boss stage's id.
  VORNIC_PROPERTY(std::string, DataId, dataId);
  VORNIC_PROPERTY(int, RemainingHp, remainingHp);
  VORNIC_PROPERTY(int64_t, StartTime, startTime);
  VORNIC_PROPERTY(int64_t, EndTime, endTime);

  static void Describe(Schema<BossEvent>& schema);
};

using IClanEvent = BossEvent;
using IRaidEvent = BossEvent;

/// One clan-boss event.
class ClanEvent final : public Record<ClanEvent, IClanEvent> {
 public:
  const BaseClanBossStage* ClanBossStage() const;
};

/// One raid-boss event.
class RaidEvent final : public Record<RaidEvent, IRaidEvent> {
 public:
  const BaseRaidBossStage* RaidBossStage() const;
};

/// What the service reports of a random store's offer.
struct IRandomStoreEvent {
  VORNIC_PROPERTY(std::string, DataId, dataId);
  VORNIC_PROPERTY(std::vector<RandomStoreItem>, RandomedItems, randomedItems);
  /// The places in `randomedItems` of what has been bought.
  VORNIC_PROPERTY(std::vector<int>, PurchaseItems, purchaseItems);

  static void Describe(Schema<IRandomStoreEvent>& schema);
};

/// A player's current offer of one random store.
class RandomStoreEvent final : public Record<RandomStoreEvent, IRandomStoreEvent> {
 public:
  const vornic::RandomStore* RandomStore() const;
};

/// What the service reports of one day of a reward calendar.
struct IClaimableDailyReward {
  VORNIC_PROPERTY(bool, IsClaimed, isClaimed);
  VORNIC_PROPERTY(bool, CanClaim, canClaim);

  static void Describe(Schema<IClaimableDailyReward>& schema);
};

/// One day of a player's reward calendar.
class ClaimableDailyReward final : public Record<ClaimableDailyReward, IClaimableDailyReward> {};

}  // namespace vornic
