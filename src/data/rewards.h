#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/base_game_data.h"
#include "data/currency.h"
#include "data/item_amount.h"

namespace vornic {

/// What an achievement counts.
enum class AchievementType : std::uint8_t {
  TotalClearStage,
  TotalClearStageRating,
  CountLevelUpCharacter,
  CountLevelUpEquipment,
  CountEvolveCharacter,
  CountEvolveEquipment,
  CountRevive,
  CountUseHelper,
  CountWinStage,
  CountWinDuel
};
constexpr auto EnumNames(AchievementType) {
  return "TotalClearStage TotalClearStageRating CountLevelUpCharacter CountLevelUpEquipment CountEvolveCharacter "
         "CountEvolveEquipment CountRevive CountUseHelper CountWinStage CountWinDuel";
}

/// A goal whose reward can be claimed once.
class Achievement : public BaseGameData {
 public:
  AchievementType type = AchievementType::TotalClearStage;
  int targetAmount = 0;
  int rewardSoftCurrency = 0;
  int rewardHardCurrency = 0;
  int rewardPlayerExp = 0;
  std::vector<ItemAmount> rewardItems;

  static void Describe(Schema<Achievement>& schema);

  virtual std::string ToJson() const;
};

/// The reward of one day of a calendar.
struct RewardData {
  std::vector<CurrencyAmount> currencies;
  std::vector<ItemAmount> items;

  static void Describe(Schema<RewardData>& schema);
  bool operator==(const RewardData&) const = default;

  std::string ToJson() const;
};

enum class DailyRewardMode : std::uint8_t { Weekly, Monthly };
constexpr auto EnumNames(DailyRewardMode) { return "Weekly Monthly"; }

/// A calendar with a reward for each day.
class DailyReward : public BaseGameData {
 public:
  DailyRewardMode mode = DailyRewardMode::Weekly;
  bool consecutive = false;
  std::vector<RewardData> rewards;

  static void Describe(Schema<DailyReward>& schema);

  virtual std::string ToJson() const;
};

/// One way to give to a clan, and what the member and the clan get for it.
struct ClanDonation {
  std::string id;
  Picture icon;
  std::string requireCurrencyId;
  int requireCurrencyAmount = 0;
  std::vector<CurrencyAmount> rewardCurrencies;
  int rewardClanExp = 0;

  static void Describe(Schema<ClanDonation>& schema);
  bool operator==(const ClanDonation&) const = default;

  std::string ToJson() const;
};

/// An icon, a frame or a title of players or clans.
class GenericUnlockable : public BaseGameData {
 public:
  /// Everyone has one that is not locked.
  bool locked = false;

  static void Describe(Schema<GenericUnlockable>& schema);

  virtual std::string ToJson() const;
};

}  // namespace vornic
