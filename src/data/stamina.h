#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/currency.h"
#include "data/growth_curve.h"

namespace vornic {

enum class StaminaUnit : std::int16_t { Seconds, Minutes, Hours, Days };
constexpr auto EnumNames(StaminaUnit) { return "Seconds Minutes Hours Days"; }

using AdvUnit = StaminaUnit;

/// A count that comes back by itself, one point at a time.
class RecoveringResource : public CountedResource {
 public:
  /// Where recovery stops, by the player's level.
  Int32Attribute maxAmountTable;
  /// The hard currency that each refill of a day costs. The last price repeats; with none there is no refill.
  std::vector<int> refillPrices;
  StaminaUnit recoverUnit = StaminaUnit::Seconds;
  int recoverDuration = 0;

  static void Describe(Schema<RecoveringResource>& schema);

  /// How long one point takes to return.
  std::int64_t RecoverSeconds() const;
  virtual std::string ToJson() const;
};

/// What fights spend.
class Stamina : public RecoveringResource {};

/// An allowance of reward videos.
class Adv : public RecoveringResource {};

/// So much of a stamina.
struct StaminaAmount {
  std::string id;
  int amount = 0;

  static void Describe(Schema<StaminaAmount>& schema);

  const std::string& Id() const { return id; }
  void SetId(const std::string& value) { id = value; }
  int Amount() const { return amount; }
  void SetAmount(int value) { amount = value; }
  std::string ToJson() const;
};

}  // namespace vornic
