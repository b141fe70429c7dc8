#include "devservice/online_rules.h"

#include "data/game_database.h"
#include "platform/core/utf8.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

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
};

}  // namespace

std::vector<std::string> OnlineRules::TableNames() {
  std::vector<std::string> names;
  for (const std::string_view table : kTables) names.emplace_back(table.substr(0, table.find(' ')));
  return names;
}

OnlineRules::OnlineRules(SqliteStorage& source, const RuleOptions& ruleOptions)
    : LocalRules(source, ruleOptions), sql(source) {
  Transaction transaction(sql);
  for (const char* table : kTables) sql.ExecuteNonQuery(std::string("CREATE TABLE IF NOT EXISTS ") + table);
  // Before anyone waits for them, and a row at a time: the service may keep many players.
  olderProfileNames = ListOlderNames("SELECT id, profileName FROM player");
  olderClanNames = ListOlderNames("SELECT id, name FROM clan");
  transaction.Commit();
}

OlderNames OnlineRules::ListOlderNames(const std::string& query) {
  OlderNames names;
  DbRowsReader rows = sql.ExecuteReader(query);
  while (rows.Read()) names.Note(rows.GetString(0), rows.GetString(1));
  return names;
}

std::optional<DbPlayer> OnlineRules::EnterPlayer(const std::string& loginToken) {
  auto player = loginToken.empty() ? std::nullopt : colPlayer.FindOne({{"loginToken", loginToken}});
  if (!player) return std::nullopt;

  // Whether an item is worn or fielded is asked of the stores.
  Player::ClearData();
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
  PlayerResult result = LocalRules::Register(username, password);
  Welcome(result);
  return result;
}

PlayerResult OnlineRules::GuestLogin(const std::string& deviceId) {
  const auto playersBefore = sql.ExecuteScalar("SELECT COUNT(*) FROM player");
  PlayerResult result = LocalRules::GuestLogin(deviceId);
  if (sql.ExecuteScalar("SELECT COUNT(*) FROM player") != playersBefore) Welcome(result);
  return result;
}

ItemResult OnlineRules::OpenIapPackage_iOS(const DbPlayer&, const std::string&, const std::string&) const {
  return Refuse<ItemResult>(NOT_AVAILABLE);
}

ItemResult OnlineRules::OpenIapPackage_Android(const DbPlayer&, const std::string&, const std::string&,
                                               const std::string&) const {
  return Refuse<ItemResult>(NOT_AVAILABLE);
}

int64_t OnlineRules::Today() { return WallClock::UnixSeconds() / kSecondsPerDay; }

bool OnlineRules::Matches(const std::string& name, const std::string& searched) {
  return !name.empty() && Utf8::FoldCase(name).find(Utf8::FoldCase(Utf8::Trim(searched))) != std::string::npos;
}

void OnlineRules::NoteDeed(const std::string& playerId, const std::string& deed) {
  sql.ExecuteNonQuery("INSERT INTO deed VALUES (@player, @deed, @day)",
                      {{"player", playerId}, {"deed", deed}, {"day", Today()}});
}

int OnlineRules::CountDeeds(const std::string& playerId, const std::string& deed, int64_t day) {
  const auto count = sql.ExecuteScalar("SELECT COUNT(*) FROM deed WHERE playerId=@player AND deed=@deed AND day=@day",
                                       {{"player", playerId}, {"deed", deed}, {"day", day}});
  return static_cast<int>(count->integer);
}

const char* OnlineRules::ShortfallOf(const std::string& playerId, const std::string& currencyId, int price) {
  if (!Database().Currencies.Contains(currencyId)) return INVALID_CURRENCY_DATA;
  if (CanPay(playerId, currencyId, price)) return nullptr;
  if (currencyId == Database().softCurrency.id) return NOT_ENOUGH_SOFT_CURRENCY;
  return currencyId == Database().hardCurrency.id ? NOT_ENOUGH_HARD_CURRENCY : NOT_ENOUGH_CURRENCY;
}

void OnlineRules::GrantCurrencies(const std::string& playerId, const std::vector<CurrencyAmount>& amounts,
                                  PlayerCurrency::List& balances) {
  for (const CurrencyAmount& granted : amounts) {
    if (!Database().Currencies.Contains(granted.id)) continue;
    std::erase_if(balances, [&](const auto& balance) { return balance->dataId == granted.id; });
    balances.push_back(AddCurrency(playerId, granted.id, granted.amount));
  }
}

}  // namespace vornic
