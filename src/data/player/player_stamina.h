#pragma once

#include <cstdint>

#include "data/player/record.h"

namespace vornic {

class Adv;
class Stamina;

/// What is stored of points that come back with time. Times are Unix seconds.
struct RecoveringPool : PlayerEntry {
  VORNIC_PROPERTY(int, Amount, amount);
  VORNIC_PROPERTY(int64_t, RecoveredTime, recoveredTime);
  /// The refills bought on the day of the last one.
  VORNIC_PROPERTY(int, RefillCount, refillCount);
  VORNIC_PROPERTY(int64_t, LastRefillTime, lastRefillTime);

  static void Describe(Schema<RecoveringPool>& schema);
};

using IPlayerStamina = RecoveringPool;
using IPlayerAdv = RecoveringPool;

/// What staminas and advertisement allowances have in common.
template <class Self>
class PoolRecord : public EntryRecord<Self, RecoveringPool>, public std::enable_shared_from_this<Self> {
 public:
  int64_t RecoveryingTime() const { return 0; }

  using RecoveringPool::SetAmount;
  /// Returns this record if it is a shared one, as in `stamina->Clone()->SetAmount(cost, 0)`.
  std::shared_ptr<Self> SetAmount(int newAmount, int64_t newRecoveredTime) {
    this->amount = newAmount;
    this->recoveredTime = newRecoveredTime;
    return this->weak_from_this().lock();
  }
};

/// A player's pool of one stamina.
class PlayerStamina final : public PoolRecord<PlayerStamina> {
 public:
  // The current player's; null when there is no record.
  static Ptr StageStamina();
  static Ptr ArenaStamina();
  static Ptr GetStamina(const std::string& id) { return TryGetData(id); }
  static bool HasStamina(const std::string& id) { return GetStamina(id) != nullptr; }
  static bool HaveEnoughStageStamina(int amount);
  static bool HaveEnoughArenaStamina(int amount);

  const Stamina* StaminaData() const;
};

/// A player's allowance of one kind of reward video.
class PlayerAdv final : public PoolRecord<PlayerAdv> {
 public:
  static constexpr auto kGemAdvId = "GEM_ADV";

  // The current player's; null when there is no record.
  static Ptr GemAdv() { return GetAdv(kGemAdvId); }
  static Ptr GetAdv(const std::string& id) { return TryGetData(id); }
  static bool HasAdv(const std::string& id) { return GetAdv(id) != nullptr; }

  const Adv* AdvData() const;
};

using PlayerStaminaEvent = Event<PlayerStamina::Ptr>;

}  // namespace vornic
