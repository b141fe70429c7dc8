#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "data/formation.h"
#include "localserver/ledger.h"
#include "localserver/rule_options.h"
#include "localserver/shown_name.h"
#include "service/game_service_error_code.h"

namespace vornic {

class BaseMission;
class BasePackage;
class BaseStage;

/// Who asks for an operation.
struct Credentials {
  std::string playerId;
  std::string loginToken;
};

/// The rules of the game for one player alone, over any storage. Each has the name and the arguments of its operation
/// of the game service, with the asking player in front where there is one, and tests everything before it writes.
/// Call them inside `Run` or `RunAs`; the static ones need neither.
class LocalRules : public Ledger {
 public:
  static constexpr int64_t kSecondsPerDay = 86400;

  LocalRules(Storage& source, const RuleOptions& ruleOptions)
      : Ledger(source, ruleOptions.logsMaterialShortfall), options(ruleOptions) {}

  /// Runs `rule()` as one transaction and gives its answer. A refusal is committed too, for the rows that looking up
  /// has made. An exception undoes all writes, is logged, and is answered as an unknown error, as a full disk, or as a
  /// save that is gone.
  template <class Rule>
  auto Run(const Rule& rule) {
    using Result = decltype(rule());
    try {
      Transaction transaction(storage);
      Result result = rule();
      transaction.Commit();
      return result;
    } catch (const std::exception& failure) {
      return Refuse<Result>(ErrorOf(failure));
    }
  }

  /// The same for `rule(player)`, once the login token has proved to be that player's.
  template <class Rule>
  auto RunAs(const Credentials& caller, const Rule& rule) {
    return Run([&] {
      std::optional<DbPlayer> player = GetPlayerByLoginToken(caller.playerId, caller.loginToken);
      return player ? rule(*player) : Refuse<decltype(rule(*player))>(GameServiceErrorCode::INVALID_LOGIN_TOKEN);
    });
  }

  std::optional<DbPlayer> GetPlayerByLoginToken(const std::string& playerId, const std::string& loginToken) const;
  /// Has the next rules take the digest from here where it was prepared for them.
  void UsePreparedDigest(PreparedDigest prepared) { preparedDigest = std::move(prepared); }

  // Accounts.
  static ServerResult GetServerSetting();
  PlayerResult Register(const std::string& username, const std::string& password);
  PlayerResult Login(const std::string& username, const std::string& password);
  PlayerResult RegisterOrLogin(const std::string& username, const std::string& password);
  PlayerResult GuestLogin(const std::string& deviceId);
  PlayerResult ValidateLoginToken(DbPlayer& player, bool refreshToken);
  PlayerResult SetProfileName(DbPlayer& player, const std::string& profileName);

  // The player's records.
  AchievementListResult GetAchievementList(const DbPlayer& player) const;
  AuthListResult GetAuthList(const DbPlayer& player) const;
  ItemListResult GetItemList(const DbPlayer& player) const;
  CurrencyListResult GetCurrencyList(const DbPlayer& player);
  StaminaListResult GetStaminaList(const DbPlayer& player);
  FormationListResult GetFormationList(const DbPlayer& player) const;
  UnlockItemListResult GetUnlockItemList(const DbPlayer& player) const;
  ClearStageListResult GetClearStageList(const DbPlayer& player) const;

  // Icons, frames and titles.
  UnlockIconListResult GetUnlockIconList(const DbPlayer& player) const;
  UnlockFrameListResult GetUnlockFrameList(const DbPlayer& player) const;
  UnlockTitleListResult GetUnlockTitleList(const DbPlayer& player) const;
  ClanUnlockIconListResult GetClanUnlockIconList(const DbPlayer& player) const;
  ClanUnlockFrameListResult GetClanUnlockFrameList(const DbPlayer& player) const;
  ClanUnlockTitleListResult GetClanUnlockTitleList(const DbPlayer& player) const;
  GameServiceResult SetPlayerIcon(DbPlayer& player, const std::string& iconDataId);
  GameServiceResult SetPlayerFrame(DbPlayer& player, const std::string& frameDataId);
  GameServiceResult SetPlayerTitle(DbPlayer& player, const std::string& titleDataId);

  // Formations.
  PlayerResult SelectFormation(DbPlayer& player, const std::string& formationName, EFormationType formationType);
  FormationListResult SetFormation(const DbPlayer& player, const std::string& characterId,
                                   const std::string& formationName, int position);

  // Stages and the arena.
  AvailableStageListResult GetAvailableStageList(const DbPlayer& player) const;
  StartStageResult StartStage(const DbPlayer& player, const std::string& stageDataId,
                              const std::string& helperPlayerId);
  FinishStageResult FinishStage(DbPlayer& player, const std::string& session, EBattleResult battleResult,
                                int totalDamage, int deadCharacters);
  CurrencyResult ReviveCharacters(const DbPlayer& player);
  PlayerListResult GetHelperList(const DbPlayer& player) const { return GetArenaOpponentList(player); }
  PlayerListResult GetArenaOpponentList(const DbPlayer& player) const;
  StartDuelResult StartDuel(const DbPlayer& player, const std::string& targetPlayerId);
  FinishDuelResult FinishDuel(DbPlayer& player, const std::string& session, EBattleResult battleResult, int totalDamage,
                              int deadCharacters);

  // The steps that battles of every kind share.
  /// Whether it is open now, by the device's local time.
  bool IsStageAvailable(const DbPlayer& player, const BaseMission& mission) const;
  static const Stamina& StaminaOf(const BaseMission& mission);
  /// Begins a battle in place of the player's running one of that kind, and answers its session.
  std::string OpenBattle(const std::string& playerId, EBattleType type, const std::string& dataId);
  /// Nothing when the session is unknown, settled or of another kind.
  std::optional<DbPlayerBattle> FindRunningBattle(const std::string& playerId, EBattleType type,
                                                  const std::string& session) const;
  /// Stores the outcome and answers the rating. Without an outcome the battle stays open.
  int SettleBattle(DbPlayerBattle& battle, EBattleResult battleResult, int deadCharacters);
  /// Spends the stamina of a duel against that team and begins it.
  StartDuelResult OpenDuel(const DbPlayer& player, const std::string& opponentId, PlayerItem::List characters,
                           PlayerItem::List equipments);

  // Items. Whether one is free to be sold or fed is asked of the player-state stores, not of the storage.
  ItemResult LevelUpItem(const DbPlayer& player, const std::string& itemId, const AmountMap& materials);
  ItemResult EvolveItem(const DbPlayer& player, const std::string& itemId, const AmountMap& materials);
  ItemResult SellItems(const DbPlayer& player, const AmountMap& items);
  ItemResult EquipItem(const DbPlayer& player, const std::string& characterId, const std::string& equipmentId,
                       const std::string& equipPosition);
  ItemResult UnEquipItem(const DbPlayer& player, const std::string& equipmentId);
  ItemResult CraftItem(const DbPlayer& player, const std::string& itemCraftId, const AmountMap& materials);

  // Shops and rewards.
  AvailableLootBoxListResult GetAvailableLootBoxList(const DbPlayer& player) const;
  AvailableFortuneWheelListResult GetAvailableFortuneWheelList(const DbPlayer& player) const;
  AvailableIapPackageListResult GetAvailableIapPackageList() const;
  AvailableInGamePackageListResult GetAvailableInGamePackageList() const;
  ItemResult OpenLootBox(const DbPlayer& player, const std::string& lootBoxDataId, int packIndex);
  SpinFortuneWheelResult SpinFortuneWheel(const DbPlayer& player, const std::string& fortuneWheelDataId);
  // There is no store to ask, so the proofs of purchase are not examined.
  ItemResult OpenIapPackage_iOS(const DbPlayer& player, const std::string& iapPackageDataId,
                                const std::string& receipt);
  ItemResult OpenIapPackage_Android(const DbPlayer& player, const std::string& iapPackageDataId,
                                    const std::string& data, const std::string& signature);
  ItemResult OpenInGamePackage(const DbPlayer& player, const std::string& inGamePackageDataId);
  HardCurrencyConversionResult ConvertHardCurrency(const DbPlayer& player, int requireHardCurrency);
  RefillStaminaResult RefillStamina(const DbPlayer& player, const std::string& staminaDataId);
  RefillStaminaInfoResult GetRefillStaminaInfo(const DbPlayer& player, const std::string& staminaDataId);
  EarnAchievementResult EarnAchievementReward(DbPlayer& player, const std::string& achievementId);

  // A player alone has no friends and no advertisements, and the screens take that better than a refusal.
  static PlayAdvResult PlayGemAdv() { return {}; }
  static AdvListResult GetAdvList() { return {}; }
  static PlayerListResult GetFriendList() { return {}; }
  static PlayerListResult GetFriendRequestList() { return {}; }
  static PlayerListResult GetPendingRequestList() { return {}; }
  static PlayerListResult FindUser() { return {}; }
  static GameServiceResult FriendRequest() { return {}; }
  static GameServiceResult FriendAccept() { return {}; }
  static GameServiceResult FriendDecline() { return {}; }
  static GameServiceResult FriendDelete() { return {}; }
  static GameServiceResult FriendRequestDelete() { return {}; }

 private:
  /// Logs the failure and gives the key to answer it with.
  const char* ErrorOf(const std::exception& failure) const;

  bool IsPlayerWithUsernameFound(const std::string& type, const std::string& username) const;
  std::optional<DbPlayer> TryGetPlayer(const std::string& type, const std::string& username,
                                       const std::string& password) const;
  PlayerResult LoginWith(const std::string& type, const std::string& username, const std::string& password);
  /// Whether another player's name shows as this fit one.
  bool IsProfileNameTaken(const std::string& name);
  void UpdatePlayerLoginToken(DbPlayer& player);
  DbPlayer InsertNewPlayer(const std::string& type, const std::string& username, const std::string& password);
  void SetNewPlayerData(DbPlayer& player);

  GameServiceResult SetDecoration(DbPlayer& player, std::string& choice, const std::string& dataId, bool allowed);
  void HelperSetFormation(const std::string& playerId, const std::string& characterId, const std::string& formationName,
                          int position);

  /// The level that decides what is open to the player.
  static int ShownLevel(const DbPlayer& player);
  void ShareCharacterExp(FinishStageResult& result, const DbPlayer& player, int exp);
  void HelperClearStage(FinishStageResult& result, DbPlayer& player, const BaseStage& stage, int rating);
  void PayFirstClear(FinishStageResult& result, DbPlayer& player, const BaseStage& stage);

  /// `Shortfall` for a shop, which makes sure of both balances first.
  const char* ShopShortfall(const std::string& playerId, RequirementType requirement, int price);
  ItemResult OpenIAPPackage(const DbPlayer& player, const std::string& iapPackageDataId);
  ItemResult GrantPackage(const std::string& playerId, const BasePackage& package);

  RuleOptions options;
  PreparedDigest preparedDigest;

 protected:
  /// Listed at the first naming, unless a rule set that knows a cheaper way has listed them at the start.
  std::optional<OlderNames> olderProfileNames;
};

}  // namespace vornic
