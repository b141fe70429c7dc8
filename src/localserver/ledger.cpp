/*
 * Reads and changes a player's balances, experience, stamina, items, unlocks and achievements, as
 * the steps from which rules are built. Item changes run in two stages: planning methods read the
 * stored records and fill an `ItemChanges`, then `StoreItems` writes it and reports it in the
 * `ItemResult`. A plan holds copies with final amounts, not differences, so two plans touching the
 * same record must not both be made before the first is stored. Currency, stamina and unlock rows
 * are created on first use, so even a balance test may write.
 */
#include "localserver/ledger.h"

#include <algorithm>
#include <stdexcept>

#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/item.h"
#include "platform/core/guid.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/core/wall_clock.h"
#include "service/game_service_error_code.h"

namespace vornic {
namespace {

template <class Kind>
Document<Kind> FindOrCreate(Collection<Kind>& collection, const std::string& playerId, const std::string& dataId) {
  // The lookup uses the id of a freshly built entry, so this suits only kinds whose id comes out
  // the same each time for the same player and data id. Otherwise every call would insert another
  // row.
  Document<Kind> fresh = NewEntry<Kind>(playerId, dataId);
  if (auto stored = collection.FindById(fresh.Id())) return std::move(*stored);
  collection.Insert(fresh);
  return fresh;
}

// Null stands for every other requirement, which callers treat as free of charge.
const Currency* PayingCurrency(RequirementType requirement) {
  if (requirement == RequirementType::RequireSoftCurrency) return &Ledger::Database().softCurrency;
  if (requirement == RequirementType::RequireHardCurrency) return &Ledger::Database().hardCurrency;
  return nullptr;
}

// A condition left false is not tested, so default conditions let every record through.
bool Passes(const PlayerItem& item, ItemConditions conditions) {
  return (!conditions.canLevelUp || item.CanLevelUp()) && (!conditions.canEvolve || item.CanEvolve()) &&
         (!conditions.canSell || item.CanSell()) && (!conditions.canBeMaterial || item.CanBeMaterial()) &&
         (!conditions.canBeEquipped || item.CanBeEquipped());
}

}  // namespace

// Works on a copy of the record. Wanting 3 of 5 notes an update to 2 and answers 3; wanting 9 of 5
// notes a deletion and answers 5. Wanting 0 of 5 still notes an update, with the amount unchanged.
// Do not pass the same stored record twice into one plan: the second call would start again from
// the full amount.
int ItemChanges::Take(DbPlayerItem item, int wanted) {
  const int taken = Ledger::Granted(std::min(wanted, item.amount));
  item.amount -= taken;
  if (item.amount > 0) {
    updateItems.push_back(std::move(item));
  } else {
    deleteItemIds.push_back(item.id);
  }
  return taken;
}

const GameDatabase& Ledger::Database() {
  const GameDatabase* database = GameGlobals::GameDatabase();
  if (!database) throw std::logic_error("`Game Database` has not been set");
  return *database;
}

DbPlayerCurrency Ledger::GetCurrency(const std::string& playerId, const std::string& dataId) {
  return FindOrCreate(colPlayerCurrency, playerId, dataId);
}

PlayerCurrency::Ptr Ledger::AddCurrency(const std::string& playerId, const std::string& dataId, int64_t amount) {
  DbPlayerCurrency currency = GetCurrency(playerId, dataId);
  // The 64-bit amount is brought into the range of an int before it is added: -5 becomes 0, and
  // 3,000,000,000 becomes 2,147,483,647.
  currency.amount = SaturatingAdd(currency.amount, Granted(SaturateToInt(amount)));
  colPlayerCurrency.Update(currency);
  return currency.ToRecord();
}

PlayerCurrency::Ptr Ledger::Pay(const std::string& playerId, const std::string& dataId, int64_t price) {
  DbPlayerCurrency currency = GetCurrency(playerId, dataId);
  // The subtraction does not stop at 0: paying 150 from a balance of 100 stores -50. The test
  // beforehand is what keeps balances from going negative.
  currency.amount = SaturatingSubtract(currency.amount, Granted(SaturateToInt(price)));
  colPlayerCurrency.Update(currency);
  return currency.ToRecord();
}

bool Ledger::CanPay(const std::string& playerId, const std::string& dataId, int64_t price) {
  // Compares with the full 64-bit price. A price beyond the greatest int therefore fails here,
  // before `Pay` could cut it down to what an int holds.
  return GetCurrency(playerId, dataId).amount >= price;
}

const char* Ledger::Shortfall(const std::string& playerId, RequirementType requirement, int64_t price) {
  const Currency* currency = PayingCurrency(requirement);
  if (!currency || CanPay(playerId, currency->id, price)) return nullptr;
  // Only the two currencies get this far, so whatever is not hard is soft.
  return requirement == RequirementType::RequireHardCurrency ? GameServiceErrorCode::NOT_ENOUGH_HARD_CURRENCY
                                                             : GameServiceErrorCode::NOT_ENOUGH_SOFT_CURRENCY;
}

PlayerCurrency::Ptr Ledger::Pay(const std::string& playerId, RequirementType requirement, int64_t price) {
  const Currency* currency = PayingCurrency(requirement);
  return currency ? Pay(playerId, currency->id, price) : nullptr;
}

PlayerCurrency::List Ledger::AddSoftAndHard(const std::string& playerId, int soft, int hard) {
  // A braced list is evaluated from left to right, which fixes the order of both the writes and
  // the answers.
  return {AddCurrency(playerId, Database().softCurrency.id, soft),
          AddCurrency(playerId, Database().hardCurrency.id, hard)};
}

Player::Ptr Ledger::AddPlayerExp(DbPlayer& player, int exp) {
  // Changes the caller's own `player`, so later steps with it, such as `MaxStamina`, work from the
  // new experience.
  player.exp = SaturatingAdd(player.exp, Granted(exp));
  colPlayer.Update(player);
  return player.ToRecord();
}

DbPlayerStamina Ledger::GetStamina(const std::string& playerId, const std::string& dataId) {
  return FindOrCreate(colPlayerStamina, playerId, dataId);
}

int Ledger::MaxStamina(const DbPlayer& player, const Stamina& staminaTable) {
  return staminaTable.maxAmountTable.Calculate(player.ToRecord()->Level(), Database().playerMaxLevel);
}

// Turns the time since `recoveredTime` into points. With a period of 300 seconds and 700 seconds
// gone by, 2 points are added and `recoveredTime` moves to now. The caller must store the row when
// this answers true, or the credit is lost with the copy.
bool Ledger::Regenerate(DbPlayerStamina& stamina, const Stamina& staminaTable, int maxAmount) {
  const int64_t period = staminaTable.RecoverSeconds();
  // A full pool leaves `recoveredTime` as it was, so that time grows stale while the pool stays
  // full; `DecreasePlayerStamina` makes up for this. The test of the period also prevents a
  // division by zero.
  if (stamina.amount >= maxAmount || period <= 0) return false;
  const int64_t now = WallClock::UnixSeconds();
  const int64_t points = SaturatingSubtract(now, stamina.recoveredTime) / period;
  // Returning before `recoveredTime` is touched lets a part of a period go on growing into a
  // point. A clock set back gives a negative count and also ends here, so no points are taken
  // away.
  if (points < 1) return false;
  stamina.amount = std::min(SaturateToInt(SaturatingAdd(points, stamina.amount)), maxAmount);
  // What has passed of the next point's period is dropped.
  stamina.recoveredTime = now;
  return true;
}

void Ledger::UpdatePlayerStamina(const DbPlayer& player) {
  for (const auto& [id, staminaTable] : Database().Staminas) UpdatePlayerStamina(player, *staminaTable);
}

void Ledger::UpdatePlayerStamina(const DbPlayer& player, const Stamina& staminaTable) {
  DbPlayerStamina stamina = GetStamina(player.id, staminaTable.id);
  if (Regenerate(stamina, staminaTable, MaxStamina(player, staminaTable))) colPlayerStamina.Update(stamina);
}

bool Ledger::DecreasePlayerStamina(const DbPlayer& player, const Stamina& staminaTable, int decreaseAmount) {
  DbPlayerStamina stamina = GetStamina(player.id, staminaTable.id);
  const int maxAmount = MaxStamina(player, staminaTable);
  const int cost = Granted(decreaseAmount);
  // The header already shows the points that have come back since the row was stored.
  if (stamina.amount < cost) Regenerate(stamina, staminaTable, maxAmount);
  // The points just credited to the copy are not lost: the stored row keeps its old time, so the
  // next call can count them again.
  if (stamina.amount < cost) return false;

  // A pool that a refill took above its maximum keeps counting from that refill.
  if (stamina.amount == maxAmount && cost > 0) stamina.recoveredTime = WallClock::UnixSeconds();
  stamina.amount -= cost;
  // Points that came back since the row was stored are credited after the cost. With 8 of 10
  // stored, a cost of 5 and 2 points due, the pool goes to 3 and then to 5.
  Regenerate(stamina, staminaTable, maxAmount);
  colPlayerStamina.Update(stamina);
  return true;
}

std::optional<DbPlayerItem> Ledger::GetPlayerItem(const std::string& playerId, const std::string& id) const {
  return colPlayerItem.FindOne({{"id", id}, {"playerId", playerId}});
}

std::optional<DbPlayerItem> Ledger::GetPlayerItemByEquipper(const std::string& playerId, const std::string& equipItemId,
                                                            const std::string& equipPosition) const {
  return colPlayerItem.FindOne(
      {{"playerId", playerId}, {"equipItemId", equipItemId}, {"equipPosition", equipPosition}});
}

std::vector<OfferedItem> Ledger::FindOffered(const std::string& playerId, const AmountMap& offer,
                                             const std::string& targetId) const {
  std::vector<OfferedItem> found;
  // A storage that ignores letter case finds one record under several spellings of its id.
  AmountMap seen{{targetId, 0}};
  for (const auto& [id, amount] : offer) {
    auto item = GetPlayerItem(playerId, id);
    // Compares the stored id rather than the offered spelling. The first spelling wins, and its
    // amount is the one that counts. Offered amounts are not checked here; `Take` limits them to
    // what the record holds.
    if (!item || seen.Contains(item->id)) continue;
    seen.Set(item->id, amount);
    found.push_back({std::move(*item), amount});
  }
  return found;
}

// Granting 25 with stacks of at most 10 and an open stack of 7 tops that one up with 3, then plans
// new records of 10, 10 and 2. The new records get their ids only in `StoreItems`.
std::optional<ItemChanges> Ledger::AddItems(const std::string& playerId, const std::string& dataId, int amount) const {
  const BaseItem* itemData = Database().Items.Get(dataId);
  if (!itemData) return std::nullopt;
  // At least 1, because the loop that starts new stacks would never end with a step of 0.
  const int maxStack = std::max(itemData->MaxStack(), 1);
  int remaining = Granted(amount);
  ItemChanges changes;

  // Empty records are deleted, so an item that does not stack has no open stack to search for.
  if (maxStack > 1) {
    for (auto& stack :
         colPlayerItem.FindAll({{"playerId", playerId}, {"dataId", dataId}, {"amount", maxStack, Condition::Below}})) {
      const int added = std::min(remaining, SaturatingSubtract(maxStack, stack.amount));
      stack.amount += added;
      remaining -= added;
      changes.updateItems.push_back(std::move(stack));
      if (remaining == 0) break;
    }
  }

  const auto* actorData = dynamic_cast<const BaseActorItem*>(itemData);
  for (; remaining > 0; remaining -= maxStack) {
    DbPlayerItem& item = changes.createItems.emplace_back(NewEntry<PlayerItem>(playerId, dataId));
    item.amount = std::min(remaining, maxStack);
    // Worked out inside the loop, so each new record gets attributes of its own; stacks that were
    // topped up keep theirs.
    if (actorData) item.randomedAttributes = actorData->randomAttributes.GetCalculatedAttributes();
  }
  return changes;
}

// Draws on one record after another until the amount is met. Taking 7 from stacks of 5 and 4
// deletes the first and leaves 2 in the second.
std::optional<ItemChanges> Ledger::UseItems(const std::string& playerId, const std::string& dataId, int amount,
                                            ItemConditions conditions) const {
  if (!Database().Items.Contains(dataId)) return std::nullopt;
  int wanted = Granted(amount);
  ItemChanges changes;
  for (const DbPlayerItem& item : colPlayerItem.FindAll({{"playerId", playerId}, {"dataId", dataId}})) {
    if (!Passes(*item.ToRecord(), conditions)) continue;
    wanted -= changes.Take(item, wanted);
    if (wanted == 0) break;
  }
  // All or nothing: a plan that falls short is dropped whole, so the caller cannot store part of
  // it.
  if (wanted > 0) return std::nullopt;
  return changes;
}

// Takes no more from a record than was offered of it. For a need of 5, with 3 offered from a stack
// of 10 and 4 from a stack of 4, it takes 3 and then 2, leaving 7 and 2. Offered records that the
// requirements do not name stay untouched.
std::optional<ItemChanges> Ledger::HaveEnoughMaterials(const std::vector<OfferedItem>& selectedMaterials,
                                                       const AmountMap& requiredMaterials) const {
  ItemChanges changes;
  for (const auto& [dataId, required] : requiredMaterials) {
    int remaining = Granted(required);
    for (const auto& [item, offered] : selectedMaterials) {
      // A record has one data id and each id is required once, so no record is taken twice,
      // provided that the selection lists it once, as `FindOffered` ensures.
      if (item.dataId != dataId) continue;
      remaining -= changes.Take(item, std::min(remaining, offered));
      if (remaining == 0) break;
    }
    if (remaining == 0) continue;
    if (logsMaterialShortfall) Log::Error("{} {} vs {}", dataId, remaining, required);
    return std::nullopt;
  }
  return changes;
}

void Ledger::StoreItems(ItemChanges changes, ItemResult& result) {
  for (DbPlayerItem& item : changes.createItems) {
    // The id must be set before the insert and before `ToRecord`, so that the save and the answer
    // name the same record.
    item.id = NewGuid();
    colPlayerItem.Insert(item);
    result.createItems.push_back(item.ToRecord());
    HelperUnlockItem(item.playerId, item.dataId);
  }
  // Updates unlock nothing here; a caller that turns a record into another item has to do that
  // itself.
  for (const DbPlayerItem& item : changes.updateItems) {
    colPlayerItem.Update(item);
    result.updateItems.push_back(item.ToRecord());
  }
  for (const std::string& id : changes.deleteItemIds) {
    colPlayerItem.Delete(id);
    result.deleteItemIds.push_back(id);
  }
}

bool Ledger::GrantItem(const std::string& playerId, const std::string& dataId, int amount, ItemResult& result) {
  auto changes = AddItems(playerId, dataId, amount);
  if (changes) StoreItems(std::move(*changes), result);
  // Moving the plan out leaves the optional engaged, so this still tells whether the item was
  // known.
  return changes.has_value();
}

void Ledger::GrantReward(const std::string& playerId, const ItemAmount& reward, std::string rewardId,
                         ItemResult& result) {
  if (!reward.item || !GrantItem(playerId, reward.Id(), reward.amount, result)) return;
  // This record is only for display and is not stored. It shows the whole reward in one entry,
  // although the grant may have been spread over several stacks.
  DbPlayerItem summary = NewEntry<PlayerItem>(playerId, reward.Id());
  summary.id = std::move(rewardId);
  summary.amount = Granted(reward.amount);
  result.rewardItems.push_back(summary.ToRecord());
}

void Ledger::GrantRewards(const std::string& playerId, const std::vector<ItemAmount>& rewards, ItemResult& result) {
  // A skipped reward still uses up its position: if the second of three is unknown, the ids listed
  // are 0 and 2.
  for (size_t i = 0; i < rewards.size(); ++i) GrantReward(playerId, rewards[i], std::to_string(i), result);
}

DbPlayerUnlockItem Ledger::HelperUnlockItem(const std::string& playerId, const std::string& dataId) {
  // Repeated calls find the existing row and change nothing.
  return FindOrCreate(colPlayerUnlockItem, playerId, dataId);
}

void Ledger::CountAchievement(const std::string& playerId, OfflineAchievementHelpers::Counter counter) {
  // The counter is handed all of the player's achievement rows and answers which to insert and
  // which to update; nothing is written until `StoreAchievements` gets that answer.
  StoreAchievements(counter(playerId, colPlayerAchievement.FindAll({{"playerId", playerId}})));
}

void Ledger::StoreAchievements(const AchievementChanges& changes) {
  for (const DbPlayerAchievement& record : changes.createPlayerAchievements) colPlayerAchievement.Insert(record);
  for (const DbPlayerAchievement& record : changes.updatePlayerAchievements) colPlayerAchievement.Update(record);
}

}  // namespace vornic
