/*
 * Answers the friend, helper, search, arena rival and chat operations from SQL tables. Queries for
 * players yield ids, which PublicRecord turns into records that other players may see. A
 * friendship is a pair of mirrored rows in `friend`, while `friendRequest` holds one directed row
 * from asker to asked, and accepting turns the second form into the first. The helper and arena
 * lists put stored players first and append the authored ones of LocalRules. Chat lines share one
 * table, where an empty channel name means the public chat and a clan id means that clan's chat.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "data/game_database.h"
#include "devservice/online_rules.h"
#include "localserver/shown_name.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

// Each friendship has a row in both directions, so counting by `playerId` alone gives the player's
// full number of friends.
constexpr char kCountFriends[] = "SELECT COUNT(*) FROM friend WHERE playerId=@id";

}  // namespace

// Slots for which GetPlayerItem finds nothing drop out, so an index in the result is not a
// position: with positions 0 and 2 filled, the team has two entries and the second one stands at
// position 2.
PlayerItem::List OnlineRules::TeamOf(const std::string& playerId, const std::string& formationId) const {
  auto slots = colPlayerFormation.FindAll({{"playerId", playerId}, {"dataId", formationId}});
  // The lookup asks for no order, and FillMainCharacter takes the front entry as the one with the
  // lowest position.
  std::ranges::sort(slots, {}, &DbPlayerFormation::position);
  PlayerItem::List team;
  for (const DbPlayerFormation& slot : slots) {
    if (const auto character = GetPlayerItem(playerId, slot.itemId)) team.push_back(character->ToRecord());
  }
  return team;
}

// With no team the fields stay as they came in the record, and GetHelperList later drops a friend
// whose `mainCharacter` is empty.
void OnlineRules::FillMainCharacter(Player& player) const {
  const PlayerItem::List team = TeamOf(player.id, player.selectedFormation);
  if (team.empty()) return;
  player.mainCharacter = team.front()->dataId;
  player.mainCharacterExp = team.front()->exp;
}

Player::Ptr OnlineRules::PublicRecord(const DbPlayer& player) const {
  Player::Ptr record = player.ToRecord();
  // The id and this token together are what GetPlayerByLoginToken accepts, so the token must be
  // gone before the record reaches another player.
  record->loginToken.clear();
  FillMainCharacter(*record);
  // Ids stored before they were checked may be anything.
  const auto known = [](std::string& id, const auto& table) {
    // Only the outgoing record is changed here; the stored row keeps its id.
    if (!table.Contains(id)) id.clear();
  };
  known(record->iconId, Database().PlayerIcons);
  known(record->frameId, Database().PlayerFrames);
  known(record->titleId, Database().PlayerTitles);
  return record;
}

// The query must give player ids in its first column and may use @id and @most. Its row order
// becomes the order of the list. `value()` throws for an id without a player, so the friend and
// request rows have to name existing players.
PlayerListResult OnlineRules::SelectPlayers(const std::string& query, const std::string& id) {
  PlayerListResult result;
  for (DbRowsReader ids = sql.ExecuteReader(query, {{"id", id}, {"most", kMostListed}}); ids.Read();) {
    result.list.push_back(PublicRecord(colPlayer.FindById(ids.GetString(0)).value()));
  }
  return result;
}

PlayerListResult OnlineRules::GetFriendList(const DbPlayer& player) {
  auto result = SelectPlayers("SELECT friendId FROM friend WHERE playerId=@id ORDER BY rowid LIMIT @most", player.id);
  // PublicRecord does not know who is asking, so the flag is set here, where every entry is a
  // friend of the caller.
  for (const Player::Ptr& other : result.list) other->isFriend = true;
  return result;
}

PlayerListResult OnlineRules::GetHelperList(const DbPlayer& player) {
  PlayerListResult result = GetFriendList(player);
  // A friend without a main character has nobody to lend. The authored helpers are added after
  // this test and are not subject to it.
  std::erase_if(result.list, [](const Player::Ptr& other) { return other->mainCharacter.empty(); });
  for (const Player::Ptr& authored : LocalRules::GetHelperList(player).list) result.list.push_back(authored);
  return result;
}

PlayerListResult OnlineRules::GetFriendRequestList(const DbPlayer& player) {
  return SelectPlayers("SELECT askerId FROM friendRequest WHERE askedId=@id ORDER BY rowid LIMIT @most", player.id);
}

// This is the mirror of GetFriendRequestList: there the player is the one asked and the askers are
// listed, here the player is the asker.
PlayerListResult OnlineRules::GetPendingRequestList(const DbPlayer& player) {
  return SelectPlayers("SELECT askedId FROM friendRequest WHERE askerId=@id ORDER BY rowid LIMIT @most", player.id);
}

// The SQL condition limits the search to the player and the player's friends, so strangers are not
// found whatever their names. The id in the sort key settles the order of names with equal search
// keys.
PlayerListResult OnlineRules::FindUser(const DbPlayer& player, const std::string& displayName) {
  PlayerListResult result;
  const auto found =
      FindNames(NameKind::Player, displayName,
                "ownerId=@id OR EXISTS (SELECT 1 FROM friend WHERE playerId=@id AND friendId=ownerId)", player.id);
  for (const std::string& id : found) result.list.push_back(PublicRecord(colPlayer.FindById(id).value()));
  // They are found by the ending of the name that holds the text, and shown in the order of the names.
  std::ranges::sort(result.list, {},
                    [](const Player::Ptr& one) { return std::pair(SearchKey(one->profileName), one->id); });
  return result;
}

// Testing one direction is enough, because FriendAccept writes both rows and FriendDelete removes
// both.
bool OnlineRules::AreFriends(const std::string& playerId, const std::string& otherId) {
  return sql
      .ExecuteScalar("SELECT 1 FROM friend WHERE playerId=@one AND friendId=@other",
                     {{"one", playerId}, {"other", otherId}})
      .has_value();
}

// RETURNING gives a row only if something was deleted, so one statement both removes the request
// and tells whether it existed. FriendAccept depends on that answer, while the decline and
// withdrawal operations ignore it.
bool OnlineRules::DeleteFriendRequest(const std::string& askerId, const std::string& askedId) {
  return sql
      .ExecuteScalar("DELETE FROM friendRequest WHERE askerId=@asker AND askedId=@asked RETURNING 1",
                     {{"asker", askerId}, {"asked", askedId}})
      .has_value();
}

// If A has asked B and B now asks A, FriendAccept consumes A's row and the two become friends
// without a second request. If a full friend list stops that, B's request is stored and waits.
GameServiceResult OnlineRules::FriendRequest(const DbPlayer& player, const std::string& targetPlayerId) {
  // The game offers this after a stage with an authored helper, who takes the request and never answers.
  if (Database().FakePlayers.Contains(targetPlayerId)) return {};
  // Refusing the player's own id and unknown ids here keeps such rows out of `friendRequest`,
  // where SelectPlayers would fail on an id without a player.
  if (targetPlayerId == player.id || !colPlayer.FindById(targetPlayerId)) return {INVALID_PLAYER_DATA};
  // Two who ask each other have agreed.
  if (AreFriends(player.id, targetPlayerId) || FriendAccept(player, targetPlayerId).Success()) return {};
  // OR IGNORE turns a conflict with an existing row into no change, so the call still succeeds.
  sql.ExecuteNonQuery("INSERT OR IGNORE INTO friendRequest VALUES (@asker, @asked)",
                      {{"asker", player.id}, {"asked", targetPlayerId}});
  // The new row lengthens two lists, the target's incoming one and the player's outgoing one, so
  // both are trimmed.
  KeepNewestRequests("friendRequest", "askedId", targetPlayerId);
  KeepNewestRequests("friendRequest", "askerId", player.id);
  return {};
}

GameServiceResult OnlineRules::FriendAccept(const DbPlayer& player, const std::string& targetPlayerId) {
  // Both players gain a friend, so both need room. Testing before the request is deleted leaves a
  // refused one waiting, to be accepted once there is space.
  if (CountRows(kCountFriends, player.id) >= kMostListed || CountRows(kCountFriends, targetPlayerId) >= kMostListed) {
    return {NOT_HAVE_PERMISSION};
  }
  // The deleted row is the proof that the target asked; without it nobody could be made a friend
  // against their will.
  if (!DeleteFriendRequest(targetPlayerId, player.id)) return {INVALID_PLAYER_DATA};
  // One statement inserts both directions, so a friendship is never stored by half.
  sql.ExecuteNonQuery("INSERT INTO friend VALUES (@one, @other), (@other, @one)",
                      {{"one", player.id}, {"other", targetPlayerId}});
  return {};
}

GameServiceResult OnlineRules::FriendDecline(const DbPlayer& player, const std::string& targetPlayerId) {
  DeleteFriendRequest(targetPlayerId, player.id);
  return {};
}

// The player is the asker here, so the arguments are the reverse of those in FriendDecline. Both
// succeed even when there is no such request.
GameServiceResult OnlineRules::FriendRequestDelete(const DbPlayer& player, const std::string& targetPlayerId) {
  DeleteFriendRequest(player.id, targetPlayerId);
  return {};
}

GameServiceResult OnlineRules::FriendDelete(const DbPlayer& player, const std::string& targetPlayerId) {
  // The two IN lists match the pair in either direction, so both mirrored rows go at once.
  sql.ExecuteNonQuery("DELETE FROM friend WHERE playerId IN (@one, @other) AND friendId IN (@one, @other)",
                      {{"one", player.id}, {"other", targetPlayerId}});
  return {};
}

FormationCharactersAndEquipmentsResult OnlineRules::GetFormationCharactersAndEquipments(
    const std::string& playerId, const std::string& formationDataId) const {
  using Result = FormationCharactersAndEquipmentsResult;
  if (!colPlayer.FindById(playerId)) return Refuse<Result>(INVALID_PLAYER_DATA);
  if (!Database().Formations.Contains(formationDataId)) return Refuse<Result>(INVALID_FORMATION_DATA);

  Result result;
  result.characters = TeamOf(playerId, formationDataId);
  for (const PlayerItem::Ptr& character : result.characters) {
    // Equipment names its wearer in `equipItemId`, so it is found from the item's side. All of it
    // goes into one flat list, and that field still tells which character wears it.
    const auto worn = colPlayerItem.FindRecords({{"playerId", playerId}, {"equipItemId", character->id}});
    result.equipments.insert(result.equipments.end(), worn.begin(), worn.end());
  }
  return result;
}

FormationCharactersAndEquipmentsResult OnlineRules::GetArenaFormationCharactersAndEquipments(
    const std::string& playerId) const {
  const auto player = colPlayer.FindById(playerId);
  // For an unknown player the formation name is empty, but the player is tested first, so the
  // refusal is INVALID_PLAYER_DATA.
  return GetFormationCharactersAndEquipments(playerId, player ? player->selectedArenaFormation : "");
}

// The join demands at least one slot whose item the rival owns, which leaves out those whom
// StartDuel would refuse for an empty team. For a score of 100, a rival at 90 comes before one at
// 130, since 10 is less than 30; equal distances go by rowid.
PlayerListResult OnlineRules::GetArenaOpponentList(const DbPlayer& player) {
  // The named players with an arena team whose scores lie nearest the player's, then the authored ones.
  PlayerListResult result = SelectPlayers(
      "SELECT rival.id FROM player rival WHERE rival.id<>@id AND rival.profileName<>'' AND EXISTS (SELECT 1 FROM "
      "playerFormation slot JOIN playerItem hero ON hero.id=slot.itemId AND hero.playerId=rival.id WHERE "
      "slot.playerId=rival.id AND slot.dataId=rival.selectedArenaFormation) ORDER BY ABS(rival.arenaScore-(SELECT "
      "arenaScore FROM player WHERE id=@id)), rival.rowid LIMIT " +
          std::to_string(kMostArenaRivals),
      player.id);
  for (const Player::Ptr& authored : LocalRules::GetArenaOpponentList(player).list) result.list.push_back(authored);
  return result;
}

StartDuelResult OnlineRules::StartDuel(const DbPlayer& player, const std::string& targetPlayerId) {
  if (Database().FakePlayers.Contains(targetPlayerId)) return LocalRules::StartDuel(player, targetPlayerId);
  FormationCharactersAndEquipmentsResult team = GetArenaFormationCharactersAndEquipments(targetPlayerId);
  // These refusals come before OpenDuel, which spends the stamina.
  if (targetPlayerId == player.id || team.characters.empty()) return Refuse<StartDuelResult>(INVALID_PLAYER_DATA);
  return OpenDuel(player, targetPlayerId, std::move(team.characters), std::move(team.equipments));
}

ChatMessageListResult OnlineRules::GetChatMessages(const DbPlayer&, int64_t lastTime) {
  return ReadChannel("", lastTime);
}

ChatMessageListResult OnlineRules::GetClanChatMessages(const DbPlayer& player, int64_t lastTime) {
  // Without this test an empty clan id would name the public channel, and a player without a clan
  // would read that instead.
  return player.clanId.empty() ? ChatMessageListResult() : ReadChannel(player.clanId, lastTime);
}

GameServiceResult OnlineRules::EnterChatMessage(const DbPlayer& player, const std::string& message) {
  return Post(player, "", message);
}

GameServiceResult OnlineRules::EnterClanChatMessage(const DbPlayer& player, const std::string& message) {
  // An empty clan id would otherwise send the line to the public channel.
  if (player.clanId.empty()) return {NOT_JOINED_CLAN};
  return Post(player, player.clanId, message);
}

// A line can be returned by more than one call, and its id tells the reader that it is the same
// one.
ChatMessageListResult OnlineRules::ReadChannel(const std::string& channel, int64_t lastTime) {
  // Times are whole seconds, so a line of the very second `lastTime` may still be new to the reader. The newest lines
  // are read from the end of the index by channel and time, however many lie before them.
  DbRowsReader rows = sql.ExecuteReader(
      "SELECT * FROM chat WHERE channel=@channel AND chatTime>=@time ORDER BY chatTime DESC, id DESC LIMIT @most",
      {{"channel", channel}, {"time", lastTime}, {"most", kMostChatLines}});
  ChatMessageListResult result;
  while (rows.Read()) {
    ChatMessage& line = *result.list.emplace_back(std::make_shared<ChatMessage>());
    line.id = std::to_string(rows.GetInt64("id"));
    line.playerId = rows.GetString("playerId");
    line.profileName = rows.GetString("profileName");
    line.clanId = rows.GetString("clanId");
    line.clanName = rows.GetString("clanName");
    line.message = rows.GetString("message");
    line.chatTime = rows.GetInt64("chatTime");
  }
  std::ranges::reverse(result.list);
  return result;
}

// The limit is applied by shortening the text, and only a line with nothing left is refused. The
// names are copied into the row, so old lines keep the names of the time they were written.
GameServiceResult OnlineRules::Post(const DbPlayer& player, const std::string& channel, const std::string& message) {
  const std::string line = FitText(message, kMostChatMessageCharacters);
  if (line.empty()) return {NOT_HAVE_PERMISSION};
  const Clan::Ptr clan = LoadClan(player.clanId);
  // The NULL leaves the choice of the id to the database. ReadChannel orders lines of the same
  // second by it.
  sql.ExecuteNonQuery("INSERT INTO chat VALUES (NULL, @channel, @player, @name, @clan, @clanName, @message, @time)",
                      {{"channel", channel},
                       {"player", player.id},
                       {"name", player.profileName},
                       {"clan", player.clanId},
                       {"clanName", clan ? clan->name : ""},
                       {"message", line},
                       {"time", WallClock::UnixSeconds()}});
  return {};
}

}  // namespace vornic
