/*
 * Declares the static entry points through which each kind of service answer reaches the client's
 * data. The handlers take their result by const reference and return nothing, so a caller that
 * must react to a failure has to look at the result itself. Records land in the stores of their
 * own classes, while the ids on offer are held in the public lists of this class, where other code
 * can read them directly.
 */
#pragma once

#include <string>
#include <vector>

#include "service/results.h"

namespace vornic {

/// Merges the service's answers into the player's stores. An answer with an error changes nothing.
class ResultAppliers {
 public:
  // The data ids that the service last reported as on offer.
  static std::vector<std::string> AvailableLootBoxes;
  static std::vector<std::string> AvailableFortuneWheels;
  static std::vector<std::string> AvailableIapPackages;
  static std::vector<std::string> AvailableInGamePackages;
  static std::vector<std::string> AvailableStages;

  // Stores currencies and items and removes deleted items, but leaves the player in the result
  // alone.
  static void OnGameServiceItemResult(const ItemResult& result);
  // Also merges the player, as do the handlers for a finished stage and a finished duel.
  static void OnGameServiceEarnAchievementResult(const EarnAchievementResult& result);
  static void OnGameServiceFinishStageResult(const FinishStageResult& result);
  static void OnGameServiceFinishDuelResult(const FinishDuelResult& result);
  static void OnGameServiceStartStageResult(const StartStageResult& result);
  // Drops the items held for the opponent before it stores the new team, so it removes records as
  // well as merging them.
  static void OnGameServiceStartDuelResult(const StartDuelResult& result);
  static void OnGameServiceStartRaidBossBattleResult(const StartRaidBossBattleResult& result);
  static void OnGameServiceStartClanBossBattleResult(const StartClanBossBattleResult& result);
  // Changes the name on the current player's existing record instead of putting the answer's
  // player in its place.
  static void OnGameServiceSetProfileNameResult(const PlayerResult& result);
  static void OnGameServiceCreateClanResult(const CreateClanResult& result);
  static void OnGameServicePlayAdvResult(const PlayAdvResult& result);
  static void OnGameServiceRefillStaminaResult(const RefillStaminaResult& result);
  static void OnGameServiceGetFormationCharactersAndEquipments(const FormationCharactersAndEquipmentsResult& result);

  // These merge: a record that the answer leaves out stays in its store.
  static void OnGameServiceAchievementListResult(const AchievementListResult& result);
  static void OnGameServiceAuthListResult(const AuthListResult& result);
  static void OnGameServiceCurrencyListResult(const CurrencyListResult& result);
  static void OnGameServiceFormationListResult(const FormationListResult& result);
  static void OnGameServiceItemListResult(const ItemListResult& result);
  static void OnGameServiceStaminaListResult(const StaminaListResult& result);
  static void OnGameServiceAdvListResult(const AdvListResult& result);
  static void OnGameServiceUnlockItemListResult(const UnlockItemListResult& result);
  static void OnGameServiceClearStageListResult(const ClearStageListResult& result);

  // These replace their list as a whole.
  static void OnGameServiceAvailableLootBoxListResult(const AvailableLootBoxListResult& result);
  static void OnGameServiceAvailableFortuneWheelListResult(const AvailableFortuneWheelListResult& result);
  static void OnGameServiceAvailableIapPackageListResult(const AvailableIapPackageListResult& result);
  static void OnGameServiceAvailableInGamePackageListResult(const AvailableInGamePackageListResult& result);
  static void OnGameServiceAvailableStageListResult(const AvailableStageListResult& result);
};

}  // namespace vornic
