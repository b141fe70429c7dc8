#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/base_game_data.h"
#include "data/item_amount.h"

namespace vornic {

class Player;
class PlayerItem;

/// One step of the arena's ladder, with the reward for climbing out of it.
class ArenaRank : public BaseGameData {
 public:
  Picture highlight;
  int scoreToRankUp = 0;
  int rewardSoftCurrency = 0;
  int rewardHardCurrency = 0;
  std::vector<ItemAmount> rewardItems;

  static void Describe(Schema<ArenaRank>& schema);

  virtual std::string ToJson() const;
};

/// An authored player, who stands in as an opponent and a helper when the game runs without a network.
struct FakePlayer {
  /// One member of the duel's opposing team.
  struct FakePlayerCharacter {
    const CharacterItem* character = nullptr;
    int level = 0;

    static void Describe(Schema<FakePlayerCharacter>& schema);

    int GetCharacterExp() const;
    /// A new record that has no id and no owner. Throws `MissingReference` without a character.
    std::shared_ptr<PlayerItem> MakeAsItem() const;
  };

  std::string profileName;
  int level = 0;
  int arenaScore = 0;
  const CharacterItem* mainCharacter = nullptr;
  int mainCharacterLevel = 0;
  std::vector<FakePlayerCharacter> arenaCharacters;

  static void Describe(Schema<FakePlayer>& schema);

  std::string Id() const { return "Fake_" + profileName; }
  int GetExp() const;
  int GetMainCharacterExp() const;
  /// Throws `MissingReference` without a main character.
  std::shared_ptr<Player> MakePlayer() const;
  /// The duel's opposing team: a new record for each of `arenaCharacters` that names a character.
  std::vector<std::shared_ptr<PlayerItem>> MakeArenaTeam() const;
};

}  // namespace vornic
