#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/currency.h"
#include "data/item_amount.h"
#include "localserver/collections.h"
#include "localserver/offline_achievement_helpers.h"
#include "service/results.h"

namespace vornic {

class Stamina;

using AmountMap = OrderedMap<std::string, int>;

/// What giving or taking items would do to a player's records, not yet stored.
struct ItemChanges {
  std::vector<DbPlayerItem> createItems;
  std::vector<DbPlayerItem> updateItems;
  std::vector<std::string> deleteItemIds;

  /// Takes up to `wanted` units from the record and notes what becomes of it. Answers how many it took.
  int Take(DbPlayerItem item, int wanted);
};

/// One of a player's records, and how much of it a request offers.
struct OfferedItem {
  DbPlayerItem item;
  int amount = 0;
};

/// The tests that a record must pass before `UseItems` takes from it.
struct ItemConditions {
  bool canLevelUp = false;
  bool canEvolve = false;
  bool canSell = false;
  bool canBeMaterial = false;
  bool canBeEquipped = false;
};

/// Moves currencies, experience, stamina and items in and out of players' saves; rules are made of these steps. All
/// need an open transaction. An amount or a price below 0 counts as 0, and sums stop at the greatest int.
class Ledger : public Collections {
 public:
  Ledger(Storage& source, bool logsShortfalls) : Collections{source}, logsMaterialShortfall(logsShortfalls) {}

  /// Throws when the game has none.
  static const GameDatabase& Database();
  /// What is really given of an authored amount.
  static int Granted(int amount) { return amount < 0 ? 0 : amount; }

  /// Makes the row when the player has none.
  DbPlayerCurrency GetCurrency(const std::string& playerId, const std::string& dataId);
  // These two answer the new balance. Test with `CanPay` or `Shortfall` before paying.
  PlayerCurrency::Ptr AddCurrency(const std::string& playerId, const std::string& dataId, int64_t amount);
  PlayerCurrency::Ptr Pay(const std::string& playerId, const std::string& dataId, int64_t price);
  bool CanPay(const std::string& playerId, const std::string& dataId, int64_t price);
  /// The error key when the player cannot pay the price; else null.
  const char* Shortfall(const std::string& playerId, RequirementType requirement, int64_t price);
  /// Null for a requirement that names no currency, which costs nothing.
  PlayerCurrency::Ptr Pay(const std::string& playerId, RequirementType requirement, int64_t price);
  /// Answers both balances, the soft one first, also when they get nothing.
  PlayerCurrency::List AddSoftAndHard(const std::string& playerId, int soft, int hard);
  /// Stores the player, and answers its record.
  Player::Ptr AddPlayerExp(DbPlayer& player, int exp);

  /// Makes the row when the player has none. It is answered as stored, without what time has brought back since.
  DbPlayerStamina GetStamina(const std::string& playerId, const std::string& dataId);
  static int MaxStamina(const DbPlayer& player, const Stamina& staminaTable);
  /// Credits, in memory, the whole points that have come back. Answers whether there were any.
  static bool Regenerate(DbPlayerStamina& stamina, const Stamina& staminaTable, int maxAmount);
  void UpdatePlayerStamina(const DbPlayer& player);
  void UpdatePlayerStamina(const DbPlayer& player, const Stamina& staminaTable);
  /// False, with nothing spent, when the player has too few points.
  bool DecreasePlayerStamina(const DbPlayer& player, const Stamina& staminaTable, int decreaseAmount);

  /// Nothing when the id is unknown or another player's.
  std::optional<DbPlayerItem> GetPlayerItem(const std::string& playerId, const std::string& id) const;
  std::optional<DbPlayerItem> GetPlayerItemByEquipper(const std::string& playerId, const std::string& equipItemId,
                                                      const std::string& equipPosition) const;
  /// The player's records among the offered ids, each once, without the one that the offer is for.
  std::vector<OfferedItem> FindOffered(const std::string& playerId, const AmountMap& offer,
                                       const std::string& targetId = "") const;

  // These three only plan; `StoreItems` carries a plan out.
  /// Fills open stacks and then starts new ones. Nothing for an unknown item.
  std::optional<ItemChanges> AddItems(const std::string& playerId, const std::string& dataId, int amount) const;
  /// Nothing for an unknown item, or when the records that pass hold too little.
  std::optional<ItemChanges> UseItems(const std::string& playerId, const std::string& dataId, int amount,
                                      ItemConditions conditions = {}) const;
  /// Takes the required amounts, by data id, from what is offered, be it worn or fielded. Nothing when some are short.
  std::optional<ItemChanges> HaveEnoughMaterials(const std::vector<OfferedItem>& selectedMaterials,
                                                 const AmountMap& requiredMaterials) const;
  /// Writes the changes and adds them to the answer.
  void StoreItems(ItemChanges changes, ItemResult& result);

  /// Gives items and adds the changed records to the answer. False for an unknown item.
  bool GrantItem(const std::string& playerId, const std::string& dataId, int amount, ItemResult& result);
  /// Gives a reward, and lists it for display under that id. An unset or unknown item is skipped.
  void GrantReward(const std::string& playerId, const ItemAmount& reward, std::string rewardId, ItemResult& result);
  /// The same for each reward, under its position.
  void GrantRewards(const std::string& playerId, const std::vector<ItemAmount>& rewards, ItemResult& result);
  /// Notes that the player has obtained the item at least once.
  DbPlayerUnlockItem HelperUnlockItem(const std::string& playerId, const std::string& dataId);

  /// Counts one event towards the player's achievements.
  void CountAchievement(const std::string& playerId, OfflineAchievementHelpers::Counter counter);
  void StoreAchievements(const AchievementChanges& changes);

 private:
  bool logsMaterialShortfall;
};

}  // namespace vornic
