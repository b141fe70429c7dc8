/*
 * Handles daily rewards, random store offers and rewarded videos for `OnlineRules`. Its state is
 * kept in storage between requests: a claim is a deed noted under its day, an offer is a
 * `storeOffer` row holding JSON and an end time, and a video allowance is a stamina pool. Each
 * request works out the present state from these records, and refusals come before anything is
 * paid or granted. What a screen is shown and what a claim or purchase checks come from the same
 * functions, so the two agree.
 */
#include <algorithm>

#include "data/game_database.h"
#include "devservice/online_rules.h"
#include "platform/content/schema.h"
#include "platform/core/numbers.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

constexpr int kDaysPerWeek = 7;
/// What the game promises before the video.
constexpr int kGemsPerVideo = 100;

// Claims are noted and counted under this one key; if the two differed, a calendar could be
// claimed again the same day.
std::string ClaimOf(const std::string& calendarId) { return "daily:" + calendarId; }

/// An allowance is spent and comes back just as a stamina does, so it is kept as one, under an id of its own.
Stamina AsStamina(const Adv& allowance) {
  Stamina stamina;
  // Assigning through the base copies just the recovery settings that both types share. The id is
  // set apart, with a prefix that keeps the pool from mixing with a real stamina of the same id.
  static_cast<RecoveringResource&>(stamina) = allowance;
  stamina.id = "adv:" + allowance.id;
  return stamina;
}

PlayerAdv::Ptr AsAdv(const DbPlayerStamina& pool, const Adv& allowance) {
  PlayerAdv::Ptr record = PlayerAdv::CloneFrom(pool);
  record->dataId = allowance.id;
  return record;
}

}  // namespace

AllDailyRewardListResult OnlineRules::GetAllDailyRewardList(const DbPlayer& player) {
  AllDailyRewardListResult result;
  for (const auto& [id, calendar] : Database().DailyRewards)
    result.dailyRewards.push_back(GetDailyRewardList(player, id));
  return result;
}

// A calendar gives its next reward once a day, and starts over on Monday or on the first of the month. A consecutive
// one also starts over after a missed day.
DailyRewardListResult OnlineRules::GetDailyRewardList(const DbPlayer& player, const std::string& id) {
  const DailyReward* calendar = Database().DailyRewards.Get(id);
  if (!calendar) return Refuse<DailyRewardListResult>(INVALID_ITEM_DATA);
  const int64_t today = Today();
  const CivilTime date = CivilTime::FromUnixSeconds(today * kSecondsPerDay);
  const bool weekly = calendar->mode == DailyRewardMode::Weekly;
  // Weekday 1 goes back (1 + 6) % 7 = 0 days and weekday 0 goes back 6, so the week begins on
  // Monday. In a monthly calendar the 15th goes back 14 days.
  const int64_t firstDay = today - (weekly ? (date.Weekday() + kDaysPerWeek - 1) % kDaysPerWeek : date.day - 1);
  const int days = weekly ? kDaysPerWeek : DaysInMonth(date.year, date.month);

  // Today is counted outside the loop, so that not having claimed yet today does not end a
  // consecutive run.
  const bool claimedToday = CountDeeds(player.id, ClaimOf(id), today) > 0;
  int claimed = claimedToday;
  for (int64_t day = today - 1; day >= firstDay; --day) {
    const int claims = CountDeeds(player.id, ClaimOf(id), day);
    // With claims on days 1, 2 and 4 of the cycle and today the 5th, a consecutive calendar stops
    // at day 3 and counts 1, while any other counts 3.
    if (claims == 0 && calendar->consecutive) break;
    claimed += claims;
  }

  DailyRewardListResult result;
  result.id = id;
  result.currentDate = SaturateToInt(today * kSecondsPerDay);
  result.cycleStart = SaturateToInt(firstDay * kSecondsPerDay);
  // The end is exclusive: it is the first second after the cycle's last day.
  result.cycleEnd = SaturateToInt((firstDay + days) * kSecondsPerDay);
  for (int place = 0; place < std::ssize(calendar->rewards); ++place) {
    ClaimableDailyReward& reward = *result.rewards.emplace_back(std::make_shared<ClaimableDailyReward>());
    reward.isClaimed = place < claimed;
    // Rewards go by the number of claims, not by the date. After 3 claims, places 0 to 2 are
    // claimed and place 3 is due, but not before tomorrow if one of the claims was today's.
    reward.canClaim = place == claimed && !claimedToday;
  }
  return result;
}

GameServiceResult OnlineRules::ClaimDailyReward(const DbPlayer& player, const std::string& id) {
  const DailyRewardListResult state = GetDailyRewardList(player, id);
  if (!state.Success()) return {state.error};
  const auto due = std::ranges::find_if(state.rewards, &ClaimableDailyReward::canClaim);
  if (due == state.rewards.end()) return {NOT_HAVE_PERMISSION};

  // The state lists one entry for each of the calendar's rewards in the same order, so the
  // position found there also picks the reward. The calendar exists, or the state would have been
  // refused.
  const RewardData& reward = Database().DailyRewards.Get(id)->rewards[due - state.rewards.begin()];
  NoteDeed(player.id, ClaimOf(id));
  ItemResult unused;
  GrantCurrencies(player.id, reward.currencies, unused.updateCurrencies);
  GrantRewards(player.id, reward.items, unused);
  return {};
}

RandomStoreResult OnlineRules::LoadOffer(const std::string& playerId, const std::string& storeId) {
  DbRowsReader row = sql.ExecuteReader("SELECT * FROM storeOffer WHERE playerId=@player AND storeId=@store",
                                       {{"player", playerId}, {"store", storeId}});
  RandomStoreResult result;
  if (!row.Read()) return result;
  // Zero or less once the time is up, yet the store is still filled in, which purchases rely on.
  result.endsIn = SaturateToInt(row.GetInt64("endTime") - WallClock::UnixSeconds());
  try {
    ReadContext context{.lenient = true};
    ReadValue(result.store, Value::ParseJson(row.GetString("offer")), context);
  } catch (const std::exception&) {
    // It names an item that has since left the game.
    return {};
  }
  return result;
}

void OnlineRules::StoreOffer(const std::string& playerId, const RandomStoreResult& offer) {
  // The time left is turned back into an end time, so storing an offer again after a purchase does
  // not extend it: 40 seconds left at 1000 is kept as 1040.
  sql.ExecuteNonQuery("REPLACE INTO storeOffer VALUES (@player, @store, @offer, @end)",
                      {{"player", playerId},
                       {"store", offer.store->dataId},
                       {"offer", WriteValue(offer.store).ToJson()},
                       {"end", WallClock::UnixSeconds() + offer.endsIn}});
}

RandomStoreResult OnlineRules::DrawOffer(const std::string& playerId, const RandomStore& store) {
  RandomStoreResult result;
  result.endsIn = Granted(CeilToInt(store.refreshDuration));
  result.store = std::make_shared<RandomStoreEvent>();
  result.store->dataId = store.Id();
  for (int draw = 0; draw < store.itemsAmount; ++draw) {
    RandomStoreItem drawn = store.RandomItem();
    // Empty draws are dropped, so an offer may hold fewer items than `itemsAmount`.
    if (!drawn.rewardItem.IsEmpty()) result.store->randomedItems.push_back(std::move(drawn));
  }
  StoreOffer(playerId, result);
  return result;
}

RandomStoreResult OnlineRules::GetRandomStore(const DbPlayer& player, const std::string& id) {
  const RandomStore* store = Database().RandomStores.Get(id);
  if (!store) return Refuse<RandomStoreResult>(INVALID_ITEM_DATA);
  const RandomStoreResult offer = LoadOffer(player.id, id);
  return offer.endsIn > 0 ? offer : DrawOffer(player.id, *store);
}

RefreshRandomStoreResult OnlineRules::RefreshRandomStore(const DbPlayer& player, const std::string& id) {
  const RandomStore* store = Database().RandomStores.Get(id);
  // An unknown store gives an error too, so `store` is not null past the refusal.
  const char* error =
      store ? ShortfallOf(player.id, store->refreshCurrencyId, store->refreshCurrencyAmount) : INVALID_ITEM_DATA;
  if (error) return Refuse<RefreshRandomStoreResult>(error);
  // Braced values are evaluated from left to right: the new offer replaces the old one, then the
  // price is paid.
  return {DrawOffer(player.id, *store), {Pay(player.id, store->refreshCurrencyId, store->refreshCurrencyAmount)}};
}

PurchaseRandomStoreItemResult OnlineRules::PurchaseRandomStoreItem(const DbPlayer& player, const std::string& id,
                                                                   int index) {
  using Result = PurchaseRandomStoreItemResult;
  // An offer whose time is up still stands: the player buys what the screen shows.
  const RandomStoreResult offer = LoadOffer(player.id, id);
  if (!offer.store || index < 0 || index >= std::ssize(offer.store->randomedItems))
    return Refuse<Result>(INVALID_ITEM_DATA);
  // Purchases are kept as places in the offer, not as item ids, so an item drawn twice can be
  // bought once from each place.
  if (std::ranges::count(offer.store->purchaseItems, index) > 0) return Refuse<Result>(NOT_HAVE_PERMISSION);
  const RandomStoreItem& wanted = offer.store->randomedItems[index];
  if (const char* error = ShortfallOf(player.id, wanted.requireCurrencyId, wanted.requireCurrencyAmount)) {
    return Refuse<Result>(error);
  }

  Result result;
  result.updateCurrencies = {Pay(player.id, wanted.requireCurrencyId, wanted.requireCurrencyAmount)};
  GrantRewards(player.id, {wanted.rewardItem}, result);
  // `offer` is const but its store is shared through a pointer, so this marks the very store that
  // is then saved and answered.
  offer.store->purchaseItems.push_back(index);
  StoreOffer(player.id, offer);
  result.store = offer.store;
  return result;
}

AdvListResult OnlineRules::GetAdvList(const DbPlayer& player) {
  AdvListResult result;
  for (const auto& [id, allowance] : Database().Advs) {
    const Stamina views = AsStamina(*allowance);
    UpdatePlayerStamina(player, views);
    result.list.push_back(AsAdv(GetStamina(player.id, views.id), *allowance));
  }
  return result;
}

// There is no advertiser to ask, so what the game reports of the video is not examined.
PlayAdvResult OnlineRules::PlayGemAdv(const DbPlayer& player, int, int, const std::string&) {
  const Adv* allowance = Database().Advs.Get(PlayerAdv::kGemAdvId);
  if (!allowance) return Refuse<PlayAdvResult>(NOT_AVAILABLE);
  const Stamina views = AsStamina(*allowance);
  UpdatePlayerStamina(player, views);
  if (!DecreasePlayerStamina(player, views, 1)) return Refuse<PlayAdvResult>(NOT_AVAILABLE);

  PlayAdvResult result;
  // Read after the decrease, so the answer already counts this video.
  result.adv = AsAdv(GetStamina(player.id, views.id), *allowance);
  result.currency = AddCurrency(player.id, Database().hardCurrency.id, kGemsPerVideo);
  return result;
}

}  // namespace vornic
