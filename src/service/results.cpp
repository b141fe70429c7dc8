#include "service/results.h"

#include "data/player/clan.h"
#include "data/player/events.h"
#include "data/player/player.h"
#include "data/player/player_auth.h"
#include "data/player/player_currency.h"
#include "data/player/player_formation.h"
#include "data/player/player_item.h"
#include "data/player/player_progress.h"
#include "data/player/player_stamina.h"
#include "data/player/social.h"
#include "data/player/unlocks.h"
#include "platform/content/schema.h"
#include "service/server.h"

namespace vornic {

void GameServiceResult::Describe(Schema<GameServiceResult>& schema) {
  schema.Field("error", &GameServiceResult::error);
}

template <class Element>
void ListResult<Element>::Describe(Schema<ListResult>& schema) {
  schema.template Base<GameServiceResult>();
  schema.Field("list", &ListResult::list);
}

template struct ListResult<std::string>;
template struct ListResult<std::shared_ptr<ChatMessage>>;
template struct ListResult<std::shared_ptr<Clan>>;
template struct ListResult<std::shared_ptr<ClanEvent>>;
template struct ListResult<std::shared_ptr<ClanUnlockFrame>>;
template struct ListResult<std::shared_ptr<ClanUnlockIcon>>;
template struct ListResult<std::shared_ptr<ClanUnlockTitle>>;
template struct ListResult<std::shared_ptr<Mail>>;
template struct ListResult<std::shared_ptr<Player>>;
template struct ListResult<std::shared_ptr<PlayerAchievement>>;
template struct ListResult<std::shared_ptr<PlayerAdv>>;
template struct ListResult<std::shared_ptr<PlayerAuth>>;
template struct ListResult<std::shared_ptr<PlayerClearStage>>;
template struct ListResult<std::shared_ptr<PlayerCurrency>>;
template struct ListResult<std::shared_ptr<PlayerFormation>>;
template struct ListResult<std::shared_ptr<PlayerItem>>;
template struct ListResult<std::shared_ptr<PlayerStamina>>;
template struct ListResult<std::shared_ptr<PlayerUnlockFrame>>;
template struct ListResult<std::shared_ptr<PlayerUnlockIcon>>;
template struct ListResult<std::shared_ptr<PlayerUnlockItem>>;
template struct ListResult<std::shared_ptr<PlayerUnlockTitle>>;
template struct ListResult<std::shared_ptr<RaidEvent>>;

void PlayerResult::Describe(Schema<PlayerResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("player", &PlayerResult::player);
}

void ItemResult::Describe(Schema<ItemResult>& schema) {
  schema.Base<PlayerResult>();
  schema.Field("updateCurrencies", &ItemResult::updateCurrencies);
  schema.Field("rewardItems", &ItemResult::rewardItems);
  schema.Field("createItems", &ItemResult::createItems);
  schema.Field("updateItems", &ItemResult::updateItems);
  schema.Field("deleteItemIds", &ItemResult::deleteItemIds);
}

void FinishStageResult::Describe(Schema<FinishStageResult>& schema) {
  schema.Base<ItemResult>();
  schema.Field("rating", &FinishStageResult::rating);
  schema.Field("rewardPlayerExp", &FinishStageResult::rewardPlayerExp);
  schema.Field("rewardCharacterExp", &FinishStageResult::rewardCharacterExp);
  schema.Field("rewardSoftCurrency", &FinishStageResult::rewardSoftCurrency);
  schema.Field("isFirstClear", &FinishStageResult::isFirstClear);
  schema.Field("firstClearRewardSoftCurrency", &FinishStageResult::firstClearRewardSoftCurrency);
  schema.Field("firstClearRewardHardCurrency", &FinishStageResult::firstClearRewardHardCurrency);
  schema.Field("firstClearRewardPlayerExp", &FinishStageResult::firstClearRewardPlayerExp);
  schema.Field("firstClearRewardItems", &FinishStageResult::firstClearRewardItems);
  schema.Field("clearStage", &FinishStageResult::clearStage);
}

void FinishDuelResult::Describe(Schema<FinishDuelResult>& schema) {
  schema.Base<ItemResult>();
  schema.Field("rating", &FinishDuelResult::rating);
  schema.Field("updateScore", &FinishDuelResult::updateScore);
  schema.Field("rewardSoftCurrency", &FinishDuelResult::rewardSoftCurrency);
  schema.Field("rewardHardCurrency", &FinishDuelResult::rewardHardCurrency);
}

void EarnAchievementResult::Describe(Schema<EarnAchievementResult>& schema) {
  schema.Base<ItemResult>();
  schema.Field("rewardPlayerExp", &EarnAchievementResult::rewardPlayerExp);
  schema.Field("rewardSoftCurrency", &EarnAchievementResult::rewardSoftCurrency);
  schema.Field("rewardHardCurrency", &EarnAchievementResult::rewardHardCurrency);
}

void PurchaseRandomStoreItemResult::Describe(Schema<PurchaseRandomStoreItemResult>& schema) {
  schema.Base<ItemResult>();
  schema.Field("store", &PurchaseRandomStoreItemResult::store);
}

void SpinFortuneWheelResult::Describe(Schema<SpinFortuneWheelResult>& schema) {
  schema.Base<ItemResult>();
  schema.Field("rewardIndex", &SpinFortuneWheelResult::rewardIndex);
}

void ServerResult::Describe(Schema<ServerResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("server", &ServerResult::server);
}

void ServiceTimeResult::Describe(Schema<ServiceTimeResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("serviceTime", &ServiceTimeResult::serviceTime);
}

void StartStageResult::Describe(Schema<StartStageResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("stamina", &StartStageResult::stamina);
  schema.Field("session", &StartStageResult::session);
}

void CurrencyResult::Describe(Schema<CurrencyResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("updateCurrencies", &CurrencyResult::updateCurrencies);
}

void StartDuelResult::Describe(Schema<StartDuelResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("stamina", &StartDuelResult::stamina);
  schema.Field("session", &StartDuelResult::session);
  schema.Field("opponentCharacters", &StartDuelResult::opponentCharacters);
  schema.Field("opponentEquipments", &StartDuelResult::opponentEquipments);
}

void StartRaidBossBattleResult::Describe(Schema<StartRaidBossBattleResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("stamina", &StartRaidBossBattleResult::stamina);
  schema.Field("session", &StartRaidBossBattleResult::session);
  schema.Field("remainingHp", &StartRaidBossBattleResult::remainingHp);
}

void FinishRaidBossBattleResult::Describe(Schema<FinishRaidBossBattleResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("totalDamage", &FinishRaidBossBattleResult::totalDamage);
  schema.Field("raidEvent", &FinishRaidBossBattleResult::raidEvent);
}

void StartClanBossBattleResult::Describe(Schema<StartClanBossBattleResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("stamina", &StartClanBossBattleResult::stamina);
  schema.Field("session", &StartClanBossBattleResult::session);
  schema.Field("remainingHp", &StartClanBossBattleResult::remainingHp);
}

void FinishClanBossBattleResult::Describe(Schema<FinishClanBossBattleResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("totalDamage", &FinishClanBossBattleResult::totalDamage);
  schema.Field("clanEvent", &FinishClanBossBattleResult::clanEvent);
}

void RandomStoreResult::Describe(Schema<RandomStoreResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("store", &RandomStoreResult::store);
  schema.Field("endsIn", &RandomStoreResult::endsIn);
}

void RefreshRandomStoreResult::Describe(Schema<RefreshRandomStoreResult>& schema) {
  schema.Base<RandomStoreResult>();
  schema.Field("updateCurrencies", &RefreshRandomStoreResult::updateCurrencies);
}

void ReadMailResult::Describe(Schema<ReadMailResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("mail", &ReadMailResult::mail);
}

void MailsCountResult::Describe(Schema<MailsCountResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("count", &MailsCountResult::count);
}

void HardCurrencyConversionResult::Describe(Schema<HardCurrencyConversionResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("requireHardCurrency", &HardCurrencyConversionResult::requireHardCurrency);
  schema.Field("receiveSoftCurrency", &HardCurrencyConversionResult::receiveSoftCurrency);
  schema.Field("updateCurrencies", &HardCurrencyConversionResult::updateCurrencies);
}

void ClanResult::Describe(Schema<ClanResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("clan", &ClanResult::clan);
}

void ClanCheckinResult::Describe(Schema<ClanCheckinResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("clan", &ClanCheckinResult::clan);
  schema.Field("updateCurrencies", &ClanCheckinResult::updateCurrencies);
}

void ClanDonationResult::Describe(Schema<ClanDonationResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("clan", &ClanDonationResult::clan);
  schema.Field("updateCurrencies", &ClanDonationResult::updateCurrencies);
}

void CreateClanResult::Describe(Schema<CreateClanResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("clan", &CreateClanResult::clan);
  schema.Field("updateCurrencies", &CreateClanResult::updateCurrencies);
}

void ClanCheckinStatusResult::Describe(Schema<ClanCheckinStatusResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("alreadyCheckin", &ClanCheckinStatusResult::alreadyCheckin);
}

void ClanDonationStatusResult::Describe(Schema<ClanDonationStatusResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("clanDonateCount", &ClanDonationStatusResult::clanDonateCount);
  schema.Field("maxClanDonation", &ClanDonationStatusResult::maxClanDonation);
}

void PlayAdvResult::Describe(Schema<PlayAdvResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("adv", &PlayAdvResult::adv);
  schema.Field("currency", &PlayAdvResult::currency);
}

void RefillStaminaResult::Describe(Schema<RefillStaminaResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("stamina", &RefillStaminaResult::stamina);
  schema.Field("currency", &RefillStaminaResult::currency);
}

void RefillStaminaInfoResult::Describe(Schema<RefillStaminaInfoResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("requireHardCurrency", &RefillStaminaInfoResult::requireHardCurrency);
  schema.Field("refillAmount", &RefillStaminaInfoResult::refillAmount);
}

void FormationCharactersAndEquipmentsResult::Describe(Schema<FormationCharactersAndEquipmentsResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("characters", &FormationCharactersAndEquipmentsResult::characters);
  schema.Field("equipments", &FormationCharactersAndEquipmentsResult::equipments);
}

void DailyRewardListResult::Describe(Schema<DailyRewardListResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("id", &DailyRewardListResult::id);
  schema.Field("rewards", &DailyRewardListResult::rewards);
  schema.Field("currentDate", &DailyRewardListResult::currentDate);
  schema.Field("cycleStart", &DailyRewardListResult::cycleStart);
  schema.Field("cycleEnd", &DailyRewardListResult::cycleEnd);
}

void AllDailyRewardListResult::Describe(Schema<AllDailyRewardListResult>& schema) {
  schema.Base<GameServiceResult>();
  schema.Field("dailyRewards", &AllDailyRewardListResult::dailyRewards);
}

}  // namespace vornic
