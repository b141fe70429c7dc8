#pragma once

#include <cstdint>
#include <string>

#include "data/base_game_data.h"

namespace vornic {

/// Which of the game database's two main currencies pays a price.
enum class RequirementType : std::uint8_t { RequireSoftCurrency, RequireHardCurrency };
constexpr auto EnumNames(RequirementType) { return "RequireSoftCurrency RequireHardCurrency"; }

using CraftRequirementType = RequirementType;
using CreateClanRequirementType = RequirementType;
using FortuneWheelRequirementType = RequirementType;
using InGamePackageRequirementType = RequirementType;
using LootBoxRequirementType = RequirementType;

/// Something that a player holds a count of, authored inside the game database.
class CountedResource : public IGameData {
 public:
  std::string id;
  Picture icon;
  Picture icon2;
  Picture icon3;

  static void Describe(Schema<CountedResource>& schema);

  std::string Id() const override { return id; }
  Picture Icon() const override { return icon; }
  Picture Icon2() const override { return icon2; }
  Picture Icon3() const override { return icon3; }
};

/// A kind of money.
class Currency : public CountedResource {
 public:
  int startAmount = 0;

  static void Describe(Schema<Currency>& schema);

  std::string ToJson() const;
};

/// So much of a currency.
struct CurrencyAmount {
  std::string id;
  int amount = 0;

  static void Describe(Schema<CurrencyAmount>& schema);
  bool operator==(const CurrencyAmount&) const = default;

  std::string ToJson() const;
};

/// The bounds of a drawn amount of a currency.
struct CurrencyRandomAmount {
  std::string id;
  int minAmount = 0;
  int maxAmount = 0;

  static void Describe(Schema<CurrencyRandomAmount>& schema);

  const std::string& Id() const { return id; }
  void SetId(const std::string& value) { id = value; }
  int MinAmount() const { return minAmount; }
  void SetMinAmount(int value) { minAmount = value; }
  int MaxAmount() const { return maxAmount; }
  void SetMaxAmount(int value) { maxAmount = value; }
  std::string ToJson() const;
};

}  // namespace vornic
