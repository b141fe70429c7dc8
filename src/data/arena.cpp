/*
 * Registers arena ranks and authored opponents, and turns those opponents into the player and item
 * records that real ones use. Levels are authored but the records hold experience, so each level
 * is first converted through an experience table: the tier's for characters, the database's for
 * players. `MakePlayer` builds the profile and `MakeArenaTeam` the fighters; the two don't depend
 * on each other and can be called in any order.
 */
#include "data/arena.h"

#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/item.h"
#include "data/json_text.h"
#include "data/level.h"
#include "data/player/player.h"
#include "data/player/player_item.h"
#include "data/required.h"
#include "platform/content/schema.h"

namespace vornic {
namespace {

// The inverse of reading a level from experience. A missing character or tier gives 0 instead of
// failing, so `MakePlayer` and `MakeAsItem` have to check for the character themselves.
int CharacterExp(const CharacterItem* character, int level) {
  const ItemTier* tier = character ? character->itemTier : nullptr;
  return tier ? ExpToReach(level, tier->expTable, tier->maxLevel) : 0;
}

/// The player icon that pictures the character, if the game has one.
std::string IconPicturing(const CharacterItem& character) {
  const GameDatabase* database = GameGlobals::GameDatabase();
  if (!database || !character.icon) return "";
  // Matches by picture, not by id. If several player icons share the picture, the first in the
  // map's order wins.
  for (const auto& [id, icon] : database->PlayerIcons) {
    if (icon->icon == character.icon) return id;
  }
  return "";
}

}  // namespace

void ArenaRank::Describe(Schema<ArenaRank>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("highlight", &ArenaRank::highlight);
  schema.Field("scoreToRankUp", &ArenaRank::scoreToRankUp);
  schema.Field("rewardSoftCurrency", &ArenaRank::rewardSoftCurrency);
  schema.Field("rewardHardCurrency", &ArenaRank::rewardHardCurrency);
  schema.Field("rewardItems", &ArenaRank::rewardItems);
}

// `highlight` is left out, so a reader of this text gets the score and the rewards but no picture.
std::string ArenaRank::ToJson() const {
  return JsonObject()
      .Add("id", Id())
      .Add("scoreToRankUp", scoreToRankUp)
      .Add("rewardSoftCurrency", rewardSoftCurrency)
      .Add("rewardHardCurrency", rewardHardCurrency)
      .Add("rewardItems", rewardItems)
      .ToJson();
}

void FakePlayer::FakePlayerCharacter::Describe(Schema<FakePlayerCharacter>& schema) {
  schema.Field("character", &FakePlayerCharacter::character);
  schema.Field("level", &FakePlayerCharacter::level);
}

int FakePlayer::FakePlayerCharacter::GetCharacterExp() const { return CharacterExp(character, level); }

PlayerItem::Ptr FakePlayer::FakePlayerCharacter::MakeAsItem() const {
  auto item = std::make_shared<PlayerItem>();
  // `PlayerItem` refers to its character by data id alone, so there must be a character to take
  // the id from.
  item->SetDataId(Required(character, "character", "an arena character").Id());
  item->SetAmount(1);
  item->SetExp(GetCharacterExp());
  return item;
}

void FakePlayer::Describe(Schema<FakePlayer>& schema) {
  schema.Field("profileName", &FakePlayer::profileName);
  schema.Field("level", &FakePlayer::level);
  schema.Field("arenaScore", &FakePlayer::arenaScore);
  schema.Field("mainCharacter", &FakePlayer::mainCharacter);
  schema.Field("mainCharacterLevel", &FakePlayer::mainCharacterLevel);
  schema.Field("arenaCharacters", &FakePlayer::arenaCharacters);
}

int FakePlayer::GetExp() const {
  const GameDatabase* database = GameGlobals::GameDatabase();
  return database ? ExpToReach(level, database->playerExpTable, database->playerMaxLevel) : 0;
}

int FakePlayer::GetMainCharacterExp() const { return CharacterExp(mainCharacter, mainCharacterLevel); }

Player::Ptr FakePlayer::MakePlayer() const {
  auto player = std::make_shared<Player>();
  // The id is built from `profileName`, so two authored players with the same name would share
  // one.
  player->SetId(Id());
  player->SetProfileName(profileName);
  player->SetExp(GetExp());
  // Checked before the first use of the avatar. A throw here drops the half-filled record, and the
  // caller never sees it.
  const CharacterItem& avatar = Required(mainCharacter, "mainCharacter", Id());
  player->SetMainCharacter(avatar.Id());
  player->SetMainCharacterExp(GetMainCharacterExp());
  player->SetArenaScore(arenaScore);
  // The main character is the opponent's avatar, so that each one shows a face of its own.
  player->SetIconId(IconPicturing(avatar));
  return player;
}

PlayerItem::List FakePlayer::MakeArenaTeam() const {
  PlayerItem::List team;
  for (const FakePlayerCharacter& member : arenaCharacters) {
    // Skipping unnamed members keeps `MakeAsItem` from throwing, but the team closes up: five
    // entries with two unnamed give three items, and positions no longer match `arenaCharacters`.
    if (member.character) team.push_back(member.MakeAsItem());
  }
  return team;
}

}  // namespace vornic
