// How the small records find their definitions, and what they answer for the current player.

#include <algorithm>

#include "data/player/definitions.h"
#include "data/player/events.h"
#include "data/player/player_currency.h"
#include "data/player/player_formation.h"
#include "data/player/player_progress.h"
#include "data/player/player_stamina.h"
#include "data/player/unlocks.h"
#include "data/rewards.h"
#include "data/stage.h"

namespace vornic {
namespace {

/// The current player's record for one of the currencies or staminas that the game database names.
template <class Kind, class Definition>
typename Kind::Ptr FindOwn(Definition GameDatabase::*setting) {
  // The setting is a pointer to a member, so one function serves both kinds: it reads the
  // definition's id from the database and asks the record class for the record under that id.
  // Without a database nothing can be named, so the answer is null.
  const GameDatabase* database = BasePlayerData::GameDatabase();
  return database ? Kind::TryGetData((database->*setting).id) : nullptr;
}

// A missing record covers nothing, not even an amount of 0, so the HaveEnough methods answer false
// before a login. A balance of 50 covers a cost of 50 but not one of 51.
template <class Kind>
bool Covers(const std::shared_ptr<Kind>& balance, int amount) {
  return balance && balance->amount >= amount;
}

/// Whether the decoration is known and needs no unlock.
bool IsOpenToAll(DataTable<GenericUnlockable> GameDatabase::*table, const std::string& dataId) {
  // An empty or unknown id finds no entry and counts as not open, so an id that the game data does
  // not know is not taken for a free one.
  const GenericUnlockable* entry = FindDefinition(table, dataId);
  return entry && !entry->locked;
}

// Compares ids and not addresses, and skips null entries, so a gap in a list of stages does no
// harm.
template <class Stages>
bool HasStage(const Stages& stages, const std::string& id) {
  return std::ranges::any_of(stages, [&](const BaseStage* stage) { return stage && stage->Id() == id; });
}

}  // namespace

PlayerCurrency::Ptr PlayerCurrency::SoftCurrency() { return FindOwn<PlayerCurrency>(&GameDatabase::softCurrency); }
PlayerCurrency::Ptr PlayerCurrency::HardCurrency() { return FindOwn<PlayerCurrency>(&GameDatabase::hardCurrency); }
bool PlayerCurrency::HaveEnoughSoftCurrency(int amount) { return Covers(SoftCurrency(), amount); }
bool PlayerCurrency::HaveEnoughHardCurrency(int amount) { return Covers(HardCurrency(), amount); }

// The fallback is static because a reference is returned: it outlives the call, and callers need
// no null check. `StaminaData` returns a pointer instead, and there null must be handled.
const Currency& PlayerCurrency::CurrencyData() const {
  static const Currency none;
  const Currency* currency = FindDefinition(&GameDatabase::Currencies, dataId);
  return currency ? *currency : none;
}

// Changes this record in place, so clone it first if the stored balance must stay as it is. A
// record that no shared pointer holds is changed as well, but null comes back, where
// `shared_from_this` would throw.
PlayerCurrency::Ptr PlayerCurrency::SetAmount(int newAmount, int newPurchasedAmount) {
  amount = newAmount;
  purchasedAmount = newPurchasedAmount;
  return weak_from_this().lock();
}

PlayerStamina::Ptr PlayerStamina::StageStamina() { return FindOwn<PlayerStamina>(&GameDatabase::stageStamina); }
PlayerStamina::Ptr PlayerStamina::ArenaStamina() { return FindOwn<PlayerStamina>(&GameDatabase::arenaStamina); }
bool PlayerStamina::HaveEnoughStageStamina(int amount) { return Covers(StageStamina(), amount); }
bool PlayerStamina::HaveEnoughArenaStamina(int amount) { return Covers(ArenaStamina(), amount); }
const Stamina* PlayerStamina::StaminaData() const { return FindDefinition(&GameDatabase::Staminas, dataId); }

const Adv* PlayerAdv::AdvData() const { return FindDefinition(&GameDatabase::Advs, dataId); }

// Joins the player with the data id first, then that result with the position as decimal text.
// `Id()` builds a slot's own id here too, so finding a slot by its three parts depends on both
// using this same nesting.
std::string IPlayerFormation::GetId(const std::string& playerId, const std::string& dataId, int position) {
  return DerivedId::GetId(DerivedId::GetId(playerId, dataId), std::to_string(position));
}

PlayerFormation::List PlayerFormation::GetList(const std::string& playerId, const std::string& dataId) {
  return FindAll([&](const PlayerFormation& slot) { return slot.playerId == playerId && slot.dataId == dataId; });
}

bool PlayerFormation::ContainsDataWithItemId(const std::string& itemId) {
  const auto holdsItem = [&](const Store::Entry& entry) { return entry.second->itemId == itemId; };
  // The empty id is turned away first, as it would otherwise match a slot that holds nothing. The
  // search stops at the first slot found.
  return !itemId.empty() && std::any_of(DataMap().begin(), DataMap().end(), holdsItem);
}

const Formation* PlayerFormation::FormationData() const { return FindDefinition(&GameDatabase::Formations, dataId); }

// The return type is read before the class scope begins, so here `Achievement` is the type and not
// the method of the same name.
const Achievement* PlayerAchievement::Achievement() const {
  return FindDefinition(&GameDatabase::Achievements, dataId);
}

bool PlayerClearStage::IsUnlock(const std::string& playerId, const BaseStage* checkStage) {
  if (!GameDatabase() || !checkStage) return false;
  const std::string id = checkStage->Id();
  // Stages that the database itself lists are open without any clear record.
  if (HasStage(GameDatabase()->unlockStages, id)) return true;

  // Otherwise one cleared stage that lists this one is enough: if A lists B and the player has a
  // record for A, B is open. A stage that nothing lists stays locked.
  for (const auto& [stageId, stage] : GameDatabase()->Stages) {
    if (HasStage(stage->unlockStages, id) && TryGetData(playerId, stageId)) return true;
  }
  return false;
}

// The answer is 0 for a null stage and for one not cleared, so 0 alone does not prove that a
// record exists.
int PlayerClearStage::GetBestRating(const std::string& playerId, const BaseStage* checkStage) {
  const Ptr cleared = checkStage ? TryGetData(playerId, checkStage->Id()) : nullptr;
  return cleared ? cleared->bestRating : 0;
}

bool PlayerUnlockIcon::IsFree(const std::string& dataId) { return IsOpenToAll(&GameDatabase::PlayerIcons, dataId); }

bool PlayerUnlockFrame::IsFree(const std::string& dataId) { return IsOpenToAll(&GameDatabase::PlayerFrames, dataId); }

bool PlayerUnlockTitle::IsFree(const std::string& dataId) { return IsOpenToAll(&GameDatabase::PlayerTitles, dataId); }

bool ClanUnlockIcon::IsFree(const std::string& dataId) { return IsOpenToAll(&GameDatabase::ClanIcons, dataId); }

bool ClanUnlockFrame::IsFree(const std::string& dataId) { return IsOpenToAll(&GameDatabase::ClanFrames, dataId); }

bool ClanUnlockTitle::IsFree(const std::string& dataId) { return IsOpenToAll(&GameDatabase::ClanTitles, dataId); }

const BaseClanBossStage* ClanEvent::ClanBossStage() const {
  return FindDefinition(&GameDatabase::ClanBossStages, dataId);
}

const BaseRaidBossStage* RaidEvent::RaidBossStage() const {
  return FindDefinition(&GameDatabase::RaidBossStages, dataId);
}

const RandomStore* RandomStoreEvent::RandomStore() const { return FindDefinition(&GameDatabase::RandomStores, dataId); }

}  // namespace vornic
