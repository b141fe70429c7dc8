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

enum class StageType { Normal, Clan };
constexpr auto EnumNames(StageType) { return "Normal Clan"; }

/// A stage of the campaign, with what a win and the first win give.
class BaseStage : public BaseMission {
 public:
  std::string stageNumber;
  StageType stageType = StageType::Normal;
  std::vector<CurrencyRandomAmount> randomCustomCurrencies;
  int randomSoftCurrencyMinAmount = 0;
  /// Excluded from the draw.
  int randomSoftCurrencyMaxAmount = 0;
  int rewardPlayerExp = 0;
  int rewardClanExp = 0;
  /// Shared among the formation.
  int rewardCharacterExp = 0;
  std::vector<ItemDrop> rewardItems;
  std::vector<CurrencyAmount> firstClearRewardCustomCurrencies;
  int firstClearRewardSoftCurrency = 0;
  int firstClearRewardHardCurrency = 0;
  int firstClearRewardPlayerExp = 0;
  std::vector<ItemAmount> firstClearRewardItems;
  /// Only exported: the stages that are open from the start are listed in the game database.
  bool unlocked = false;
  /// The stages that clearing this one opens.
  std::vector<const BaseStage*> unlockStages;

  static void Describe(Schema<BaseStage>& schema);

  // These three make records for display, one for each distinct foe or item.
  virtual std::vector<std::shared_ptr<PlayerItem>> GetCharacters() const = 0;
  virtual std::vector<std::shared_ptr<PlayerItem>> GetRewardItems() const;
  virtual std::vector<std::shared_ptr<PlayerItem>> GetFirstClearRewardItems() const;
  virtual std::string ToJson() const;

 protected:
  void ValidateData() override;
};

/// The foe of one formation slot; without a character the slot stays empty.
struct StageFoe {
  const CharacterItem* character = nullptr;
  int level = 0;
  bool isBoss = false;

  static void Describe(Schema<StageFoe>& schema);
};

/// A set of foes that a wave may draw.
struct StageRandomFoe {
  std::vector<StageFoe> foes;
  int randomWeight = 0;

  static void Describe(Schema<StageRandomFoe>& schema);
};

/// One fight of a stage. With no foes of its own it draws a random set too.
struct StageWave {
  bool useRandomFoes = false;
  std::vector<StageFoe> foes;

  static void Describe(Schema<StageWave>& schema);
};

/// A stage that is fought wave by wave.
class Stage : public BaseStage {
 public:
  const EnvironmentData* environment = nullptr;
  std::vector<StageWave> waves;
  std::vector<StageRandomFoe> randomFoes;

  static void Describe(Schema<Stage>& schema);

  /// One of `randomFoes`, by weight.
  StageRandomFoe RandomFoes() const;
  std::vector<std::shared_ptr<PlayerItem>> GetCharacters() const override;
};

}  // namespace vornic
