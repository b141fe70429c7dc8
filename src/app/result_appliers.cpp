/*
 * Writes what the game service answers into the static record stores and into five lists of ids.
 * Handlers for records pass the parts of a result to Merge, which checks Success() once and then
 * lets the overloads of Store tell a single record from a list. Results of achievements, finished
 * stages and finished duels go through MergePlayerAndItems, and so through
 * OnGameServiceItemResult, before any records of their own. The lists of available ids go through
 * Replace instead. Setting a profile name and starting a duel take extra steps that depend on who
 * the current player is.
 */
#include "app/result_appliers.h"

#include "data/player/player.h"
#include "data/player/player_auth.h"
#include "data/player/player_currency.h"
#include "data/player/player_formation.h"
#include "data/player/player_item.h"
#include "data/player/player_progress.h"
#include "data/player/player_stamina.h"
#include "data/player/unlocks.h"

namespace vornic {

std::vector<std::string> ResultAppliers::AvailableLootBoxes;
std::vector<std::string> ResultAppliers::AvailableFortuneWheels;
std::vector<std::string> ResultAppliers::AvailableIapPackages;
std::vector<std::string> ResultAppliers::AvailableInGamePackages;
std::vector<std::string> ResultAppliers::AvailableStages;

namespace {

// The lists are static and would otherwise outlive a reset, so ids offered before it could still
// be read after it. The record stores are not touched here.
const OnReset forgetOffers([] {
  ResultAppliers::AvailableLootBoxes.clear();
  ResultAppliers::AvailableFortuneWheels.clear();
  ResultAppliers::AvailableIapPackages.clear();
  ResultAppliers::AvailableInGamePackages.clear();
  ResultAppliers::AvailableStages.clear();
});

// Overload resolution picks this form for one shared record and the next for a list, so Merge can
// mix both in one call. The record's own type decides which store receives it.
template <class Record>
void Store(const std::shared_ptr<Record>& record) {
  Record::SetData(record);
}

template <class Record>
void Store(const RecordList<Record>& records) {
  Record::SetDataRange(records);
}

/// Puts each record, or list of records, into the store of its kind.
template <class... Records>
void Merge(const GameServiceResult& result, const Records&... records) {
  // The fold runs from left to right, so records are stored in the order in which the caller lists
  // them. With a failed result no Store call is made at all.
  if (result.Success()) (Store(records), ...);
}

// A successful answer with an empty list empties `ids`, while a failed one keeps the ids of the
// last good answer.
void Replace(std::vector<std::string>& ids, const ListResult<std::string>& result) {
  if (result.Success()) ids = result.list;
}

void MergePlayerAndItems(const ItemResult& result) {
  // Stores only the player here, then hands the whole result on, so that currencies and items are
  // treated just as in a plain item result.
  Merge(result, result.player);
  ResultAppliers::OnGameServiceItemResult(result);
}

}  // namespace

// The result's player is not stored here: callers that want it stored go through
// MergePlayerAndItems.
void ResultAppliers::OnGameServiceItemResult(const ItemResult& result) {
  Merge(result, result.updateCurrencies, result.createItems, result.updateItems);
  // Removal comes after the merge, so an id that is both updated and deleted in one answer ends up
  // deleted. It needs its own check for success because it does not pass through Merge.
  if (result.Success()) PlayerItem::RemoveDataRange(result.deleteItemIds);
}

void ResultAppliers::OnGameServiceEarnAchievementResult(const EarnAchievementResult& result) {
  MergePlayerAndItems(result);
}

void ResultAppliers::OnGameServiceFinishStageResult(const FinishStageResult& result) {
  MergePlayerAndItems(result);
  // The cleared stage is the one part that an item result does not cover, so it is merged
  // separately.
  Merge(result, result.clearStage);
}

void ResultAppliers::OnGameServiceFinishDuelResult(const FinishDuelResult& result) { MergePlayerAndItems(result); }

void ResultAppliers::OnGameServiceSetProfileNameResult(const PlayerResult& result) {
  const auto current = Player::CurrentPlayer();
  // Copies just the name into the current player's record and ignores the rest of the answer's
  // player. Without a current player, or without a player in the answer, nothing changes.
  if (result.Success() && current && result.player) current->SetProfileName(result.player->ProfileName());
}

void ResultAppliers::OnGameServiceStartStageResult(const StartStageResult& result) { Merge(result, result.stamina); }

void ResultAppliers::OnGameServiceStartDuelResult(const StartDuelResult& result) {
  // Another player's team of an earlier duel goes first: what it wore then may have come off since.
  for (const PlayerItem::Ptr& character : result.Success() ? result.opponentCharacters : PlayerItem::List()) {
    // The current player's own id is skipped, or a duel that lists it would empty that player's
    // bag. An empty id names no owner and is skipped too. This loop must finish before the Merge
    // below, since a later removal would take out the opponents just stored. An owner who appears
    // on several characters is merely removed again.
    if (character && !character->playerId.empty() && character->playerId != Player::CurrentPlayerId())
      PlayerItem::RemoveDataRange(character->playerId);
  }
  Merge(result, result.stamina, result.opponentCharacters, result.opponentEquipments);
}

void ResultAppliers::OnGameServiceStartRaidBossBattleResult(const StartRaidBossBattleResult& result) {
  Merge(result, result.stamina);
}

void ResultAppliers::OnGameServiceStartClanBossBattleResult(const StartClanBossBattleResult& result) {
  Merge(result, result.stamina);
}

void ResultAppliers::OnGameServiceCreateClanResult(const CreateClanResult& result) {
  Merge(result, result.updateCurrencies);
}

void ResultAppliers::OnGameServicePlayAdvResult(const PlayAdvResult& result) {
  Merge(result, result.adv, result.currency);
}

void ResultAppliers::OnGameServiceRefillStaminaResult(const RefillStaminaResult& result) {
  Merge(result, result.stamina, result.currency);
}

void ResultAppliers::OnGameServiceGetFormationCharactersAndEquipments(
    const FormationCharactersAndEquipmentsResult& result) {
  // Only adds or updates: unlike the start of a duel, it removes no earlier items of the same
  // owner first.
  Merge(result, result.characters, result.equipments);
}

void ResultAppliers::OnGameServiceAchievementListResult(const AchievementListResult& result) {
  Merge(result, result.list);
}

void ResultAppliers::OnGameServiceAuthListResult(const AuthListResult& result) { Merge(result, result.list); }

void ResultAppliers::OnGameServiceCurrencyListResult(const CurrencyListResult& result) { Merge(result, result.list); }

void ResultAppliers::OnGameServiceFormationListResult(const FormationListResult& result) { Merge(result, result.list); }

void ResultAppliers::OnGameServiceItemListResult(const ItemListResult& result) { Merge(result, result.list); }

void ResultAppliers::OnGameServiceStaminaListResult(const StaminaListResult& result) { Merge(result, result.list); }

void ResultAppliers::OnGameServiceAdvListResult(const AdvListResult& result) { Merge(result, result.list); }

void ResultAppliers::OnGameServiceUnlockItemListResult(const UnlockItemListResult& result) {
  Merge(result, result.list);
}

void ResultAppliers::OnGameServiceClearStageListResult(const ClearStageListResult& result) {
  Merge(result, result.list);
}

void ResultAppliers::OnGameServiceAvailableLootBoxListResult(const AvailableLootBoxListResult& result) {
  Replace(AvailableLootBoxes, result);
}

void ResultAppliers::OnGameServiceAvailableFortuneWheelListResult(const AvailableFortuneWheelListResult& result) {
  Replace(AvailableFortuneWheels, result);
}

void ResultAppliers::OnGameServiceAvailableIapPackageListResult(const AvailableIapPackageListResult& result) {
  Replace(AvailableIapPackages, result);
}

void ResultAppliers::OnGameServiceAvailableInGamePackageListResult(const AvailableInGamePackageListResult& result) {
  Replace(AvailableInGamePackages, result);
}

void ResultAppliers::OnGameServiceAvailableStageListResult(const AvailableStageListResult& result) {
  Replace(AvailableStages, result);
}

}  // namespace vornic
