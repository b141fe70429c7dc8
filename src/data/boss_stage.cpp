/*
 * Registers the boss stages and their reward tiers, writes them as JSON and creates the boss. The
 * rewards and the JSON live in `BaseBossStage`, while `BossStage` adds the character, its level
 * and the environment on top of a parent class. The JSON calls `GetCharacter()` for the boss's
 * health, so the two halves depend on each other.
 */
#include "data/boss_stage.h"

#include "data/environment_data.h"
#include "data/item.h"
#include "data/json_text.h"
#include "data/player/player_item.h"
#include "data/required.h"
#include "platform/content/schema.h"

namespace vornic {
namespace {

// Takes the range by value with its two keys already added, so both kinds of tier share the reward
// part and differ only in the range in front of it.
std::string TierJson(JsonObject range, const BossReward& tier) {
  return range.Add("rewardCustomCurrencies", tier.rewardCustomCurrencies)
      .Add("rewardSoftCurrency", tier.rewardSoftCurrency)
      .Add("rewardHardCurrency", tier.rewardHardCurrency)
      .Add("rewardItems", tier.rewardItems)
      .ToJson();
}

}  // namespace

void BossReward::Describe(Schema<BossReward>& schema) {
  schema.Field("rewardCustomCurrencies", &BossReward::rewardCustomCurrencies);
  schema.Field("rewardSoftCurrency", &BossReward::rewardSoftCurrency);
  schema.Field("rewardHardCurrency", &BossReward::rewardHardCurrency);
  schema.Field("rewardItems", &BossReward::rewardItems);
}

void RaidBossReward::Describe(Schema<RaidBossReward>& schema) {
  schema.Base<BossReward>();
  schema.Field("rankMin", &RaidBossReward::rankMin);
  schema.Field("rankMax", &RaidBossReward::rankMax);
}

std::string RaidBossReward::ToJson() const {
  return TierJson(JsonObject().Add("rankMin", rankMin).Add("rankMax", rankMax), *this);
}

void ClanBossReward::Describe(Schema<ClanBossReward>& schema) {
  schema.Base<BossReward>();
  schema.Field("damageDealtMin", &ClanBossReward::damageDealtMin);
  schema.Field("damageDealtMax", &ClanBossReward::damageDealtMax);
}

std::string ClanBossReward::ToJson() const {
  return TierJson(JsonObject().Add("damageDealtMin", damageDealtMin).Add("damageDealtMax", damageDealtMax), *this);
}

template <class Reward>
void BaseBossStage<Reward>::Describe(Schema<BaseBossStage>& schema) {
  // `template` is needed because the schema's type depends on `Reward`; without it the `<` would
  // be read as less-than.
  schema.template Base<BaseMission>();
  schema.Field("rewards", &BaseBossStage::rewards);
}

template <class Reward>
std::string BaseBossStage<Reward>::ToJson() const {
  JsonObject json;
  json.Add("id", Id());
  WriteEntryCost(json);
  WriteOpeningTimes(json);
  // `maxHp` isn't authored: it is the `hp` of a boss created at the stage's level. A stage without
  // a character therefore can't be written, as `GetCharacter()` throws.
  return json.Add("rewards", rewards).Add("maxHp", GetCharacter()->Attributes().hp).ToJson();
}

template <class Parent>
void BossStage<Parent>::Describe(Schema<BossStage>& schema) {
  schema.template Base<Parent>();
  schema.Field("environment", &BossStage::environment);
  schema.Field("character", &BossStage::character);
  schema.Field("level", &BossStage::level);
}

template <class Parent>
PlayerItem::Ptr BossStage<Parent>::GetCharacter() const {
  // Each call creates the boss anew through `PlayerItem`. `this->` is required since `Id()` comes
  // from a base that depends on the template parameter.
  return PlayerItem::CreateActorItemWithLevel(&Required(character, "character", this->Id()), level);
}

// The member bodies above are visible only in this file, so other files link against these
// instantiations. A new kind of boss needs its own pair here.
template class BaseBossStage<RaidBossReward>;
template class BaseBossStage<ClanBossReward>;
template class BossStage<BaseRaidBossStage>;
template class BossStage<BaseClanBossStage>;

}  // namespace vornic
