// The members under which the records travel to and from a service. A derived id is not among them.

#include "data/player/clan.h"
#include "data/player/events.h"
#include "data/player/player.h"
#include "data/player/player_auth.h"
#include "data/player/player_battle.h"
#include "data/player/player_currency.h"
#include "data/player/player_formation.h"
#include "data/player/player_item.h"
#include "data/player/player_progress.h"
#include "data/player/player_stamina.h"
#include "data/player/social.h"
#include "data/player/unlocks.h"
#include "platform/content/schema.h"

namespace vornic {

// The string is the name that travels and the member pointer tells where the value lives, so
// renaming a field in C++ leaves the format alone, while changing the string changes it for the
// other side too. Kinds that call Base<PlayerEntry> get both members from here, and the player's
// icon, frame and title unlocks are this struct itself. The id is rebuilt from the two: "p1" and
// "gold" give "p1_gold".
void PlayerEntry::Describe(Schema<PlayerEntry>& schema) {
  schema.Field("playerId", &PlayerEntry::playerId);
  schema.Field("dataId", &PlayerEntry::dataId);
}

// Serves the clan's icon, frame and title unlocks, which are aliases of this struct and add
// nothing to it.
void ClanEntry::Describe(Schema<ClanEntry>& schema) {
  schema.Field("clanId", &ClanEntry::clanId);
  schema.Field("dataId", &ClanEntry::dataId);
}

void IPlayer::Describe(Schema<IPlayer>& schema) {
  schema.Field("id", &IPlayer::id);
  schema.Field("profileName", &IPlayer::profileName);
  schema.Field("loginToken", &IPlayer::loginToken);
  schema.Field("exp", &IPlayer::exp);
  schema.Field("selectedFormation", &IPlayer::selectedFormation);
  schema.Field("selectedArenaFormation", &IPlayer::selectedArenaFormation);
  schema.Field("mainCharacter", &IPlayer::mainCharacter);
  schema.Field("mainCharacterExp", &IPlayer::mainCharacterExp);
  schema.Field("arenaScore", &IPlayer::arenaScore);
  schema.Field("highestArenaRank", &IPlayer::highestArenaRank);
  schema.Field("highestArenaRankCurrentSeason", &IPlayer::highestArenaRankCurrentSeason);
  // Also decides whose clan unlocks are found: a lookup without an owner takes the clan id from
  // the current player's record.
  schema.Field("clanId", &IPlayer::clanId);
  schema.Field("clanRole", &IPlayer::clanRole);
  schema.Field("iconId", &IPlayer::iconId);
  schema.Field("frameId", &IPlayer::frameId);
  schema.Field("titleId", &IPlayer::titleId);
}

void Player::Describe(Schema<Player>& schema) {
  schema.Base<IPlayer>();
  // Declared for Player alone, so what is described as a plain IPlayer goes without it.
  schema.Field("isFriend", &Player::isFriend);
}

void IPlayerItem::Describe(Schema<IPlayerItem>& schema) {
  // The id is a value of its own here, not one joined from playerId and dataId, so it has to
  // travel with them.
  schema.Field("id", &IPlayerItem::id);
  schema.Field("playerId", &IPlayerItem::playerId);
  schema.Field("dataId", &IPlayerItem::dataId);
  schema.Field("amount", &IPlayerItem::amount);
  schema.Field("exp", &IPlayerItem::exp);
  schema.Field("equipItemId", &IPlayerItem::equipItemId);
  schema.Field("equipPosition", &IPlayerItem::equipPosition);
  schema.Field("randomedAttributes", &IPlayerItem::randomedAttributes);
}

void IPlayerAuth::Describe(Schema<IPlayerAuth>& schema) {
  schema.Field("playerId", &IPlayerAuth::playerId);
  schema.Field("type", &IPlayerAuth::type);
  schema.Field("username", &IPlayerAuth::username);
  schema.Field("password", &IPlayerAuth::password);
}

void IPlayerBattle::Describe(Schema<IPlayerBattle>& schema) {
  schema.Field("id", &IPlayerBattle::id);
  schema.Field("playerId", &IPlayerBattle::playerId);
  schema.Field("dataId", &IPlayerBattle::dataId);
  schema.Field("session", &IPlayerBattle::session);
  schema.Field("battleResult", &IPlayerBattle::battleResult);
  schema.Field("rating", &IPlayerBattle::rating);
  schema.Field("battleType", &IPlayerBattle::battleType);
}

void IPlayerCurrency::Describe(Schema<IPlayerCurrency>& schema) {
  // Without this call playerId and dataId would not be described, and with them the record would
  // lose its owner and its id.
  schema.Base<PlayerEntry>();
  schema.Field("amount", &IPlayerCurrency::amount);
  schema.Field("purchasedAmount", &IPlayerCurrency::purchasedAmount);
}

void IPlayerFormation::Describe(Schema<IPlayerFormation>& schema) {
  schema.Base<PlayerEntry>();
  schema.Field("position", &IPlayerFormation::position);
  schema.Field("itemId", &IPlayerFormation::itemId);
}

void IPlayerAchievement::Describe(Schema<IPlayerAchievement>& schema) {
  schema.Base<PlayerEntry>();
  schema.Field("progress", &IPlayerAchievement::progress);
  // Separate from progress: a finished achievement keeps false here until its reward is taken.
  schema.Field("earned", &IPlayerAchievement::earned);
}

void IPlayerClearStage::Describe(Schema<IPlayerClearStage>& schema) {
  schema.Base<PlayerEntry>();
  schema.Field("bestRating", &IPlayerClearStage::bestRating);
}

// One description for staminas and advertisement allowances, since IPlayerStamina and IPlayerAdv
// both name this struct; a member added here reaches both.
void RecoveringPool::Describe(Schema<RecoveringPool>& schema) {
  schema.Base<PlayerEntry>();
  schema.Field("amount", &RecoveringPool::amount);
  schema.Field("recoveredTime", &RecoveringPool::recoveredTime);
  // Holds for the day of lastRefillTime, so the two belong together: a count of 3 says nothing
  // without the day on which it was reached.
  schema.Field("refillCount", &RecoveringPool::refillCount);
  schema.Field("lastRefillTime", &RecoveringPool::lastRefillTime);
}

void IPlayerUnlockItem::Describe(Schema<IPlayerUnlockItem>& schema) {
  schema.Base<PlayerEntry>();
  // IsUnlock looks for the record and ignores this value, so a record with an amount of 0 still
  // unlocks the item.
  schema.Field("amount", &IPlayerUnlockItem::amount);
}

void IClan::Describe(Schema<IClan>& schema) {
  schema.Field("id", &IClan::id);
  schema.Field("exp", &IClan::exp);
  schema.Field("name", &IClan::name);
  schema.Field("description", &IClan::description);
  schema.Field("owner", &IClan::owner);
  schema.Field("iconId", &IClan::iconId);
  schema.Field("frameId", &IClan::frameId);
  schema.Field("titleId", &IClan::titleId);
}

void BossEvent::Describe(Schema<BossEvent>& schema) {
  schema.Field("id", &BossEvent::id);
  schema.Field("dataId", &BossEvent::dataId);
  schema.Field("remainingHp", &BossEvent::remainingHp);
  schema.Field("startTime", &BossEvent::startTime);
  schema.Field("endTime", &BossEvent::endTime);
}

void IRandomStoreEvent::Describe(Schema<IRandomStoreEvent>& schema) {
  schema.Field("dataId", &IRandomStoreEvent::dataId);
  schema.Field("randomedItems", &IRandomStoreEvent::randomedItems);
  schema.Field("purchaseItems", &IRandomStoreEvent::purchaseItems);
}

void IClaimableDailyReward::Describe(Schema<IClaimableDailyReward>& schema) {
  schema.Field("isClaimed", &IClaimableDailyReward::isClaimed);
  schema.Field("canClaim", &IClaimableDailyReward::canClaim);
}

// Lists playerId itself because a pair builds on PlayerOwned and has no dataId. The id puts the
// owner first, so the link from "a" to "b" is "a_b" and the one back is "b_a".
void IPlayerPair::Describe(Schema<IPlayerPair>& schema) {
  schema.Field("playerId", &IPlayerPair::playerId);
  schema.Field("pairPlayerId", &IPlayerPair::pairPlayerId);
}

void IChatMessage::Describe(Schema<IChatMessage>& schema) {
  schema.Field("id", &IChatMessage::id);
  schema.Field("playerId", &IChatMessage::playerId);
  schema.Field("clanId", &IChatMessage::clanId);
  schema.Field("profileName", &IChatMessage::profileName);
  schema.Field("clanName", &IChatMessage::clanName);
  schema.Field("message", &IChatMessage::message);
  // CompareTo orders chat lines by this value alone, so two lines of the same second compare as
  // equal.
  schema.Field("chatTime", &IChatMessage::chatTime);
}

// The shape of one element in the lists that a mail holds as text.
void IdAmountPair::Describe(Schema<IdAmountPair>& schema) {
  schema.Field("id", &IdAmountPair::id);
  schema.Field("amount", &IdAmountPair::amount);
}

void IMail::Describe(Schema<IMail>& schema) {
  schema.Field("id", &IMail::id);
  schema.Field("title", &IMail::title);
  schema.Field("content", &IMail::content);
  // This and items travel as strings that hold JSON, not as nested lists, so they need a second
  // parse: [{"id":"potion","amount":2}] is one attachment of 2. Either may be empty, which is not
  // valid JSON, so test for that first.
  schema.Field("currencies", &IMail::currencies);
  schema.Field("items", &IMail::items);
  schema.Field("hasReward", &IMail::hasReward);
  schema.Field("isRead", &IMail::isRead);
  schema.Field("isClaim", &IMail::isClaim);
  schema.Field("isDelete", &IMail::isDelete);
  schema.Field("sentTimestamp", &IMail::sentTimestamp);
}

}  // namespace vornic
