/*
 * Sells and gives out what the game's data tables offer: loot boxes, wheel spins, packages,
 * currency conversion, stamina refills and achievement rewards. A purchase looks its entry up in
 * `Database()` by id, refuses with an error key if the entry is unusable or the player cannot pay,
 * and only then calls `Pay` and grants. That order matters, since nothing here gives a payment
 * back. What changed travels to the caller in the result, whose `updateCurrencies` list is filled
 * by the payment and grant steps.
 */
#include <climits>

#include "data/game_database.h"
#include "data/shop.h"
#include "localserver/local_rules.h"
#include "platform/core/numbers.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

// `Result` comes first because callers must name it, while `Table` is deduced from the argument.
// It fits result types whose `list` can take what `Keys()` returns.
template <class Result, class Table>
Result AllIds(const Table& table) {
  Result result;
  result.list = table.Keys();
  return result;
}

/// Refills are counted by the UTC day, unlike the days of the game's timers.
int RefillsToday(const DbPlayerStamina& stamina) {
  // Division rounds towards zero, so a negative time with a remainder needs one day less: second
  // -1 gives 0 - 1, day -1, and not day 0. The count falls to 0 only when today is later than the
  // day of the last refill; if the clock was set back to an earlier day, the stored count still
  // holds.
  constexpr int64_t day = LocalRules::kSecondsPerDay;
  const auto dayOf = [](int64_t seconds) { return seconds / day - (seconds % day < 0 ? 1 : 0); };
  return dayOf(WallClock::UnixSeconds()) > dayOf(stamina.lastRefillTime) ? 0 : stamina.refillCount;
}

}  // namespace

// Answers null when the price can be paid, otherwise the error key to refuse with. Both balances
// are fetched first and their values dropped, so these calls matter only for what `GetCurrency`
// itself does before `Shortfall` looks.
const char* LocalRules::ShopShortfall(const std::string& playerId, RequirementType requirement, int price) {
  GetCurrency(playerId, Database().softCurrency.id);
  GetCurrency(playerId, Database().hardCurrency.id);
  return Shortfall(playerId, requirement, price);
}

AvailableLootBoxListResult LocalRules::GetAvailableLootBoxList(const DbPlayer& player) const {
  AvailableLootBoxListResult result;
  const int level = ShownLevel(player);
  for (const auto& [id, box] : Database().LootBoxes) {
    // Both ends count: a box for levels 5 to 10 is listed at 5 and at 10, but not at 11. With the
    // level test switched off, all boxes are listed.
    if (!options.testsPlayerLevel || (box->startLevel <= level && level <= box->endLevel)) result.list.push_back(id);
  }
  return result;
}

AvailableFortuneWheelListResult LocalRules::GetAvailableFortuneWheelList(const DbPlayer&) const {
  return AllIds<AvailableFortuneWheelListResult>(Database().FortuneWheels);
}

AvailableIapPackageListResult LocalRules::GetAvailableIapPackageList() const {
  return AllIds<AvailableIapPackageListResult>(Database().IapPackages);
}

AvailableInGamePackageListResult LocalRules::GetAvailableInGamePackageList() const {
  return AllIds<AvailableInGamePackageListResult>(Database().InGamePackages);
}

ItemResult LocalRules::OpenLootBox(const DbPlayer& player, const std::string& lootBoxDataId, int packIndex) {
  const LootBox* box = Database().LootBoxes.Get(lootBoxDataId);
  if (!box || box->lootboxPacks.empty() || box->lootboxRewards.empty() || packIndex < 0) {
    return Refuse<ItemResult>(INVALID_LOOT_BOX_DATA);
  }
  // An index past the end falls back to the first pack, so with three packs index 3 buys pack 0 at
  // that pack's price. Negative indexes and empty pack lists were refused above, which keeps both
  // subscripts within the list.
  const LootBoxPack& pack = box->lootboxPacks[packIndex < std::ssize(box->lootboxPacks) ? packIndex : 0];
  if (const char* error = ShopShortfall(player.id, box->requirementType, pack.price)) return Refuse<ItemResult>(error);

  ItemResult result;
  // `Pay` may answer null, and then there is no balance to list.
  if (auto balance = Pay(player.id, box->requirementType, pack.price)) result.updateCurrencies.push_back(balance);
  for (int draw = 0; draw < pack.openAmount; ++draw) {
    GrantReward(player.id, box->RandomReward().rewardItem, std::to_string(draw), result);
  }
  return result;
}

SpinFortuneWheelResult LocalRules::SpinFortuneWheel(const DbPlayer& player, const std::string& fortuneWheelDataId) {
  // Wheels have no error key of their own.
  const FortuneWheel* wheel = Database().FortuneWheels.Get(fortuneWheelDataId);
  if (!wheel || wheel->rewards.empty()) return Refuse<SpinFortuneWheelResult>(INVALID_LOOT_BOX_DATA);
  if (const char* error = ShopShortfall(player.id, wheel->requirementType, wheel->price))
    return Refuse<SpinFortuneWheelResult>(error);

  const PlayerCurrency::Ptr paid = Pay(player.id, wheel->requirementType, wheel->price);
  const FortuneWheelReward prize = wheel->RandomReward();
  SpinFortuneWheelResult result;
  result.rewardIndex = prize.rewardIndex;
  // Lists a currency once, with its balance after both the payment and the win. If a spin costs 50
  // hard and wins 100 soft, soft is listed for the win and hard through an addition of 0, which is
  // there only to report the lowered balance. This is why `paid` itself is not put in the list.
  const auto listIfChanged = [&](const Currency& currency, int won) {
    if (won > 0 || (paid && paid->dataId == currency.id))
      result.updateCurrencies.push_back(AddCurrency(player.id, currency.id, won));
  };
  listIfChanged(Database().softCurrency, prize.rewardSoftCurrency);
  listIfChanged(Database().hardCurrency, prize.rewardHardCurrency);
  GrantRewards(player.id, prize.rewardItems, result);
  return result;
}

ItemResult LocalRules::OpenIapPackage_iOS(const DbPlayer& player, const std::string& iapPackageDataId,
                                          const std::string&) {
  return OpenIAPPackage(player, iapPackageDataId);
}

ItemResult LocalRules::OpenIapPackage_Android(const DbPlayer& player, const std::string& iapPackageDataId,
                                              const std::string&, const std::string&) {
  return OpenIAPPackage(player, iapPackageDataId);
}

ItemResult LocalRules::OpenIAPPackage(const DbPlayer& player, const std::string& iapPackageDataId) {
  const IapPackage* package = Database().IapPackages.Get(iapPackageDataId);
  return package ? GrantPackage(player.id, *package) : Refuse<ItemResult>(INVALID_IAP_PACKAGE_DATA);
}

ItemResult LocalRules::OpenInGamePackage(const DbPlayer& player, const std::string& inGamePackageDataId) {
  const InGamePackage* package = Database().InGamePackages.Get(inGamePackageDataId);
  if (!package) return Refuse<ItemResult>(INVALID_IN_GAME_PACKAGE_DATA);
  if (const char* error = ShopShortfall(player.id, package->requirementType, package->price))
    return Refuse<ItemResult>(error);

  // Paid before the grant, so that the balances which `GrantPackage` reports already have the
  // price taken off.
  Pay(player.id, package->requirementType, package->price);
  return GrantPackage(player.id, *package);
}

ItemResult LocalRules::GrantPackage(const std::string& playerId, const BasePackage& package) {
  ItemResult result;
  // This assignment replaces the whole list, so it must come before `GrantRewards`, which is
  // handed the same result.
  result.updateCurrencies = AddSoftAndHard(playerId, package.rewardSoftCurrency, package.rewardHardCurrency);
  GrantRewards(playerId, package.rewardItems, result);
  return result;
}

HardCurrencyConversionResult LocalRules::ConvertHardCurrency(const DbPlayer& player, int requireHardCurrency) {
  using Result = HardCurrencyConversionResult;
  const std::string& hard = Database().hardCurrency.id;
  const std::string& soft = Database().softCurrency.id;
  // Multiplied in 64 bits so that a too large product can be seen and refused instead of
  // overflowing: 100 hard at a rate of 30,000,000 gives 3,000,000,000, above `INT_MAX`. The sum
  // with the present soft balance is tested in the same way below, before anything is paid.
  const int64_t received = int64_t{requireHardCurrency} * Database().hardToSoftCurrencyConversion;
  if (requireHardCurrency < 0 || received < 0 || received > INT_MAX) return Refuse<Result>(INVALID_CURRENCY_DATA);
  if (!CanPay(player.id, hard, requireHardCurrency)) return Refuse<Result>(NOT_ENOUGH_HARD_CURRENCY);
  if (GetCurrency(player.id, soft).amount + received > INT_MAX) return Refuse<Result>(INVALID_CURRENCY_DATA);

  Result result;
  result.requireHardCurrency = requireHardCurrency;
  result.receiveSoftCurrency = static_cast<int>(received);
  // A braced list is evaluated from left to right, so the payment happens before the soft currency
  // is added.
  result.updateCurrencies = {Pay(player.id, hard, requireHardCurrency), AddCurrency(player.id, soft, received)};
  return result;
}

RefillStaminaInfoResult LocalRules::GetRefillStaminaInfo(const DbPlayer& player, const std::string& staminaDataId) {
  const Stamina* staminaTable = Database().Staminas.Get(staminaDataId);
  if (!staminaTable) return Refuse<RefillStaminaInfoResult>(INVALID_STAMINA_DATA);
  const std::vector<int>& prices = staminaTable->refillPrices;
  if (prices.empty()) return Refuse<RefillStaminaInfoResult>(CANNOT_REFILL_STAMINA);

  RefillStaminaInfoResult result;
  const int refills = RefillsToday(GetStamina(player.id, staminaDataId));
  // The last price holds for all further refills of the day. With prices 10, 20 and 50, the first
  // refill costs 10, the second 20, and the third and later ones 50. The empty list has to be
  // refused earlier, as its upper bound here would be -1.
  result.requireHardCurrency = prices[Clamp(refills, 0, static_cast<int>(prices.size()) - 1)];
  result.refillAmount = MaxStamina(player, *staminaTable);
  return result;
}

RefillStaminaResult LocalRules::RefillStamina(const DbPlayer& player, const std::string& staminaDataId) {
  // Asking for the offer again makes the price and amount charged the ones that the player would
  // be shown now. Its success also proves that the stamina id exists, which the `At` below relies
  // on.
  const RefillStaminaInfoResult offer = GetRefillStaminaInfo(player, staminaDataId);
  if (!offer.Success()) return Refuse<RefillStaminaResult>(offer.error);
  const std::string& gems = Database().hardCurrency.id;
  if (!CanPay(player.id, gems, offer.requireHardCurrency)) return Refuse<RefillStaminaResult>(NOT_ENOUGH_HARD_CURRENCY);

  // The refill restarts the clock, so the points that it has earned so far are credited first.
  DbPlayerStamina stamina = GetStamina(player.id, staminaDataId);
  Regenerate(stamina, *Database().Staminas.At(staminaDataId), offer.refillAmount);
  // A whole bar comes on top, beyond the maximum too.
  stamina.amount = SaturatingAdd(stamina.amount, offer.refillAmount);
  // Must run before `lastRefillTime` is overwritten. After four refills yesterday, `RefillsToday`
  // gives 0 and the new count is 1; with the time already set to now, it would give 4 and the
  // count would become 5.
  stamina.refillCount = SaturatingAdd(RefillsToday(stamina), 1);
  stamina.recoveredTime = stamina.lastRefillTime = WallClock::UnixSeconds();

  RefillStaminaResult result;
  result.currency = Pay(player.id, gems, offer.requireHardCurrency);
  colPlayerStamina.Update(stamina);
  result.stamina = stamina.ToRecord();
  return result;
}

EarnAchievementResult LocalRules::EarnAchievementReward(DbPlayer& player, const std::string& achievementId) {
  const Achievement* achievement = Database().Achievements.Get(achievementId);
  if (!achievement) return Refuse<EarnAchievementResult>(INVALID_ACHIEVEMENT_DATA);
  // A missing record means no progress, so it is refused as undone. The earned test comes first,
  // so a reward that was already taken is reported as such whatever the progress says.
  auto record = colPlayerAchievement.FindById(DbPlayerAchievement::GetId(player.id, achievementId));
  if (record && record->earned) return Refuse<EarnAchievementResult>(ACHIEVEMENT_EARNED);
  if (!record || record->progress < achievement->targetAmount) return Refuse<EarnAchievementResult>(ACHIEVEMENT_UNDONE);

  EarnAchievementResult result;
  // The result keeps the amounts that `Granted` returns, and these same numbers are added below,
  // so the reply and the balances agree.
  result.rewardPlayerExp = Granted(achievement->rewardPlayerExp);
  result.rewardSoftCurrency = Granted(achievement->rewardSoftCurrency);
  result.rewardHardCurrency = Granted(achievement->rewardHardCurrency);
  result.player = AddPlayerExp(player, result.rewardPlayerExp);
  result.updateCurrencies = AddSoftAndHard(player.id, result.rewardSoftCurrency, result.rewardHardCurrency);
  GrantRewards(player.id, achievement->rewardItems, result);
  // Storing this mark is what makes the next call answer `ACHIEVEMENT_EARNED`; without the update
  // the same reward could be claimed again.
  record->earned = true;
  colPlayerAchievement.Update(*record);
  return result;
}

}  // namespace vornic
