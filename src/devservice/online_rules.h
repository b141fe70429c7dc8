#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/clan.h"
#include "data/player/events.h"
#include "data/player/social.h"
#include "localserver/local_rules.h"
#include "localserver/sqlite/sqlite_storage.h"

namespace vornic {

class GenericUnlockable;

/// The longest texts, in characters, that the service keeps of what players send it. Names that others see and chat
/// lines have bounds of their own, and every id must name a stored record or an entry of the game data.
inline constexpr int kMostUsernameCharacters = 64;
inline constexpr int kMostPasswordCharacters = 128;
inline constexpr int kMostDeviceIdCharacters = 128;
/// The longest name that a search finds; only names kept from before names had their bound are longer.
inline constexpr size_t kMostIndexedNameCharacters = 64;

/// The most entries of each list that the service answers. Every text in an entry is bounded, so an entry holds a few
/// kilobytes at most, and no answer comes near the 16 MiB that a client takes.
inline constexpr int kMostListed = 100;
inline constexpr int kMostFound = 50;
inline constexpr int kMostArenaRivals = 10;
inline constexpr int kMostChatLines = 200;

/// The rules of a player alone, and on top of them those that need other players or a trusted clock. Days and weeks
/// are those of UTC. A list that screens ask for again after an error is empty, not refused, for a player without a
/// clan. A list of requests to one player or clan keeps the newest `kMostListed`, and none of friends or members grows
/// past it.
class OnlineRules : public LocalRules {
 public:
  enum class NameKind : uint8_t { Player, Clan };

  /// Adds the service's own tables to the file.
  OnlineRules(SqliteStorage& source, const RuleOptions& ruleOptions);
  /// What the service keeps beside the game's tables and indexes, for opening its file.
  static SqliteServerSchema Schema();

  /// Runs `rule(player)` like `Run` for whoever holds the token, with that player's records in the stores.
  template <class Rule>
  auto RunForToken(const std::string& loginToken, const Rule& rule) {
    return Run([&] {
      std::optional<DbPlayer> player = EnterPlayer(loginToken);
      return player ? rule(*player) : Refuse<decltype(rule(*player))>(GameServiceErrorCode::INVALID_LOGIN_TOKEN);
    });
  }

  /// Sets the main character, which is never stored, from the first filled slot of the selected stage formation.
  void FillMainCharacter(Player& player) const;

  // Accounts.
  static ServiceTimeResult GetServiceTime();
  PlayerResult Register(const std::string& username, const std::string& password);
  PlayerResult GuestLogin(const std::string& deviceId);
  PlayerResult SetProfileName(DbPlayer& player, const std::string& profileName);
  /// The digest kept for the login, if there is one. It reads in a transaction of its own.
  std::optional<std::string> StoredDigest(const std::string& type, const std::string& username);
  PasswordCost DigestCost() const { return passwordCost; }

  // What the player wears and fields must be in the game data, since others are shown it.
  GameServiceResult SetPlayerIcon(DbPlayer& player, const std::string& iconDataId);
  GameServiceResult SetPlayerFrame(DbPlayer& player, const std::string& frameDataId);
  GameServiceResult SetPlayerTitle(DbPlayer& player, const std::string& titleDataId);
  FormationListResult SetFormation(const DbPlayer& player, const std::string& characterId,
                                   const std::string& formationName, int position);

  // Other players.
  PlayerListResult GetHelperList(const DbPlayer& player);
  PlayerListResult GetFriendList(const DbPlayer& player);
  PlayerListResult GetFriendRequestList(const DbPlayer& player);
  PlayerListResult GetPendingRequestList(const DbPlayer& player);
  PlayerListResult FindUser(const DbPlayer& player, const std::string& displayName);
  GameServiceResult FriendRequest(const DbPlayer& player, const std::string& targetPlayerId);
  GameServiceResult FriendAccept(const DbPlayer& player, const std::string& targetPlayerId);
  GameServiceResult FriendDecline(const DbPlayer& player, const std::string& targetPlayerId);
  GameServiceResult FriendDelete(const DbPlayer& player, const std::string& targetPlayerId);
  GameServiceResult FriendRequestDelete(const DbPlayer& player, const std::string& targetPlayerId);
  FormationCharactersAndEquipmentsResult GetFormationCharactersAndEquipments(const std::string& playerId,
                                                                             const std::string& formationDataId) const;
  FormationCharactersAndEquipmentsResult GetArenaFormationCharactersAndEquipments(const std::string& playerId) const;

  // The arena. Other players are fought with the team and the gear that they keep for it.
  PlayerListResult GetArenaOpponentList(const DbPlayer& player);
  StartDuelResult StartDuel(const DbPlayer& player, const std::string& targetPlayerId);

  // Chat.
  ChatMessageListResult GetChatMessages(const DbPlayer& player, int64_t lastTime);
  ChatMessageListResult GetClanChatMessages(const DbPlayer& player, int64_t lastTime);
  GameServiceResult EnterChatMessage(const DbPlayer& player, const std::string& message);
  GameServiceResult EnterClanChatMessage(const DbPlayer& player, const std::string& message);

  // Clans. Managers answer requests, decorate and expel members; the rest is for the leader alone.
  CreateClanResult CreateClan(DbPlayer& player, const std::string& clanName);
  ClanListResult FindClan(const DbPlayer& player, const std::string& clanName);
  ClanResult GetClan(const DbPlayer& player);
  PlayerListResult GetClanMemberList(const DbPlayer& player);
  PlayerListResult GetClanJoinRequestList(const DbPlayer& player);
  ClanListResult GetClanJoinPendingRequestList(const DbPlayer& player);
  GameServiceResult ClanJoinRequest(const DbPlayer& player, const std::string& clanId);
  GameServiceResult ClanJoinRequestDelete(const DbPlayer& player, const std::string& clanId);
  GameServiceResult ClanJoinAccept(const DbPlayer& player, const std::string& targetPlayerId);
  GameServiceResult ClanJoinDecline(const DbPlayer& player, const std::string& targetPlayerId);
  GameServiceResult ClanMemberDelete(const DbPlayer& player, const std::string& targetPlayerId);
  GameServiceResult ClanSetRole(const DbPlayer& player, const std::string& targetPlayerId, uint8_t clanRole);
  GameServiceResult ClanOwnerTransfer(DbPlayer& player, const std::string& targetPlayerId);
  GameServiceResult ClanExit(DbPlayer& player);
  GameServiceResult ClanTerminate(const DbPlayer& player);
  ClanCheckinStatusResult GetClanCheckinStatus(const DbPlayer& player);
  ClanCheckinResult ClanCheckin(const DbPlayer& player);
  ClanDonationStatusResult GetClanDonationStatus(const DbPlayer& player);
  ClanDonationResult ClanDonation(const DbPlayer& player, const std::string& clanDonationDataId);
  GameServiceResult SetClanIcon(const DbPlayer& player, const std::string& iconDataId);
  GameServiceResult SetClanFrame(const DbPlayer& player, const std::string& frameDataId);
  GameServiceResult SetClanTitle(const DbPlayer& player, const std::string& titleDataId);

  // Bosses. Everybody shares a raid; each clan has its own event. One that ends pays by mail, and the next begins.
  RaidEventListResult GetRaidEventList(const DbPlayer& player);
  ClanEventListResult GetClanEventList(const DbPlayer& player);
  StartRaidBossBattleResult StartRaidBossBattle(const DbPlayer& player, const std::string& eventId);
  StartClanBossBattleResult StartClanBossBattle(const DbPlayer& player, const std::string& eventId);
  FinishRaidBossBattleResult FinishRaidBossBattle(const DbPlayer& player, const std::string& session,
                                                  EBattleResult battleResult, int totalDamage, int deadCharacters);
  FinishClanBossBattleResult FinishClanBossBattle(const DbPlayer& player, const std::string& session,
                                                  EBattleResult battleResult, int totalDamage, int deadCharacters);

  // Mail.
  /// Takes the texts and the attachments from `mail`, and its time unless that is 0. Answers the new mail's id.
  std::string SendMail(const std::string& playerId, const IMail& mail);
  MailListResult GetMailList(const DbPlayer& player);
  MailsCountResult GetMailsCount(const DbPlayer& player);
  ReadMailResult ReadMail(const DbPlayer& player, const std::string& id);
  ItemResult ClaimMailRewards(const DbPlayer& player, const std::string& id);
  GameServiceResult DeleteMail(const DbPlayer& player, const std::string& id);

  // Purchases. Only a store can vouch for its proof of purchase, and none is asked here, so nothing is bought.
  ItemResult OpenIapPackage_iOS(const DbPlayer& player, const std::string& iapPackageDataId,
                                const std::string& receipt) const;
  ItemResult OpenIapPackage_Android(const DbPlayer& player, const std::string& iapPackageDataId,
                                    const std::string& data, const std::string& signature) const;

  // Daily rewards, the random store and advertisements.
  AllDailyRewardListResult GetAllDailyRewardList(const DbPlayer& player);
  DailyRewardListResult GetDailyRewardList(const DbPlayer& player, const std::string& id);
  GameServiceResult ClaimDailyReward(const DbPlayer& player, const std::string& id);
  RandomStoreResult GetRandomStore(const DbPlayer& player, const std::string& id);
  RefreshRandomStoreResult RefreshRandomStore(const DbPlayer& player, const std::string& id);
  PurchaseRandomStoreItemResult PurchaseRandomStoreItem(const DbPlayer& player, const std::string& id, int index);
  AdvListResult GetAdvList(const DbPlayer& player);
  PlayAdvResult PlayGemAdv(const DbPlayer& player, int type, int isClickAd, const std::string& cpm);

 private:
  /// Days since 1970.
  static int64_t Today();
  /// What a name is found by: it holds the searched text as shown, in any letter case.
  static std::string SearchKey(std::string_view text);
  static IMail Parcel(std::string title, std::string content, const std::vector<CurrencyAmount>& currencies,
                      const std::vector<ItemAmount>& items);

  std::optional<DbPlayer> EnterPlayer(const std::string& loginToken);
  bool IsGuest(const std::string& deviceId) const;
  void Welcome(const PlayerResult& newcomer);
  /// What others may see of a player.
  Player::Ptr PublicRecord(const DbPlayer& player) const;
  /// The players whose ids the query selects, in which "@id" stands for `id` and "@most" for `kMostListed`.
  PlayerListResult SelectPlayers(const std::string& query, const std::string& id);
  /// Makes the player's or clan's name found by what it holds, in place of an earlier one.
  void IndexName(NameKind kind, const std::string& ownerId, const std::string& name);
  /// The ids of those whose names hold the searched text, at most `kMostFound`, less those for whom the condition
  /// `skip` holds, in which "ownerId" is the one found and "@id" stands for `id`.
  std::vector<std::string> FindNames(NameKind kind, const std::string& searched, const char* skip = "0",
                                     const std::string& id = "");
  /// Keeps the newest `kMostListed` rows of the request table that have the value in the column.
  void KeepNewestRequests(const char* table, const char* column, const std::string& value);
  int CountRows(const char* query, const std::string& id);
  PlayerItem::List TeamOf(const std::string& playerId, const std::string& formationId) const;
  bool DeleteFriendRequest(const std::string& askerId, const std::string& askedId);
  bool AreFriends(const std::string& playerId, const std::string& otherId);

  /// The channel is a clan's id, or empty for the world.
  ChatMessageListResult ReadChannel(const std::string& channel, int64_t lastTime);
  GameServiceResult Post(const DbPlayer& player, const std::string& channel, const std::string& message);

  /// Notes something that may be done only so often a day.
  void NoteDeed(const std::string& playerId, const std::string& deed);
  int CountDeeds(const std::string& playerId, const std::string& deed, int64_t day = Today());
  /// The error key when the player cannot pay in that currency; else null.
  const char* ShortfallOf(const std::string& playerId, const std::string& currencyId, int price);
  /// Skips unknown currencies, and lists each new balance once.
  void GrantCurrencies(const std::string& playerId, const std::vector<CurrencyAmount>& amounts,
                       PlayerCurrency::List& balances);

  /// Null when there is none.
  Clan::Ptr LoadClan(const std::string& clanId);
  /// Whether a clan's name shows as this fit one.
  bool IsClanNameTaken(const std::string& name);
  Clan::Ptr AddClanExp(const std::string& clanId, int exp);
  void StoreClan(const Clan& clan);
  void SetMembership(DbPlayer& player, const std::string& clanId, uint8_t role);
  bool DeleteJoinRequest(const std::string& clanId, const std::string& playerId);
  /// Gives another member of the player's clan a role, or with none expels that member.
  GameServiceResult ChangeMember(const DbPlayer& player, uint8_t neededRole, const std::string& targetPlayerId,
                                 std::optional<uint8_t> newRole);
  template <class Unlock>
  GameServiceResult Decorate(const DbPlayer& player, std::string IClan::*choice, const GenericUnlockable* decoration,
                             const Collection<Unlock>& unlocks);

  struct StoredEvent;
  std::optional<StoredEvent> LoadEvent(const std::string& eventId);
  template <class Result, class Stages>
  Result ListEvents(const DbPlayer& player, EBattleType type, const Stages& stages);
  template <class Result>
  Result StartBossBattle(const DbPlayer& player, EBattleType type, const std::string& eventId);
  template <class Result, class Event>
  Result FinishBossBattle(const DbPlayer& player, EBattleType type, const std::string& session, bool won, int damage,
                          std::shared_ptr<Event> Result::*eventAfter);
  void CloseEndedEvents();
  void MailBossRewards(const StoredEvent& event);

  /// Null when there is none.
  Mail::Ptr LoadMail(const std::string& playerId, const std::string& id);

  /// Without a store when none has been drawn.
  RandomStoreResult LoadOffer(const std::string& playerId, const std::string& storeId);
  RandomStoreResult DrawOffer(const std::string& playerId, const RandomStore& store);
  void StoreOffer(const std::string& playerId, const RandomStoreResult& offer);

  /// The names that a query of ids and names selects.
  OlderNames ListOlderNames(const std::string& query);

  SqliteStorage& sql;
  PasswordCost passwordCost;
  OlderNames olderClanNames;
};

}  // namespace vornic
