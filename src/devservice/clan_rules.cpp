/*
 * Founds, searches, changes and dissolves clans, and handles join requests, check-ins, donations
 * and decorations. Membership is kept on the player's record as a clan id and a role; the clan's
 * own row names no owner. `SetMembership` writes those two for one player at a time, while
 * dissolving a clan resets all its members in one statement. Most actions check role, target and
 * price first and write only afterwards, so that a refusal leaves things as they were. Check-ins
 * and donations raise the clan's experience through `AddClanExp`.
 */
#include <algorithm>
#include <tuple>

#include "data/game_database.h"
#include "devservice/online_rules.h"
#include "localserver/shown_name.h"
#include "platform/core/guid.h"
#include "platform/core/numbers.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

constexpr char kCountMembers[] = "SELECT COUNT(*) FROM player WHERE clanId=@id";
constexpr char kCheckin[] = "checkin";
constexpr char kDonation[] = "donation";

/// The error key when the player has no clan or a lower role in it; else null.
const char* LacksRole(const DbPlayer& player, uint8_t role) {
  // Roles compare as numbers, so a leader also passes a check that asks for a manager.
  if (player.clanId.empty()) return NOT_JOINED_CLAN;
  return player.clanRole < role ? NOT_HAVE_PERMISSION : nullptr;
}

}  // namespace

Clan::Ptr OnlineRules::LoadClan(const std::string& clanId) {
  DbRowsReader row = sql.ExecuteReader("SELECT * FROM clan WHERE id=@id", {{"id", clanId}});
  // Null tells callers that there is no such clan.
  if (!row.Read()) return nullptr;
  auto clan = std::make_shared<Clan>();
  clan->id = clanId;
  clan->name = row.GetString("name");
  clan->exp = row.GetInt32("exp");
  clan->iconId = row.GetString("iconId");
  clan->frameId = row.GetString("frameId");
  clan->titleId = row.GetString("titleId");
  // The owner is whichever player holds the leader role in this clan. One must exist or `value()`
  // throws, so a leader has to be in place before a clan is loaded.
  clan->owner = PublicRecord(colPlayer.FindOne({{"clanId", clanId}, {"clanRole", IPlayer::kClanLeader}}).value());
  return clan;
}

void OnlineRules::StoreClan(const Clan& clan) {
  // Replaces the whole row, whether the clan is new or not. To change one field, load the clan,
  // set the field and store it; a half-filled clan would lose the rest.
  sql.ExecuteNonQuery("REPLACE INTO clan VALUES (@id, @name, @exp, @icon, @frame, @title)", {{"id", clan.id},
                                                                                             {"name", clan.name},
                                                                                             {"exp", clan.exp},
                                                                                             {"icon", clan.iconId},
                                                                                             {"frame", clan.frameId},
                                                                                             {"title", clan.titleId}});
}

// The clan must exist, as it is used without a test. The returned object already has the new
// experience, so callers pass it on without loading it again.
Clan::Ptr OnlineRules::AddClanExp(const std::string& clanId, int exp) {
  Clan::Ptr clan = LoadClan(clanId);
  clan->exp = SaturatingAdd(clan->exp, Granted(exp));
  StoreClan(*clan);
  return clan;
}

// Changes the caller's object as well as the row, so code that runs afterwards sees the new clan
// and role.
void OnlineRules::SetMembership(DbPlayer& player, const std::string& clanId, uint8_t role) {
  player.clanId = clanId;
  player.clanRole = role;
  colPlayer.Update(player);
  // No request is left over that would let another clan take a member away.
  sql.ExecuteNonQuery("DELETE FROM clanRequest WHERE playerId=@player", {{"player", player.id}});
}

bool OnlineRules::IsClanNameTaken(const std::string& name) {
  if (sql.ExecuteScalar("SELECT 1 FROM clan WHERE name=@name", {{"name", name}})) return true;
  // The callback looks up the present name of a clan by its id, and copes with an id whose clan is
  // gone.
  return olderClanNames.Shows(name, sql, [&](const std::string& id) {
    const auto stored = sql.ExecuteScalar("SELECT name FROM clan WHERE id=@id", {{"id", id}});
    return stored ? stored->text : "";
  });
}

CreateClanResult OnlineRules::CreateClan(DbPlayer& player, const std::string& clanName) {
  Clan clan;
  clan.id = NewGuid();
  // Fitted before any check, so that the name tested for being empty or taken is the very one that
  // gets stored.
  clan.name = FitName(clanName);
  if (clan.name.empty()) return Refuse<CreateClanResult>(EMPTY_CLAN_NAME);
  if (!player.clanId.empty()) return Refuse<CreateClanResult>(JOINED_CLAN);
  if (IsClanNameTaken(clan.name)) return Refuse<CreateClanResult>(EXISTED_PROFILE_NAME);
  const std::string& currencyId = Database().CurrencyFor(Database().createClanCurrencyType).id;
  const int price = Database().createClanCurrencyAmount;
  // The last refusal; from here on the price is paid and the clan is written.
  if (const char* error = ShortfallOf(player.id, currencyId, price)) return Refuse<CreateClanResult>(error);

  CreateClanResult result;
  result.updateCurrencies = {Pay(player.id, currencyId, price)};
  StoreClan(clan);
  IndexName(NameKind::Clan, clan.id, clan.name);
  // Must come before `LoadClan`, which looks for the leader among the players.
  SetMembership(player, clan.id, IPlayer::kClanLeader);
  result.clan = LoadClan(clan.id);
  return result;
}

ClanListResult OnlineRules::FindClan(const DbPlayer&, const std::string& clanName) {
  ClanListResult result;
  for (const std::string& id : FindNames(NameKind::Clan, clanName)) result.list.push_back(LoadClan(id));
  // Swapping only the experience sorts it downwards while names go upwards: B with 50, C with 90
  // and A with 50 come out as C, A, B.
  std::ranges::sort(result.list, [](const Clan::Ptr& one, const Clan::Ptr& other) {
    return std::tie(other->exp, one->name) < std::tie(one->exp, other->name);
  });
  return result;
}

ClanResult OnlineRules::GetClan(const DbPlayer& player) {
  ClanResult result;
  // A player without a clan needs no separate check: no row is found, and the null becomes the
  // error below.
  result.clan = LoadClan(player.clanId);
  return result.clan ? result : Refuse<ClanResult>(NOT_JOINED_CLAN);
}

PlayerListResult OnlineRules::GetClanMemberList(const DbPlayer& player) {
  if (player.clanId.empty()) return {};
  // Higher roles come first, so the leader heads the list.
  return SelectPlayers("SELECT id FROM player WHERE clanId=@id ORDER BY clanRole DESC, rowid LIMIT @most",
                       player.clanId);
}

PlayerListResult OnlineRules::GetClanJoinRequestList(const DbPlayer& player) {
  return SelectPlayers("SELECT playerId FROM clanRequest WHERE clanId=@id ORDER BY rowid LIMIT @most", player.clanId);
}

ClanListResult OnlineRules::GetClanJoinPendingRequestList(const DbPlayer& player) {
  ClanListResult result;
  DbRowsReader ids = sql.ExecuteReader("SELECT clanId FROM clanRequest WHERE playerId=@id ORDER BY rowid LIMIT @most",
                                       {{"id", player.id}, {"most", kMostListed}});
  while (ids.Read()) result.list.push_back(LoadClan(ids.GetString(0)));
  return result;
}

GameServiceResult OnlineRules::ClanJoinRequest(const DbPlayer& player, const std::string& clanId) {
  if (!player.clanId.empty()) return {JOINED_CLAN};
  if (!LoadClan(clanId)) return {NOT_AVAILABLE};
  // Asking the same clan again adds no second row and is no error.
  sql.ExecuteNonQuery("INSERT OR IGNORE INTO clanRequest VALUES (@clan, @player)",
                      {{"clan", clanId}, {"player", player.id}});
  // Trimmed from both sides: once for the clan that receives requests, once for the player who
  // sends them.
  KeepNewestRequests("clanRequest", "clanId", clanId);
  KeepNewestRequests("clanRequest", "playerId", player.id);
  return {};
}

// Deletes and reports in one statement: a value comes back only if there was a request. That lets
// `ClanJoinAccept` use up a request and learn whether it existed at the same time.
bool OnlineRules::DeleteJoinRequest(const std::string& clanId, const std::string& playerId) {
  return sql
      .ExecuteScalar("DELETE FROM clanRequest WHERE clanId=@clan AND playerId=@player RETURNING 1",
                     {{"clan", clanId}, {"player", playerId}})
      .has_value();
}

GameServiceResult OnlineRules::ClanJoinRequestDelete(const DbPlayer& player, const std::string& clanId) {
  // The outcome is ignored, so withdrawing a request that no longer exists succeeds too.
  DeleteJoinRequest(clanId, player.id);
  return {};
}

GameServiceResult OnlineRules::ClanJoinAccept(const DbPlayer& player, const std::string& targetPlayerId) {
  if (const char* error = LacksRole(player, IPlayer::kClanManager)) return {error};
  auto target = colPlayer.FindById(targetPlayerId);
  if (target && !target->clanId.empty()) return {JOINED_CLAN};
  // A full clan refuses before the request is touched, so it can still be accepted once a place is
  // free.
  if (CountRows(kCountMembers, player.clanId) >= kMostListed) return {NOT_HAVE_PERMISSION};
  // Kept last because it removes the request. An unknown player ends the test before anything is
  // deleted.
  if (!target || !DeleteJoinRequest(player.clanId, targetPlayerId)) return {INVALID_PLAYER_DATA};
  SetMembership(*target, player.clanId, IPlayer::kClanMember);
  return {};
}

GameServiceResult OnlineRules::ClanJoinDecline(const DbPlayer& player, const std::string& targetPlayerId) {
  if (const char* error = LacksRole(player, IPlayer::kClanManager)) return {error};
  DeleteJoinRequest(player.clanId, targetPlayerId);
  return {};
}

// Shared by dismissal, change of role and transfer. Without a `newRole` the target leaves the clan
// and falls back to the plain member role.
GameServiceResult OnlineRules::ChangeMember(const DbPlayer& player, uint8_t neededRole,
                                            const std::string& targetPlayerId, std::optional<uint8_t> newRole) {
  if (const char* error = LacksRole(player, neededRole)) return {error};
  // Searching within the player's clan makes a member of another clan as invalid as an unknown id.
  auto target = colPlayer.FindOne({{"id", targetPlayerId}, {"clanId", player.clanId}});
  if (!target) return {INVALID_PLAYER_DATA};
  // Only someone of a lower role can be changed. Managers cannot dismiss each other or the leader,
  // and nobody can act on themselves, since their own role is equal.
  if (target->clanRole >= player.clanRole) return {NOT_HAVE_PERMISSION};
  SetMembership(*target, newRole ? player.clanId : "", newRole.value_or(IPlayer::kClanMember));
  return {};
}

GameServiceResult OnlineRules::ClanMemberDelete(const DbPlayer& player, const std::string& targetPlayerId) {
  return ChangeMember(player, IPlayer::kClanManager, targetPlayerId, std::nullopt);
}

GameServiceResult OnlineRules::ClanSetRole(const DbPlayer& player, const std::string& targetPlayerId,
                                           uint8_t clanRole) {
  // Leadership cannot be given here, or a clan would have two leaders; `ClanOwnerTransfer` is the
  // way to pass it on.
  if (clanRole > IPlayer::kClanManager) return {NOT_HAVE_PERMISSION};
  return ChangeMember(player, IPlayer::kClanLeader, targetPlayerId, clanRole);
}

GameServiceResult OnlineRules::ClanOwnerTransfer(DbPlayer& player, const std::string& targetPlayerId) {
  GameServiceResult result = ChangeMember(player, IPlayer::kClanLeader, targetPlayerId, IPlayer::kClanLeader);
  // The old leader steps down only after the target has been promoted. If the change is refused,
  // the player stays leader and the clan is never left without one.
  if (result.Success()) SetMembership(player, player.clanId, IPlayer::kClanMember);
  return result;
}

GameServiceResult OnlineRules::ClanExit(DbPlayer& player) {
  if (player.clanId.empty()) return {NOT_JOINED_CLAN};
  // A clan without a leader could not be loaded, so the leader has to transfer or dissolve it
  // instead.
  if (player.clanRole == IPlayer::kClanLeader) return {CLAN_OWNER_CANNOT_EXIT};
  SetMembership(player, "", IPlayer::kClanMember);
  return {};
}

GameServiceResult OnlineRules::ClanTerminate(const DbPlayer& player) {
  if (const char* error = LacksRole(player, IPlayer::kClanLeader)) return {error};
  // Clears the members, open requests, chat and indexed name together with the clan. The id comes
  // from `player` in memory, which keeps it even after the first statement has emptied the stored
  // one.
  for (const char* statement :
       {"UPDATE player SET clanId='', clanRole=0 WHERE clanId=@id", "DELETE FROM clanRequest WHERE clanId=@id",
        "DELETE FROM chat WHERE channel=@id", "DELETE FROM clan WHERE id=@id",
        "DELETE FROM nameFragment WHERE kind=@clanKind AND ownerId=@id"}) {
    sql.ExecuteNonQuery(statement, {{"id", player.clanId}, {"clanKind", NameKind::Clan}});
  }
  return {};
}

// Check-ins and donations are counted for the player, so that changing clans does not pay twice in a day.
ClanCheckinStatusResult OnlineRules::GetClanCheckinStatus(const DbPlayer& player) {
  ClanCheckinStatusResult result;
  result.alreadyCheckin = CountDeeds(player.id, kCheckin) > 0;
  return result;
}

ClanCheckinResult OnlineRules::ClanCheckin(const DbPlayer& player) {
  if (player.clanId.empty()) return Refuse<ClanCheckinResult>(NOT_JOINED_CLAN);
  // One check-in counted is enough to refuse the next.
  if (CountDeeds(player.id, kCheckin) > 0) return Refuse<ClanCheckinResult>(NOT_HAVE_PERMISSION);

  ClanCheckinResult result;
  NoteDeed(player.id, kCheckin);
  // Adds the rewards to the result's list, so that the client learns its new balances.
  GrantCurrencies(player.id, Database().clanCheckinRewardCurrencies, result.updateCurrencies);
  result.clan = AddClanExp(player.clanId, Database().clanCheckinRewardClanExp);
  return result;
}

ClanDonationStatusResult OnlineRules::GetClanDonationStatus(const DbPlayer& player) {
  ClanDonationStatusResult result;
  result.clanDonateCount = CountDeeds(player.id, kDonation);
  result.maxClanDonation = Database().maxClanDonation;
  return result;
}

ClanDonationResult OnlineRules::ClanDonation(const DbPlayer& player, const std::string& clanDonationDataId) {
  using Result = ClanDonationResult;
  const auto* donation = Database().ClanDonations.Get(clanDonationDataId);
  if (!donation) return Refuse<Result>(INVALID_CLAN_DONATION_DATA);
  if (player.clanId.empty()) return Refuse<Result>(NOT_JOINED_CLAN);
  // With a maximum of 3, counts of 0, 1 and 2 pass and the fourth donation is refused.
  if (CountDeeds(player.id, kDonation) >= Database().maxClanDonation) return Refuse<Result>(NOT_HAVE_PERMISSION);
  const int price = donation->requireCurrencyAmount;
  // Tested before the donation is noted, so a player who cannot pay does not use up a turn.
  if (const char* error = ShortfallOf(player.id, donation->requireCurrencyId, price)) return Refuse<Result>(error);

  Result result;
  NoteDeed(player.id, kDonation);
  // Assigned first, then extended by the rewards. The other way round, the assignment would
  // overwrite what the grant had put into the list.
  result.updateCurrencies = {Pay(player.id, donation->requireCurrencyId, price)};
  GrantCurrencies(player.id, donation->rewardCurrencies, result.updateCurrencies);
  result.clan = AddClanExp(player.clanId, donation->rewardClanExp);
  return result;
}

// Sets icon, frame or title alike: `choice` names the field and `unlocks` the matching collection.
// A null `decoration` stands for an id that the database does not have.
template <class Unlock>
GameServiceResult OnlineRules::Decorate(const DbPlayer& player, std::string IClan::*choice,
                                        const GenericUnlockable* decoration, const Collection<Unlock>& unlocks) {
  if (const char* error = LacksRole(player, IPlayer::kClanManager)) return {error};
  if (!decoration) return {INVALID_ITEM_DATA};
  // Decorations that are not locked are open to every clan. A locked one needs an unlock record of
  // the clan, not of the player who chooses it.
  if (decoration->locked && !unlocks.FindOne({{"clanId", player.clanId}, {"dataId", decoration->Id()}})) {
    return {NOT_HAVE_PERMISSION};
  }
  const Clan::Ptr clan = LoadClan(player.clanId);
  (*clan).*choice = decoration->Id();
  StoreClan(*clan);
  return {};
}

GameServiceResult OnlineRules::SetClanIcon(const DbPlayer& player, const std::string& iconDataId) {
  return Decorate(player, &IClan::iconId, Database().ClanIcons.Get(iconDataId), colClanUnlockIcon);
}

GameServiceResult OnlineRules::SetClanFrame(const DbPlayer& player, const std::string& frameDataId) {
  return Decorate(player, &IClan::frameId, Database().ClanFrames.Get(frameDataId), colClanUnlockFrame);
}

GameServiceResult OnlineRules::SetClanTitle(const DbPlayer& player, const std::string& titleDataId) {
  return Decorate(player, &IClan::titleId, Database().ClanTitles.Get(titleDataId), colClanUnlockTitle);
}

}  // namespace vornic
