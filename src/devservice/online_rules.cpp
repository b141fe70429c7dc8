/*
 * Adds the online parts to `LocalRules`: the tables and indexes they need, the search for names,
 * and helpers for deeds, prices and grants. The constructor brings the database up to date in one
 * transaction. After that, `EnterPlayer` turns a login token into a player and fills the shared
 * stores for that player alone, so requests must not overlap. Many overrides check their input
 * against the game data or a length limit and leave the rest to `LocalRules`.
 */
#include "devservice/online_rules.h"

#include "data/game_database.h"
#include "localserver/shown_name.h"
#include "platform/core/utf8.h"
#include "platform/core/wall_clock.h"
#include "service/base_game_service.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

// The text before the first space must be the table's name, since `Schema` cuts it there. A table
// that exists already is left as it is, so a column added here does not reach older databases by
// itself. Some inserts give their values by position and depend on the order of the columns.
constexpr const char* kTables[] = {
    "friendRequest (askerId TEXT, askedId TEXT, PRIMARY KEY (askerId, askedId))",
    "friend (playerId TEXT, friendId TEXT, PRIMARY KEY (playerId, friendId))",
    "clan (id TEXT PRIMARY KEY, name TEXT, exp INTEGER, iconId TEXT, frameId TEXT, titleId TEXT)",
    "clanRequest (clanId TEXT, playerId TEXT, PRIMARY KEY (clanId, playerId))",
    "chat (id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT, playerId TEXT, profileName TEXT, clanId TEXT, "
    "clanName TEXT, message TEXT, chatTime INTEGER)",
    "mail (id TEXT PRIMARY KEY, playerId TEXT, title TEXT, content TEXT, currencies TEXT, items TEXT, "
    "isRead INTEGER DEFAULT 0, isClaim INTEGER DEFAULT 0, sentTimestamp INTEGER)",
    "bossEvent (id TEXT PRIMARY KEY, type INTEGER, clanId TEXT, dataId TEXT, remainingHp INTEGER, startTime INTEGER, "
    "endTime INTEGER, closed INTEGER DEFAULT 0)",
    "bossDamage (eventId TEXT, playerId TEXT, damage INTEGER, PRIMARY KEY (eventId, playerId))",
    "storeOffer (playerId TEXT, storeId TEXT, offer TEXT, endTime INTEGER, PRIMARY KEY (playerId, storeId))",
    "deed (playerId TEXT, deed TEXT, day INTEGER)",
    // Every ending of each player's and clan's name in folded letter case, so that a search for any part of a name is
    // one look-up.
    "nameFragment (kind INTEGER, fragment TEXT, ownerId TEXT, PRIMARY KEY (kind, fragment, ownerId)) WITHOUT ROWID",
};

/// What the lists and the polls are read by, so that none reads a whole table.
constexpr const char* kIndexes[] = {
    "chatByChannelTime ON chat (channel, chatTime)",
    "friendRequestByAsked ON friendRequest (askedId)",
    "clanRequestByPlayer ON clanRequest (playerId)",
    "mailByPlayer ON mail (playerId, sentTimestamp)",
    "deedByPlayer ON deed (playerId, deed, day)",
    "nameFragmentByOwner ON nameFragment (kind, ownerId)",
    "playerByClan ON player (clanId)",
    "playerByLoginToken ON player (loginToken)",
};

/// Refuses an id that the table of the game data does not have; else applies the rule.
template <class Table, class Rule>
GameServiceResult IfKnown(const Table& table, const std::string& dataId, const Rule& rule) {
  // The rule is not even called for an unknown id, so nothing is changed by then.
  return table.Contains(dataId) ? rule() : GameServiceResult{INVALID_ITEM_DATA};
}

}  // namespace

SqliteServerSchema OnlineRules::Schema() {
  SqliteServerSchema schema;
  // "friend (playerId TEXT, ..." gives "friend". The indexes, by contrast, are listed as whole
  // statements.
  for (const std::string_view table : kTables) schema.tables.emplace_back(table.substr(0, table.find(' ')));
  for (const char* index : kIndexes) schema.indexes.push_back(std::string("CREATE INDEX ") + index);
  return schema;
}

// Some indexes are on the player table, which is not in `kTables`, so it must exist by the time
// the base class is constructed.
OnlineRules::OnlineRules(SqliteStorage& source, const RuleOptions& ruleOptions)
    : LocalRules(source, ruleOptions), sql(source), passwordCost(ruleOptions.passwordCost) {
  Transaction transaction(sql);
  // Has to be asked before the tables are created, for afterwards the answer would be yes in any
  // case. As all is one transaction, a start that fails halfway leaves no `nameFragment` behind,
  // and the next one fills it from the beginning.
  const bool namesIndexed = sql.ExecuteScalar("SELECT 1 FROM sqlite_master WHERE name='nameFragment'").has_value();
  for (const char* table : kTables) sql.ExecuteNonQuery(std::string("CREATE TABLE IF NOT EXISTS ") + table);
  for (const char* index : kIndexes) sql.ExecuteNonQuery(std::string("CREATE INDEX IF NOT EXISTS ") + index);
  if (!namesIndexed) {
    for (DbRowsReader named = sql.ExecuteReader("SELECT id, profileName FROM player WHERE profileName<>''");
         named.Read();) {
      IndexName(NameKind::Player, named.GetString(0), named.GetString(1));
    }
    for (DbRowsReader clans = sql.ExecuteReader("SELECT id, name FROM clan"); clans.Read();) {
      IndexName(NameKind::Clan, clans.GetString(0), clans.GetString(1));
    }
  }
  // Before anyone waits for them, and a row at a time: the service may keep many players.
  olderProfileNames = ListOlderNames("SELECT id, profileName FROM player");
  olderClanNames = ListOlderNames("SELECT id, name FROM clan");
  transaction.Commit();
}

// The query must give the id in its first column and the name in its second.
OlderNames OnlineRules::ListOlderNames(const std::string& query) {
  OlderNames names;
  DbRowsReader rows = sql.ExecuteReader(query);
  while (rows.Read()) names.Note(rows.GetString(0), rows.GetString(1));
  return names;
}

std::optional<DbPlayer> OnlineRules::EnterPlayer(const std::string& loginToken) {
  // An empty token is turned away before the look-up, where it would match any player stored with
  // an empty one.
  auto player = loginToken.empty() ? std::nullopt : colPlayer.FindOne({{"loginToken", loginToken}});
  if (!player) return std::nullopt;

  // Whether an item is worn or fielded is asked of the stores.
  Player::ClearData();
  // The stores belong to the classes, not to this object. Without clearing them, the items and
  // formations of the player served before could be taken for this one's.
  PlayerItem::ClearData();
  PlayerFormation::ClearData();
  Player::SetCurrentPlayer(player->ToRecord());
  PlayerItem::SetDataRange(GetItemList(*player).list);
  PlayerFormation::SetDataRange(GetFormationList(*player).list);
  return player;
}

ServiceTimeResult OnlineRules::GetServiceTime() {
  ServiceTimeResult result;
  result.serviceTime = WallClock::UnixSeconds();
  return result;
}

PlayerResult OnlineRules::Register(const std::string& username, const std::string& password) {
  // Counted in characters, not bytes, so "é" is one. What is too long gets the same answer as what
  // is empty, and `LocalRules` never sees it.
  if (Utf8::Length(username) > kMostUsernameCharacters || Utf8::Length(password) > kMostPasswordCharacters) {
    return Refuse<PlayerResult>(EMPTY_USERNAME_OR_PASSWORD);
  }
  PlayerResult result = LocalRules::Register(username, password);
  // Needs no check here, since `Welcome` does nothing for a refused result.
  Welcome(result);
  return result;
}

PlayerResult OnlineRules::GuestLogin(const std::string& deviceId) {
  if (Utf8::Length(deviceId) > kMostDeviceIdCharacters) return Refuse<PlayerResult>(EMPTY_USERNAME_OR_PASSWORD);
  // Must be asked before the login: if that creates the account, a newcomer looks the same as a
  // returning guest afterwards, and the gift would never be sent.
  const bool isNew = !IsGuest(deviceId);
  PlayerResult result = LocalRules::GuestLogin(deviceId);
  if (isNew) Welcome(result);
  return result;
}

PlayerResult OnlineRules::SetProfileName(DbPlayer& player, const std::string& profileName) {
  PlayerResult result = LocalRules::SetProfileName(player, profileName);
  // Indexes the name that `player` holds after the rule has run, not the argument. After a refusal
  // the old fragments stay, as the old name does.
  if (result.Success()) IndexName(NameKind::Player, player.id, player.profileName);
  return result;
}

GameServiceResult OnlineRules::SetPlayerIcon(DbPlayer& player, const std::string& iconDataId) {
  return IfKnown(Database().PlayerIcons, iconDataId, [&] { return LocalRules::SetPlayerIcon(player, iconDataId); });
}

GameServiceResult OnlineRules::SetPlayerFrame(DbPlayer& player, const std::string& frameDataId) {
  return IfKnown(Database().PlayerFrames, frameDataId, [&] { return LocalRules::SetPlayerFrame(player, frameDataId); });
}

GameServiceResult OnlineRules::SetPlayerTitle(DbPlayer& player, const std::string& titleDataId) {
  return IfKnown(Database().PlayerTitles, titleDataId, [&] { return LocalRules::SetPlayerTitle(player, titleDataId); });
}

FormationListResult OnlineRules::SetFormation(const DbPlayer& player, const std::string& characterId,
                                              const std::string& formationName, int position) {
  // `formationName` is looked up as an id in the game data, so a player cannot make up formations
  // of their own.
  if (!Database().Formations.Contains(formationName)) return Refuse<FormationListResult>(INVALID_FORMATION_DATA);
  return LocalRules::SetFormation(player, characterId, formationName, position);
}

bool OnlineRules::IsGuest(const std::string& deviceId) const {
  return colPlayerAuth.FindOne({{"type", BaseGameService::AUTH_GUEST}, {"username", deviceId}}).has_value();
}

// Reads in a transaction of its own and hands back a copy of the digest, or nothing when there is
// no such account.
std::optional<std::string> OnlineRules::StoredDigest(const std::string& type, const std::string& username) {
  Transaction transaction(sql);
  const auto auth = colPlayerAuth.FindOne({{"type", type}, {"username", username}});
  transaction.Commit();
  return auth ? std::optional(auth->password) : std::nullopt;
}

// Refused whatever the arguments, which is why they have no names; nothing is granted.
ItemResult OnlineRules::OpenIapPackage_iOS(const DbPlayer&, const std::string&, const std::string&) const {
  return Refuse<ItemResult>(NOT_AVAILABLE);
}

ItemResult OnlineRules::OpenIapPackage_Android(const DbPlayer&, const std::string&, const std::string&,
                                               const std::string&) const {
  return Refuse<ItemResult>(NOT_AVAILABLE);
}

// Whole days since the Unix epoch, so the day changes at midnight UTC and not at the player's.
// With 86,400 seconds to a day, second 172,799 is still in day 1 and second 172,800 begins day 2.
int64_t OnlineRules::Today() { return WallClock::UnixSeconds() / kSecondsPerDay; }

// Names are stored and searched by the same key, or they would not meet. The constructor fills the
// index only when its table is new, so after a change here the fragments already stored would keep
// the old form.
std::string OnlineRules::SearchKey(std::string_view text) { return Utf8::FoldCase(ShownForm(text)); }

void OnlineRules::IndexName(NameKind kind, const std::string& ownerId, const std::string& name) {
  // The old endings go first, even if the new name is then too long to index; otherwise a player
  // would still be found by a former name.
  sql.ExecuteNonQuery("DELETE FROM nameFragment WHERE kind=@kind AND ownerId=@owner",
                      {{"kind", kind}, {"owner", ownerId}});
  const std::u32string folded = Utf8::Decode(SearchKey(name));
  // The endings of a name take room as its square, so a long one kept from before names had a bound is found by none.
  if (folded.size() > kMostIndexedNameCharacters) return;
  // A key of "mara" is stored as "mara", "ara", "ra" and "a". It is cut between decoded
  // characters, not bytes, so no fragment begins in the middle of one. An empty name stores
  // nothing.
  for (size_t from = 0; from < folded.size(); ++from) {
    sql.ExecuteNonQuery("INSERT OR IGNORE INTO nameFragment VALUES (@kind, @fragment, @owner)",
                        {{"kind", kind}, {"fragment", Utf8::Encode(folded.substr(from))}, {"owner", ownerId}});
  }
}

// `skip` is pasted into the query as SQL, so it must be a fixed condition and never a player's
// text; it may refer to `@id`. Owners for whom it holds are left out, and so are those for whom it
// is NULL, as NOT NULL is NULL again.
std::vector<std::string> OnlineRules::FindNames(NameKind kind, const std::string& searched, const char* skip,
                                                const std::string& id) {
  // A name holds the text when one of its endings begins with it. No character's code lies past the end mark. The
  // order makes the search walk the key, where the index by owner would read every name.
  const std::string key = SearchKey(searched);
  // The key "ar" finds "mara" through its ending "ara", which lies between "ar" and "ar" with the
  // end mark. UTF-8 goes no higher than F4 8F BF BF, so F4 90 sorts after any character that may
  // follow the key. DISTINCT names an owner once even if several endings match, as "a" does twice
  // in "mara".
  DbRowsReader found = sql.ExecuteReader(
      std::string("SELECT DISTINCT ownerId FROM nameFragment WHERE kind=@kind AND fragment>=@key AND fragment<@end AND "
                  "NOT (") +
          skip + ") ORDER BY fragment LIMIT @most",
      {{"kind", kind}, {"key", key}, {"end", key + "\xF4\x90"}, {"id", id}, {"most", kMostFound}});
  std::vector<std::string> ids;
  while (found.Read()) ids.push_back(found.GetString(0));
  return ids;
}

// `table` and `column` become part of the SQL, so they must be fixed names, and the table must
// have a rowid, which `nameFragment` lacks.
void OnlineRules::KeepNewestRequests(const char* table, const char* column, const std::string& value) {
  const std::string rows = std::string("SELECT rowid FROM ") + table + " WHERE " + column + "=@value";
  // SQLite takes OFFSET only after a LIMIT, and -1 stands for no limit. Sorted from the newest,
  // the first `kMostListed` rows are passed over and the rest deleted; with no more than that
  // many, nothing is.
  sql.ExecuteNonQuery(
      std::string("DELETE FROM ") + table + " WHERE rowid IN (" + rows + " ORDER BY rowid DESC LIMIT -1 OFFSET @most)",
      {{"value", value}, {"most", kMostListed}});
}

// The query must be a COUNT that uses `@id`. Such a query gives a row even when nothing matches,
// so the result can be read without a check.
int OnlineRules::CountRows(const char* query, const std::string& id) {
  return static_cast<int>(sql.ExecuteScalar(query, {{"id", id}})->integer);
}

// Adds a row each time, and the table has no key to merge them, so a deed done three times in a
// day counts as three.
void OnlineRules::NoteDeed(const std::string& playerId, const std::string& deed) {
  sql.ExecuteNonQuery("INSERT INTO deed VALUES (@player, @deed, @day)",
                      {{"player", playerId}, {"deed", deed}, {"day", Today()}});
}

int OnlineRules::CountDeeds(const std::string& playerId, const std::string& deed, int64_t day) {
  const auto count = sql.ExecuteScalar("SELECT COUNT(*) FROM deed WHERE playerId=@player AND deed=@deed AND day=@day",
                                       {{"player", playerId}, {"deed", deed}, {"day", day}});
  return static_cast<int>(count->integer);
}

// Answers null when the price can be paid, else the error to refuse with. The currency is checked
// first, so an unknown one is reported as such and not as a lack of money.
const char* OnlineRules::ShortfallOf(const std::string& playerId, const std::string& currencyId, int price) {
  if (!Database().Currencies.Contains(currencyId)) return INVALID_CURRENCY_DATA;
  if (CanPay(playerId, currencyId, price)) return nullptr;
  if (currencyId == Database().softCurrency.id) return NOT_ENOUGH_SOFT_CURRENCY;
  return currencyId == Database().hardCurrency.id ? NOT_ENOUGH_HARD_CURRENCY : NOT_ENOUGH_CURRENCY;
}

void OnlineRules::GrantCurrencies(const std::string& playerId, const std::vector<CurrencyAmount>& amounts,
                                  PlayerCurrency::List& balances) {
  for (const CurrencyAmount& granted : amounts) {
    // An unknown currency is passed over without an error, and the other amounts are still
    // granted.
    if (!Database().Currencies.Contains(granted.id)) continue;
    // Drops the balance noted earlier for the same currency. If one call grants 10 and then 5 of
    // it, the list ends with one entry, from the second grant, and not with an outdated one beside
    // it.
    std::erase_if(balances, [&](const auto& balance) { return balance->dataId == granted.id; });
    balances.push_back(AddCurrency(playerId, granted.id, granted.amount));
  }
}

}  // namespace vornic
