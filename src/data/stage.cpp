/*
 * Describes stages to the schema, exports them, and builds the lists of rewards and foes that a
 * stage can show. These lists hold PlayerItem objects made afresh on each call and gathered in a
 * map by key, so repeated entries merge into one. Entries whose item or character is unset are
 * skipped there, whereas an unset stage among unlockStages makes the export throw.
 */
#include "data/stage.h"

#include "data/environment_data.h"
#include "data/item.h"
#include "data/json_text.h"
#include "data/player/player_item.h"
#include "data/required.h"
#include "data/weighted_randomizer.h"
#include "platform/content/schema.h"

namespace vornic {
namespace {

// Tells which items can be won, not how many. Rewards of 3 and 5 of one item plus 1 of another
// give two entries, each with amount 1. Entries with the same id are built alike, so it makes no
// difference which of them the map keeps.
template <class Amount>
PlayerItem::List DistinctItems(const std::vector<Amount>& rewards) {
  OrderedMap<std::string, PlayerItem::Ptr> items;
  for (const Amount& reward : rewards) {
    if (!reward.item) continue;
    PlayerItem& item = *items.Set(reward.Id(), std::make_shared<PlayerItem>());
    item.SetId(reward.Id());
    item.SetDataId(reward.Id());
    item.SetAmount(1);
  }
  return items.Values();
}

}  // namespace

void BaseStage::Describe(Schema<BaseStage>& schema) {
  schema.Base<BaseMission>();
  schema.Field("stageNumber", &BaseStage::stageNumber);
  schema.Field("stageType", &BaseStage::stageType);
  schema.Field("randomCustomCurrencies", &BaseStage::randomCustomCurrencies);
  schema.Field("randomSoftCurrencyMinAmount", &BaseStage::randomSoftCurrencyMinAmount);
  schema.Field("randomSoftCurrencyMaxAmount", &BaseStage::randomSoftCurrencyMaxAmount);
  schema.Field("rewardPlayerExp", &BaseStage::rewardPlayerExp);
  schema.Field("rewardClanExp", &BaseStage::rewardClanExp);
  schema.Field("rewardCharacterExp", &BaseStage::rewardCharacterExp);
  schema.Field("rewardItems", &BaseStage::rewardItems);
  schema.Field("firstClearRewardCustomCurrencies", &BaseStage::firstClearRewardCustomCurrencies);
  schema.Field("firstClearRewardSoftCurrency", &BaseStage::firstClearRewardSoftCurrency);
  schema.Field("firstClearRewardHardCurrency", &BaseStage::firstClearRewardHardCurrency);
  schema.Field("firstClearRewardPlayerExp", &BaseStage::firstClearRewardPlayerExp);
  schema.Field("firstClearRewardItems", &BaseStage::firstClearRewardItems);
  schema.Field("unlocked", &BaseStage::unlocked);
  schema.Field("unlockStages", &BaseStage::unlockStages);
}

// A stage has always been validated twice over; the second pass finds nothing left to change.
void BaseStage::ValidateData() {
  BaseMission::ValidateData();
  BaseMission::ValidateData();
}

PlayerItem::List BaseStage::GetRewardItems() const { return DistinctItems(rewardItems); }

PlayerItem::List BaseStage::GetFirstClearRewardItems() const { return DistinctItems(firstClearRewardItems); }

std::string BaseStage::ToJson() const {
  JsonList opened;
  // Opened stages are written as ids only; nesting them whole would never end if two stages
  // unlocked each other. An unset entry throws here with the field's name and this stage's id,
  // before any of the object is built.
  for (const BaseStage* stage : unlockStages) opened.Add(Required(stage, "unlockStages", Id()).Id());

  JsonObject json;
  json.Add("id", Id()).Add("stageType", stageType);
  // The BaseMission helpers add their keys to the same object, so where they are called decides
  // where those keys stand in the output. That is why the chain is split.
  WriteEntryCost(json);
  json.Add("randomCustomCurrencies", randomCustomCurrencies)
      .Add("randomSoftCurrencyMinAmount", randomSoftCurrencyMinAmount)
      .Add("randomSoftCurrencyMaxAmount", randomSoftCurrencyMaxAmount)
      .Add("rewardPlayerExp", rewardPlayerExp)
      .Add("rewardClanExp", rewardClanExp)
      .Add("rewardCharacterExp", rewardCharacterExp);
  WriteOpeningTimes(json);
  json.Add("rewardItems", rewardItems)
      .Add("firstClearRewardCustomCurrencies", firstClearRewardCustomCurrencies)
      .Add("firstClearRewardSoftCurrency", firstClearRewardSoftCurrency)
      .Add("firstClearRewardHardCurrency", firstClearRewardHardCurrency)
      .Add("firstClearRewardPlayerExp", firstClearRewardPlayerExp)
      .Add("firstClearRewardItems", firstClearRewardItems);
  return json.Flag("unlocked", unlocked).Add("unlockStages", opened).ToJson();
}

void StageFoe::Describe(Schema<StageFoe>& schema) {
  schema.Field("character", &StageFoe::character);
  schema.Field("level", &StageFoe::level);
  schema.Field("isBoss", &StageFoe::isBoss);
}

void StageRandomFoe::Describe(Schema<StageRandomFoe>& schema) {
  schema.Field("foes", &StageRandomFoe::foes);
  schema.Field("randomWeight", &StageRandomFoe::randomWeight);
}

void StageWave::Describe(Schema<StageWave>& schema) {
  schema.Field("useRandomFoes", &StageWave::useRandomFoes);
  schema.Field("foes", &StageWave::foes);
}

void Stage::Describe(Schema<Stage>& schema) {
  schema.Base<BaseStage>();
  schema.Field("environment", &Stage::environment);
  schema.Field("waves", &Stage::waves);
  schema.Field("randomFoes", &Stage::randomFoes);
}

// Draws one whole set of foes; foes from different sets are not mixed.
StageRandomFoe Stage::RandomFoes() const { return WeightedRandomizer::Draw(randomFoes); }

// Collects every foe that the stage may bring, without drawing: all the random sets first, then
// the waves with fixed foes. The random sets are included even when no wave asks for them.
PlayerItem::List Stage::GetCharacters() const {
  OrderedMap<std::string, PlayerItem::Ptr> characters;
  const auto addFoes = [&](const std::vector<StageFoe>& foes) {
    for (const StageFoe& foe : foes) {
      if (!foe.character) continue;
      // The level is part of the key, so a character "wolf" at levels 3 and 5 gives "wolf_3" and
      // "wolf_5", while two at level 3 become one entry.
      const std::string key = foe.character->Id() + '_' + std::to_string(foe.level);
      // The key also becomes the item's id, which keeps ids distinct within the list when one
      // character appears at several levels.
      characters.Set(key, PlayerItem::CreateActorItemWithLevel(foe.character, foe.level))->SetId(key);
    }
  };
  for (const StageRandomFoe& set : randomFoes) addFoes(set.foes);
  for (const StageWave& wave : waves) {
    // A wave set to random foes does not use its own list, so any foes left in it are not shown.
    if (!wave.useRandomFoes) addFoes(wave.foes);
  }
  return characters.Values();
}

}  // namespace vornic
