/*
 * Fills one tier of a boss event's rewards: its bounds as text and its rewards as a list of
 * amounts. Currencies and items are first merged in one map keyed by database entry, and the rows
 * are then made from that map.
 */
#include "screens/entry/ui_boss_reward.h"

#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/item.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/core/numbers.h"
#include "platform/ui/text.h"
#include "screens/widgets/ui_game_data_with_amount.h"

namespace vornic {
namespace {

/// In the order of first appearance, without what the game database lacks.
OrderedMap<const IGameData*, int> SumRewards(const BossReward& reward, const GameDatabase& database) {
  OrderedMap<const IGameData*, int> sums;
  // An entry not yet in the map counts as zero, so 50 of a currency among the custom ones and 100
  // of the same one as soft currency make a single row of 150.
  const auto add = [&](const IGameData* entry, int amount) {
    if (entry) sums.Set(entry, SaturatingAdd(sums.Get(entry), amount));
  };
  const auto& currencies = database.Currencies;
  for (const CurrencyAmount& entry : reward.rewardCustomCurrencies) add(currencies.Get(entry.id), entry.amount);
  if (reward.rewardSoftCurrency > 0) add(currencies.Get(database.softCurrency.id), reward.rewardSoftCurrency);
  if (reward.rewardHardCurrency > 0) add(currencies.Get(database.hardCurrency.id), reward.rewardHardCurrency);
  for (const ItemAmount& entry : reward.rewardItems) add(database.Items.Get(entry.Id()), entry.amount);
  return sums;
}

}  // namespace

void BossRewardWidgets::Describe(Schema<BossRewardWidgets>& schema) {
  schema.Field("textRank", &BossRewardWidgets::textRank);
  schema.Field("uiRewards", &BossRewardWidgets::uiRewards);
}

void BossRewardWidgets::ShowTier(int min, int max, const BossReward& reward) const {
  // Only a single value is grouped by thousands.
  SetText(textRank, min == max ? FormatN0(min) : Fill("{0}-{1}", min, max));
  if (!uiRewards) return;
  // Rows of a tier shown earlier would otherwise stay among the new ones.
  uiRewards->ClearListItems();
  for (const auto& [entry, amount] : SumRewards(reward, *GameGlobals::GameDatabase())) {
    uiRewards->SetListItem(entry, amount);
  }
}

template <class Tier>
void UIBossReward<Tier>::Describe(Schema<UIBossReward>& schema) {
  schema.template Base<UIDataItem>();
  schema.template Base<BossRewardWidgets>();
}

// Describe has its body here, so each tier type needs its instantiation in this place.
template class UIBossReward<RaidBossReward>;
template class UIBossReward<ClanBossReward>;

}  // namespace vornic
