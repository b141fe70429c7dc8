/*
 * Keeps who is logged in, and works out the levels and arena standing of players and clans. Only
 * the current player's id is held, as one string for the whole program; the record is fetched from
 * the store at each request. Both kinds of level take their curve and cap from the game database
 * and go through the record's own `LevelCache`.
 */
#include "data/player/player.h"

#include <algorithm>

#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/player/clan.h"
#include "platform/core/number_text.h"

namespace vornic {
namespace {

// Must stay above the reset hook: statics in one file are made in order, so the string exists
// before the hook that clears it.
std::string currentPlayerId;
const OnReset forgetPlayer([] { currentPlayerId.clear(); });

}  // namespace

const GameDatabase* BasePlayerData::GameDatabase() { return GameGlobals::GameDatabase(); }
const BaseGameplayRule* BasePlayerData::GameplayRule() { return GameGlobals::GameplayRule(); }

const std::string& PlayerOwned::CurrentOwnerId() { return currentPlayerId; }

std::string ClanEntry::CurrentOwnerId() {
  const auto player = Player::CurrentPlayer();
  return player ? player->clanId : "";
}

const LevelProgress& LevelCache::Walk(int exp, const Int32Attribute* curve, int maxLevel) const {
  // The curve is compared by address and not by content. The returned reference is to the one kept
  // result, which the next walk with other arguments overwrites.
  if (exp == walkedExp && curve == walkedCurve && maxLevel == walkedMaxLevel) return walk;

  walk = curve ? WalkLevels(exp, *curve, maxLevel) : LevelProgress();
  walkedExp = exp;
  walkedCurve = curve;
  walkedMaxLevel = maxLevel;
  return walk;
}

const std::string& Player::CurrentPlayerId() { return currentPlayerId; }
Player::Ptr Player::CurrentPlayer() { return DataMap().Get(currentPlayerId); }

void Player::SetCurrentPlayer(const Ptr& player) {
  currentPlayerId = player ? player->id : "";
  SetData(player);
}

int Player::MaxLevel() const { return GameDatabase() ? GameDatabase()->playerMaxLevel : 1; }

const LevelProgress& Player::CalculateLevelAndRemainExp() const {
  return levelCache.Walk(exp, GameDatabase() ? &GameDatabase()->playerExpTable : nullptr, MaxLevel());
}

// "0" and "-3" mean no clan and "12" means one. An id that does not parse as a number counts as 1,
// so it is a clan too.
bool Player::JoinedClan() const { return !clanId.empty() && ParseInt(clanId).value_or(1) > 0; }

int Player::ArenaLevel() const {
  if (!GameDatabase()) return 0;
  const auto& ranks = GameDatabase()->arenaRanks;
  // Expects the ranks in rising order. With 100, 200 and 300 to rank up, a score of 100 gives
  // level 1 and a score of 300 gives 3, one past the last index.
  const auto current =
      std::ranges::find_if(ranks, [this](const auto* rank) { return rank && rank->scoreToRankUp > arenaScore; });
  return static_cast<int>(current - ranks.begin());
}

const ArenaRank* Player::ArenaRank() const {
  if (!GameDatabase() || GameDatabase()->arenaRanks.empty()) return nullptr;
  const auto& ranks = GameDatabase()->arenaRanks;
  // Level 3 of three ranks is cut to index 2. The check for an empty list must come first, since
  // `size() - 1` would wrap around.
  return ranks[std::min<size_t>(ArenaLevel(), ranks.size() - 1)];
}

int Clan::MaxLevel() const { return GameDatabase() ? GameDatabase()->clanMaxLevel : 1; }

const LevelProgress& Clan::CalculateLevelAndRemainExp() const {
  return levelCache.Walk(exp, GameDatabase() ? &GameDatabase()->clanExpTable : nullptr, MaxLevel());
}

}  // namespace vornic
