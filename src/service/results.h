#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vornic {

template <class T>
class Schema;

class ChatMessage;
class ClaimableDailyReward;
class Clan;
class ClanEvent;
class ClanUnlockFrame;
class ClanUnlockIcon;
class ClanUnlockTitle;
class Mail;
class Player;
class PlayerAchievement;
class PlayerAdv;
class PlayerAuth;
class PlayerClearStage;
class PlayerCurrency;
class PlayerFormation;
class PlayerItem;
class PlayerStamina;
class PlayerUnlockFrame;
class PlayerUnlockIcon;
class PlayerUnlockItem;
class PlayerUnlockTitle;
class RaidEvent;
class RandomStoreEvent;
class Server;

template <class Record>
using RecordList = std::vector<std::shared_ptr<Record>>;

/// The base of every answer of the game service. Nested records are unset until a back end fills them in.
struct GameServiceResult {
  /// An error key; empty on success.
  std::string error;

  static void Describe(Schema<GameServiceResult>& schema);
  bool Success() const { return error.empty(); }
};

/// A fresh answer that carries nothing but the error key.
template <class Result>
Result Refuse(std::string_view error) {
  Result result;
  result.error = error;
  return result;
}

/// An answer that is one list.
template <class Element>
struct ListResult : GameServiceResult {
  std::vector<Element> list;

  static void Describe(Schema<ListResult>& schema);
};

template <class Record>
using RecordListResult = ListResult<std::shared_ptr<Record>>;

// One list answer for each kind of record or id that an operation lists.
struct AchievementListResult : RecordListResult<PlayerAchievement> {};
struct AuthListResult : RecordListResult<PlayerAuth> {};
struct ItemListResult : RecordListResult<PlayerItem> {};
struct CurrencyListResult : RecordListResult<PlayerCurrency> {};
struct StaminaListResult : RecordListResult<PlayerStamina> {};
struct AdvListResult : RecordListResult<PlayerAdv> {};
struct FormationListResult : RecordListResult<PlayerFormation> {};
struct UnlockItemListResult : RecordListResult<PlayerUnlockItem> {};
struct ClearStageListResult : RecordListResult<PlayerClearStage> {};
struct AvailableLootBoxListResult : ListResult<std::string> {};
struct AvailableFortuneWheelListResult : ListResult<std::string> {};
struct AvailableIapPackageListResult : ListResult<std::string> {};
struct AvailableInGamePackageListResult : ListResult<std::string> {};
struct AvailableStageListResult : ListResult<std::string> {};
struct PlayerListResult : RecordListResult<Player> {};
struct RaidEventListResult : RecordListResult<RaidEvent> {};
struct ClanEventListResult : RecordListResult<ClanEvent> {};
struct MailListResult : RecordListResult<Mail> {};
struct ClanListResult : RecordListResult<Clan> {};
struct ChatMessageListResult : RecordListResult<ChatMessage> {};
struct UnlockIconListResult : RecordListResult<PlayerUnlockIcon> {};
struct UnlockFrameListResult : RecordListResult<PlayerUnlockFrame> {};
struct UnlockTitleListResult : RecordListResult<PlayerUnlockTitle> {};
struct ClanUnlockIconListResult : RecordListResult<ClanUnlockIcon> {};
struct ClanUnlockFrameListResult : RecordListResult<ClanUnlockFrame> {};
struct ClanUnlockTitleListResult : RecordListResult<ClanUnlockTitle> {};

/// The player after the operation; after a login, with the new login token.
struct PlayerResult : GameServiceResult {
  std::shared_ptr<Player> player;

  static void Describe(Schema<PlayerResult>& schema);
};

/// What an operation changed in the player's items and currencies.
struct ItemResult : PlayerResult {
  RecordList<PlayerCurrency> updateCurrencies;
  /// Unsaved summaries of what was granted, for display only.
  RecordList<PlayerItem> rewardItems;
  RecordList<PlayerItem> createItems;
  RecordList<PlayerItem> updateItems;
  std::vector<std::string> deleteItemIds;

  static void Describe(Schema<ItemResult>& schema);
};

/// The rating and the rewards of a stage battle.
struct FinishStageResult : ItemResult {
  int rating = 0;
  int rewardPlayerExp = 0;
  /// What each character received.
  int rewardCharacterExp = 0;
  int rewardSoftCurrency = 0;
  bool isFirstClear = false;
  int firstClearRewardSoftCurrency = 0;
  int firstClearRewardHardCurrency = 0;
  int firstClearRewardPlayerExp = 0;
  RecordList<PlayerItem> firstClearRewardItems;
  std::shared_ptr<PlayerClearStage> clearStage;

  static void Describe(Schema<FinishStageResult>& schema);
};

/// The rating, the change of score and the rewards of a duel.
struct FinishDuelResult : ItemResult {
  int rating = 0;
  int updateScore = 0;
  int rewardSoftCurrency = 0;
  int rewardHardCurrency = 0;

  static void Describe(Schema<FinishDuelResult>& schema);
};

/// What an achievement paid.
struct EarnAchievementResult : ItemResult {
  int rewardPlayerExp = 0;
  int rewardSoftCurrency = 0;
  int rewardHardCurrency = 0;

  static void Describe(Schema<EarnAchievementResult>& schema);
};

/// A purchase, and the random store after it.
struct PurchaseRandomStoreItemResult : ItemResult {
  std::shared_ptr<RandomStoreEvent> store;

  static void Describe(Schema<PurchaseRandomStoreItemResult>& schema);
};

/// A prize, and its position on the wheel.
struct SpinFortuneWheelResult : ItemResult {
  int rewardIndex = 0;

  static void Describe(Schema<SpinFortuneWheelResult>& schema);
};

/// The server setting.
struct ServerResult : GameServiceResult {
  std::shared_ptr<Server> server;

  static void Describe(Schema<ServerResult>& schema);
};

/// The service's clock in Unix seconds.
struct ServiceTimeResult : GameServiceResult {
  int64_t serviceTime = 0;

  static void Describe(Schema<ServiceTimeResult>& schema);
};

/// A stage battle's session, and the stamina left after its cost.
struct StartStageResult : GameServiceResult {
  std::shared_ptr<PlayerStamina> stamina;
  std::string session;

  static void Describe(Schema<StartStageResult>& schema);
};

/// The currencies after a payment.
struct CurrencyResult : GameServiceResult {
  RecordList<PlayerCurrency> updateCurrencies;

  static void Describe(Schema<CurrencyResult>& schema);
};

/// A duel's session and the opponent's team.
struct StartDuelResult : GameServiceResult {
  std::shared_ptr<PlayerStamina> stamina;
  std::string session;
  RecordList<PlayerItem> opponentCharacters;
  RecordList<PlayerItem> opponentEquipments;

  static void Describe(Schema<StartDuelResult>& schema);
};

/// A raid battle's session and the hit points that the boss has left.
struct StartRaidBossBattleResult : GameServiceResult {
  std::shared_ptr<PlayerStamina> stamina;
  std::string session;
  int remainingHp = 0;

  static void Describe(Schema<StartRaidBossBattleResult>& schema);
};

/// The damage that counted, and the raid event after it.
struct FinishRaidBossBattleResult : GameServiceResult {
  int totalDamage = 0;
  std::shared_ptr<RaidEvent> raidEvent;

  static void Describe(Schema<FinishRaidBossBattleResult>& schema);
};

/// A clan-boss battle's session and the hit points that the boss has left.
struct StartClanBossBattleResult : GameServiceResult {
  std::shared_ptr<PlayerStamina> stamina;
  std::string session;
  int remainingHp = 0;

  static void Describe(Schema<StartClanBossBattleResult>& schema);
};

/// The damage that counted, and the clan event after it.
struct FinishClanBossBattleResult : GameServiceResult {
  int totalDamage = 0;
  std::shared_ptr<ClanEvent> clanEvent;

  static void Describe(Schema<FinishClanBossBattleResult>& schema);
};

/// A random store's stock, and the seconds until it is renewed.
struct RandomStoreResult : GameServiceResult {
  std::shared_ptr<RandomStoreEvent> store;
  int endsIn = 0;

  static void Describe(Schema<RandomStoreResult>& schema);
};

/// A new stock, and the currencies after paying for it.
struct RefreshRandomStoreResult : RandomStoreResult {
  RecordList<PlayerCurrency> updateCurrencies;

  static void Describe(Schema<RefreshRandomStoreResult>& schema);
};

/// An opened mail.
struct ReadMailResult : GameServiceResult {
  std::shared_ptr<Mail> mail;

  static void Describe(Schema<ReadMailResult>& schema);
};

/// How many mails the player has.
struct MailsCountResult : GameServiceResult {
  int count = 0;

  static void Describe(Schema<MailsCountResult>& schema);
};

/// An exchange of hard for soft currency.
struct HardCurrencyConversionResult : GameServiceResult {
  int requireHardCurrency = 0;
  int receiveSoftCurrency = 0;
  RecordList<PlayerCurrency> updateCurrencies;

  static void Describe(Schema<HardCurrencyConversionResult>& schema);
};

/// The player's clan.
struct ClanResult : GameServiceResult {
  std::shared_ptr<Clan> clan;

  static void Describe(Schema<ClanResult>& schema);
};

/// The clan and the currencies after a check-in.
struct ClanCheckinResult : GameServiceResult {
  std::shared_ptr<Clan> clan;
  RecordList<PlayerCurrency> updateCurrencies;

  static void Describe(Schema<ClanCheckinResult>& schema);
};

/// The clan and the currencies after a donation.
struct ClanDonationResult : GameServiceResult {
  std::shared_ptr<Clan> clan;
  RecordList<PlayerCurrency> updateCurrencies;

  static void Describe(Schema<ClanDonationResult>& schema);
};

/// The new clan, and the currencies after paying for it.
struct CreateClanResult : GameServiceResult {
  std::shared_ptr<Clan> clan;
  RecordList<PlayerCurrency> updateCurrencies;

  static void Describe(Schema<CreateClanResult>& schema);
};

/// Whether the player has checked in at the clan.
struct ClanCheckinStatusResult : GameServiceResult {
  bool alreadyCheckin = false;

  static void Describe(Schema<ClanCheckinStatusResult>& schema);
};

/// How often the player has donated, and how often one may.
struct ClanDonationStatusResult : GameServiceResult {
  int clanDonateCount = 0;
  int maxClanDonation = 0;

  static void Describe(Schema<ClanDonationStatusResult>& schema);
};

/// The advertisement counter after a view, and the currency that it paid.
struct PlayAdvResult : GameServiceResult {
  std::shared_ptr<PlayerAdv> adv;
  std::shared_ptr<PlayerCurrency> currency;

  static void Describe(Schema<PlayAdvResult>& schema);
};

/// The stamina after a refill, and the currency that paid for it.
struct RefillStaminaResult : GameServiceResult {
  std::shared_ptr<PlayerStamina> stamina;
  std::shared_ptr<PlayerCurrency> currency;

  static void Describe(Schema<RefillStaminaResult>& schema);
};

/// What the next refill costs and gives.
struct RefillStaminaInfoResult : GameServiceResult {
  int requireHardCurrency = 0;
  int refillAmount = 0;

  static void Describe(Schema<RefillStaminaInfoResult>& schema);
};

/// The members of a player's formation and what they wear.
struct FormationCharactersAndEquipmentsResult : GameServiceResult {
  RecordList<PlayerItem> characters;
  RecordList<PlayerItem> equipments;

  static void Describe(Schema<FormationCharactersAndEquipmentsResult>& schema);
};

/// The state of each reward of one daily-reward calendar.
struct DailyRewardListResult : GameServiceResult {
  std::string id;
  RecordList<ClaimableDailyReward> rewards;
  int currentDate = 0;
  int cycleStart = 0;
  int cycleEnd = 0;

  static void Describe(Schema<DailyRewardListResult>& schema);
};

/// The state of every daily-reward calendar.
struct AllDailyRewardListResult : GameServiceResult {
  std::vector<DailyRewardListResult> dailyRewards;

  static void Describe(Schema<AllDailyRewardListResult>& schema);
};

}  // namespace vornic
