#pragma once

#include <cstdint>

#include "data/player/level_cache.h"
#include "data/player/record.h"

namespace vornic {

class ArenaRank;

/// What is stored of an account.
struct IPlayer {
  static constexpr uint8_t kClanMember = 0;
  static constexpr uint8_t kClanManager = 1;
  static constexpr uint8_t kClanLeader = 2;

  VORNIC_PROPERTY(std::string, Id, id);
  VORNIC_PROPERTY(std::string, ProfileName, profileName);
  VORNIC_PROPERTY(std::string, LoginToken, loginToken);
  VORNIC_PROPERTY(int, Exp, exp);
  VORNIC_PROPERTY(std::string, SelectedFormation, selectedFormation);
  VORNIC_PROPERTY(std::string, SelectedArenaFormation, selectedArenaFormation);
  /// The data id of the character that stands for the player, on the card and as a helper.
  VORNIC_PROPERTY(std::string, MainCharacter, mainCharacter);
  VORNIC_PROPERTY(int, MainCharacterExp, mainCharacterExp);
  VORNIC_PROPERTY(int, ArenaScore, arenaScore);
  VORNIC_PROPERTY(int, HighestArenaRank, highestArenaRank);
  VORNIC_PROPERTY(int, HighestArenaRankCurrentSeason, highestArenaRankCurrentSeason);
  VORNIC_PROPERTY(std::string, ClanId, clanId);
  VORNIC_PROPERTY(uint8_t, ClanRole, clanRole, kClanMember);
  VORNIC_PROPERTY(std::string, IconId, iconId);
  VORNIC_PROPERTY(std::string, FrameId, frameId);
  VORNIC_PROPERTY(std::string, TitleId, titleId);

  static void Describe(Schema<IPlayer>& schema);
};

/// A player, with the level and the standing that follow from the stored values.
class Player final : public StoredRecord<Player, IPlayer>, public WalkedLevel<Player> {
 public:
  /// Whether this is a friend of the current player. Only the online service says so, and a clone forgets it.
  bool isFriend = false;

  static void Describe(Schema<Player>& schema);

  /// Empty while nobody is logged in.
  static const std::string& CurrentPlayerId();
  /// Whichever record is stored under the current id now, so do not keep it across a service call.
  static Ptr CurrentPlayer();
  /// Null, or a record without an id, logs out and leaves the store as it is.
  static void SetCurrentPlayer(const Ptr& player);

  int MaxLevel() const override;

  /// A clan id that is a whole number of 0 or less also means no clan.
  bool JoinedClan() const;
  bool IsClanManager() const { return clanRole == kClanManager && JoinedClan(); }
  bool IsClanLeader() const { return clanRole == kClanLeader && JoinedClan(); }

  /// How many ranks the score has passed.
  int ArenaLevel() const;
  /// The last rank once all are passed; null when there are no ranks.
  const vornic::ArenaRank* ArenaRank() const;

 private:
  friend WalkedLevel<Player>;
  const LevelProgress& CalculateLevelAndRemainExp() const;
};

using PlayerEvent = Event<Player::Ptr>;

}  // namespace vornic
