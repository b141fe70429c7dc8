/*
 * Handles accounts, the setup of new players, their profile and decorations, their lists of
 * possessions and their formations. Register, Login and GuestLogin look up credentials in
 * `colPlayerAuth` and end either in InsertNewPlayer or in LoginWith, both of which give the player
 * a new login token. GetPlayerByLoginToken then resolves an id and token to the player. Profile
 * setters change the caller's DbPlayer and write it back whole, so the object in memory and the
 * stored row stay equal. They test their input before they change anything.
 */
#include "data/game_database.h"
#include "data/item.h"
#include "localserver/local_rules.h"
#include "localserver/shown_name.h"
#include "platform/core/guid.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "service/base_game_service.h"
#include "service/server.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

// The record keeps the login token, which the player's own client needs in order to be recognised
// by GetPlayerByLoginToken. Records for other players go without it.
PlayerResult WithPlayer(const DbPlayer& player) {
  PlayerResult result;
  result.player = player.ToRecord();
  return result;
}

// The parameter takes its type from the `list` member of the result, so one helper serves all list
// results. It is taken by value and moved on, which spares a copy of what the queries return.
template <class Result>
Result WithList(decltype(Result::list) list) {
  Result result;
  result.list = std::move(list);
  return result;
}

// The first match in the order of the game data wins. The result is empty if no formation has the
// type, and SetNewPlayerData tests for that before it places characters.
std::string FirstFormation(EFormationType type) {
  for (const Formation& formation : Ledger::Database().formations) {
    if (formation.formationType == type) return formation.id;
  }
  return "";
}

/// Only a decoration that the game data knows and locks needs an unlock row.
template <class Kind>
bool MayWear(const DataTable<GenericUnlockable>& decorations, const Collection<Kind>& unlocks, const DbPlayer& player,
             const std::string& dataId) {
  const GenericUnlockable* decoration = decorations.Get(dataId);
  // The tests run from left to right, so the unlock rows are queried only for a known and locked
  // decoration.
  return !decoration || !decoration->locked || unlocks.FindOne({{"playerId", player.id}, {"dataId", dataId}});
}

}  // namespace

// Turns a failure into the error code for the game. Only a StorageError can get a code of its own,
// and only if `namesSaveFaults` is set; the cast gives null for other exceptions, which end as
// UNKNOW like the remaining causes.
const char* LocalRules::ErrorOf(const std::exception& failure) const {
  Log::Error("An operation failed and was undone: {}", failure.what());
  const auto* error = dynamic_cast<const StorageError*>(&failure);
  if (!error || !options.namesSaveFaults) return GameServiceErrorCode::UNKNOW;
  switch (error->Why()) {
    case StorageError::Cause::DiskFull:
      return GameServiceErrorCode::DISK_FULL;
    case StorageError::Cause::Gone:
      return GameServiceErrorCode::SAVE_GONE;
    default:
      return GameServiceErrorCode::UNKNOW;
  }
}

std::optional<DbPlayer> LocalRules::GetPlayerByLoginToken(const std::string& playerId,
                                                          const std::string& loginToken) const {
  // An empty token has to be refused before the query, since it would match a player row whose
  // token is empty.
  if (playerId.empty() || loginToken.empty()) return std::nullopt;
  return colPlayer.FindOne({{"id", playerId}, {"loginToken", loginToken}});
}

ServerResult LocalRules::GetServerSetting() {
  // The id stays empty: the game ignores such a setting, whose code would otherwise force an update.
  ServerResult result;
  result.server = std::make_shared<Server>();
  result.server->servercode = "100001";
  result.server->test = "ccccc";
  return result;
}

// Usernames are unique within their type only, so a guest account with the same text does not
// stand in the way.
PlayerResult LocalRules::Register(const std::string& username, const std::string& password) {
  if (username.empty() || password.empty()) return Refuse<PlayerResult>(EMPTY_USERNAME_OR_PASSWORD);
  if (IsPlayerWithUsernameFound(BaseGameService::AUTH_NORMAL, username)) return Refuse<PlayerResult>(EXISTED_USERNAME);
  return WithPlayer(InsertNewPlayer(BaseGameService::AUTH_NORMAL, username, password));
}

PlayerResult LocalRules::Login(const std::string& username, const std::string& password) {
  if (username.empty() || password.empty()) return Refuse<PlayerResult>(EMPTY_USERNAME_OR_PASSWORD);
  return LoginWith(BaseGameService::AUTH_NORMAL, username, password);
}

// An existing username leads to a login, so a wrong password is refused there and does not create
// a second account. Empty input is refused on either path.
PlayerResult LocalRules::RegisterOrLogin(const std::string& username, const std::string& password) {
  return IsPlayerWithUsernameFound(BaseGameService::AUTH_NORMAL, username) ? Login(username, password)
                                                                           : Register(username, password);
}

// The device id serves as both username and password under the guest type. The first call from a
// device creates the account, and later calls log in to it.
PlayerResult LocalRules::GuestLogin(const std::string& deviceId) {
  if (deviceId.empty()) return Refuse<PlayerResult>(EMPTY_USERNAME_OR_PASSWORD);
  const std::string type = BaseGameService::AUTH_GUEST;
  if (IsPlayerWithUsernameFound(type, deviceId)) return LoginWith(type, deviceId, deviceId);
  return WithPlayer(InsertNewPlayer(type, deviceId, deviceId));
}

// No token is compared here: the caller has already found the player. With `refreshToken` a new
// token replaces the stored one, after which the former token no longer finds the player. Stamina
// is brought up to date in both cases.
PlayerResult LocalRules::ValidateLoginToken(DbPlayer& player, bool refreshToken) {
  if (refreshToken) UpdatePlayerLoginToken(player);
  UpdatePlayerStamina(player);
  return WithPlayer(player);
}

PlayerResult LocalRules::SetProfileName(DbPlayer& player, const std::string& profileName) {
  // The tests below apply to the fitted name, which is also what gets stored, so input of which
  // nothing remains counts as empty.
  const std::string name = FitName(profileName);
  if (name.empty()) return Refuse<PlayerResult>(EMPTY_PROFILE_NAME);
  if (IsProfileNameTaken(name)) return Refuse<PlayerResult>(EXISTED_PROFILE_NAME);
  player.profileName = name;
  colPlayer.Update(player);
  return WithPlayer(player);
}

// An exact match in the table answers at once. Otherwise `olderProfileNames` is asked, which is
// built from all players the first time it is needed and kept for later calls.
bool LocalRules::IsProfileNameTaken(const std::string& name) {
  if (colPlayer.FindOne({{"profileName", name}})) return true;
  if (!olderProfileNames) {
    olderProfileNames.emplace();
    for (const DbPlayer& other : colPlayer.FindAll({})) olderProfileNames->Note(other.id, other.profileName);
  }
  // The callback reads the holder's present name from storage, because the index was filled
  // earlier and the name may have changed since. A player who no longer exists gives an empty
  // name.
  return olderProfileNames->Shows(name, storage, [&](const std::string& id) {
    const std::optional<DbPlayer> holder = colPlayer.FindById(id);
    return holder ? holder->profileName : "";
  });
}

bool LocalRules::IsPlayerWithUsernameFound(const std::string& type, const std::string& username) const {
  return colPlayerAuth.FindOne({{"type", type}, {"username", username}}).has_value();
}

std::optional<DbPlayer> LocalRules::TryGetPlayer(const std::string& type, const std::string& username,
                                                 const std::string& password) const {
  const auto auth = colPlayerAuth.FindOne({{"type", type}, {"username", username}});
  // An unknown username and a wrong password give the same empty result, so LoginWith answers both
  // with the same error.
  if (!auth || !preparedDigest.Matches(password, auth->password)) return std::nullopt;
  return colPlayer.FindById(auth->playerId);
}

PlayerResult LocalRules::LoginWith(const std::string& type, const std::string& username, const std::string& password) {
  auto player = TryGetPlayer(type, username, password);
  return player ? ValidateLoginToken(*player, true) : Refuse<PlayerResult>(INVALID_USERNAME_OR_PASSWORD);
}

void LocalRules::UpdatePlayerLoginToken(DbPlayer& player) {
  // The token is stored at once, since GetPlayerByLoginToken compares against the table.
  player.loginToken = NewGuid();
  colPlayer.Update(player);
}

// The id is made first because the credentials and everything that SetNewPlayerData writes are
// keyed by it. The player row is inserted last, when its token and selected formations are filled
// in.
DbPlayer LocalRules::InsertNewPlayer(const std::string& type, const std::string& username,
                                     const std::string& password) {
  DbPlayer player;
  player.id = NewGuid();
  DbPlayerAuth auth;
  auth.playerId = player.id;
  auth.type = type;
  auth.username = username;
  // What is stored is the digest, and TryGetPlayer compares a password with it through the same
  // `preparedDigest`.
  auth.password = preparedDigest.Digest(password, options.passwordCost);
  colPlayerAuth.Insert(auth);

  SetNewPlayerData(player);
  // This must follow SetNewPlayerData, which deletes the stamina rows of the id.
  UpdatePlayerStamina(player);
  colPlayer.Insert(player);
  return player;
}

// Needs `player.id` to be set. Currencies, items and formations are written to their tables here,
// but the fields of `player` itself are only filled in, so the caller has to store the row.
void LocalRules::SetNewPlayerData(DbPlayer& player) {
  const GameDatabase& database = Database();
  player.loginToken = NewGuid();
  player.selectedFormation = FirstFormation(EFormationType::Stage);
  player.selectedArenaFormation = FirstFormation(EFormationType::Arena);
  for (const auto& [id, currency] : database.Currencies) {
    // What was bought with real money survives a new start.
    DbPlayerCurrency balance = GetCurrency(player.id, id);
    // If Granted gives 100 and 50 were bought, the balance becomes 150, whatever was spent or
    // earned before. An excessive sum stops at the limit of the type.
    balance.amount = SaturatingAdd(Granted(currency->startAmount), balance.purchasedAmount);
    colPlayerCurrency.Update(balance);
  }
  // A new start begins from an empty inventory, whatever an earlier use of the id left.
  colPlayerClearStage.DeleteAll({{"playerId", player.id}});
  // These deletions must come before the grants below, which fill the item and formation tables
  // again. Achievements and unlocked icons, frames and titles are not among the tables emptied
  // here.
  colPlayerFormation.DeleteAll({{"playerId", player.id}});
  colPlayerItem.DeleteAll({{"playerId", player.id}});
  colPlayerStamina.DeleteAll({{"playerId", player.id}});
  colPlayerUnlockItem.DeleteAll({{"playerId", player.id}});

  // GrantRewards reports what it gave in a result, which nobody reads at this point.
  ItemResult unused;
  GrantRewards(player.id, database.startItems, unused);
  // The index in the list is also the position in the formation, so an empty entry leaves a gap:
  // with A, nothing, B the characters stand at 0 and 2.
  for (int position = 0; position < std::ssize(database.startCharacters); ++position) {
    const CharacterItem* character = database.startCharacters[position];
    // A fresh result for each character keeps `createItems` down to what this one grant created,
    // so no earlier character is placed again.
    ItemResult granted;
    if (!character || !GrantItem(player.id, character->Id(), 1, granted)) continue;
    for (const PlayerItem::Ptr& created : granted.createItems) {
      for (const std::string& formation : {player.selectedFormation, player.selectedArenaFormation}) {
        if (!formation.empty()) HelperSetFormation(player.id, created->id, formation, position);
      }
    }
  }
}

AuthListResult LocalRules::GetAuthList(const DbPlayer& player) const {
  auto result = WithList<AuthListResult>(colPlayerAuth.FindRecords({{"playerId", player.id}}));
  // The stored digests are removed from the records before they leave the server rules.
  for (const auto& auth : result.list) auth->password.clear();
  return result;
}

CurrencyListResult LocalRules::GetCurrencyList(const DbPlayer& player) {
  CurrencyListResult result;
  // The loop follows the currencies of the game data and not the stored rows, so the list has an
  // entry for each of them. GetStaminaList works the same way.
  for (const auto& [id, currency] : Database().Currencies) result.list.push_back(GetCurrency(player.id, id).ToRecord());
  return result;
}

StaminaListResult LocalRules::GetStaminaList(const DbPlayer& player) {
  StaminaListResult result;
  for (const auto& [id, stamina] : Database().Staminas) result.list.push_back(GetStamina(player.id, id).ToRecord());
  return result;
}

AchievementListResult LocalRules::GetAchievementList(const DbPlayer& player) const {
  return WithList<AchievementListResult>(colPlayerAchievement.FindRecords({{"playerId", player.id}}));
}

ItemListResult LocalRules::GetItemList(const DbPlayer& player) const {
  return WithList<ItemListResult>(colPlayerItem.FindRecords({{"playerId", player.id}}));
}

FormationListResult LocalRules::GetFormationList(const DbPlayer& player) const {
  return WithList<FormationListResult>(colPlayerFormation.FindRecords({{"playerId", player.id}}));
}

UnlockItemListResult LocalRules::GetUnlockItemList(const DbPlayer& player) const {
  return WithList<UnlockItemListResult>(colPlayerUnlockItem.FindRecords({{"playerId", player.id}}));
}

ClearStageListResult LocalRules::GetClearStageList(const DbPlayer& player) const {
  return WithList<ClearStageListResult>(colPlayerClearStage.FindRecords({{"playerId", player.id}}));
}

UnlockIconListResult LocalRules::GetUnlockIconList(const DbPlayer& player) const {
  return WithList<UnlockIconListResult>(colPlayerUnlockIcon.FindRecords({{"playerId", player.id}}));
}

UnlockFrameListResult LocalRules::GetUnlockFrameList(const DbPlayer& player) const {
  return WithList<UnlockFrameListResult>(colPlayerUnlockFrame.FindRecords({{"playerId", player.id}}));
}

UnlockTitleListResult LocalRules::GetUnlockTitleList(const DbPlayer& player) const {
  return WithList<UnlockTitleListResult>(colPlayerUnlockTitle.FindRecords({{"playerId", player.id}}));
}

ClanUnlockIconListResult LocalRules::GetClanUnlockIconList(const DbPlayer& player) const {
  // Clan unlocks belong to the clan, so the search goes by the player's `clanId` and all members
  // get the same list.
  return WithList<ClanUnlockIconListResult>(colClanUnlockIcon.FindRecords({{"clanId", player.clanId}}));
}

ClanUnlockFrameListResult LocalRules::GetClanUnlockFrameList(const DbPlayer& player) const {
  return WithList<ClanUnlockFrameListResult>(colClanUnlockFrame.FindRecords({{"clanId", player.clanId}}));
}

ClanUnlockTitleListResult LocalRules::GetClanUnlockTitleList(const DbPlayer& player) const {
  return WithList<ClanUnlockTitleListResult>(colClanUnlockTitle.FindRecords({{"clanId", player.clanId}}));
}

GameServiceResult LocalRules::SetPlayerIcon(DbPlayer& player, const std::string& iconDataId) {
  const bool allowed = MayWear(Database().PlayerIcons, colPlayerUnlockIcon, player, iconDataId);
  return SetDecoration(player, player.iconId, iconDataId, allowed);
}

GameServiceResult LocalRules::SetPlayerFrame(DbPlayer& player, const std::string& frameDataId) {
  const bool allowed = MayWear(Database().PlayerFrames, colPlayerUnlockFrame, player, frameDataId);
  return SetDecoration(player, player.frameId, frameDataId, allowed);
}

GameServiceResult LocalRules::SetPlayerTitle(DbPlayer& player, const std::string& titleDataId) {
  const bool allowed = MayWear(Database().PlayerTitles, colPlayerUnlockTitle, player, titleDataId);
  return SetDecoration(player, player.titleId, titleDataId, allowed);
}

// `choice` must refer to a field of `player`, as `player.iconId` does in SetPlayerIcon, because
// only `player` is written to the table.
GameServiceResult LocalRules::SetDecoration(DbPlayer& player, std::string& choice, const std::string& dataId,
                                            bool allowed) {
  if (!allowed) return Refuse<GameServiceResult>(NOT_HAVE_PERMISSION);
  choice = dataId;
  colPlayer.Update(player);
  return {};
}

PlayerResult LocalRules::SelectFormation(DbPlayer& player, const std::string& formationName,
                                         EFormationType formationType) {
  if (!Database().Formations.Contains(formationName)) return Refuse<PlayerResult>(INVALID_FORMATION_DATA);
  // Any formation may serve for either use, whatever its own type.
  if (formationType == EFormationType::Stage) player.selectedFormation = formationName;
  // Each use has its own field, so choosing an arena formation leaves the stage formation as it
  // is.
  if (formationType == EFormationType::Arena) player.selectedArenaFormation = formationName;
  colPlayer.Update(player);
  return WithPlayer(player);
}

// An empty `characterId` clears the position. Otherwise the item must be found among the player's
// own and be a character, not equipment. The whole list is returned because a swap changes two
// slots.
FormationListResult LocalRules::SetFormation(const DbPlayer& player, const std::string& characterId,
                                             const std::string& formationName, int position) {
  std::string storedId;
  if (!characterId.empty()) {
    const auto character = GetPlayerItem(player.id, characterId);
    if (!character || !character->ToRecord()->CharacterData()) return Refuse<FormationListResult>(INVALID_ITEM_DATA);
    storedId = character->id;
  }
  HelperSetFormation(player.id, storedId, formationName, position);
  return GetFormationList(player);
}

// Keeps each character at no more than one position of a formation. With A at 0 and B at 1,
// placing A at 1 writes B to position 0 and A to position 1. The item is not checked here, so
// callers pass the id of a character the player owns, or an empty one.
void LocalRules::HelperSetFormation(const std::string& playerId, const std::string& characterId,
                                    const std::string& formationName, int position) {
  // The slot is read before anything is written, because it names the occupant who moves to the
  // character's former place.
  auto target = colPlayerFormation.FindOne({{"playerId", playerId}, {"dataId", formationName}, {"position", position}});
  if (!characterId.empty()) {
    // A character that is in the formation already changes places with whoever stands at the position.
    if (auto old =
            colPlayerFormation.FindOne({{"playerId", playerId}, {"dataId", formationName}, {"itemId", characterId}})) {
      // If the position was free, the former slot stays as a row with an empty item. If the
      // character already stands at the position, both lookups give the same row and its content
      // does not change.
      old->itemId = target ? target->itemId : "";
      colPlayerFormation.Update(*old);
    }
  }

  // An existing row is reused, so a position keeps a single row however often its character
  // changes.
  DbPlayerFormation slot = target.value_or(NewEntry<PlayerFormation>(playerId, formationName));
  slot.position = position;
  slot.itemId = characterId;
  if (target) return colPlayerFormation.Update(slot);
  colPlayerFormation.Insert(slot);
}

}  // namespace vornic
