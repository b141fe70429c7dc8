/*
 * Stores the players' mail as rows of one table and pays out what is attached to it. Attachments
 * travel as JSON text: `Parcel` writes them into a letter, `SendMail` stores it, and
 * `ClaimMailRewards` reads them back and grants them. The methods that read, claim or delete one
 * letter first go through `LoadMail`, which finds it only for its owner, so their later statements
 * can name the id alone.
 */
#include "data/game_database.h"
#include "data/item.h"
#include "devservice/online_rules.h"
#include "platform/content/schema.h"
#include "platform/core/guid.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

constexpr int kWelcomeSoftCurrency = 500;
constexpr int kWelcomeHardCurrency = 50;
constexpr int kWelcomeMaterials = 3;

/// Empty when nothing is attached.
std::string WriteAttachments(std::vector<IdAmountPair> pairs) {
  // Of {gold, 5}, {"", 3} and {gem, 0} only the first stays. If none stays, the text is empty
  // rather than "[]", because `ReadRow` takes any text at all for a reward.
  std::erase_if(pairs, [](const IdAmountPair& pair) { return pair.id.empty() || pair.amount <= 0; });
  return pairs.empty() ? "" : WriteValue(pairs).ToJson();
}

// Undoes `WriteAttachments`. Empty text, which stands for nothing attached, is not JSON and so
// must not reach the parser.
std::vector<IdAmountPair> ReadAttachments(const std::string& json) {
  std::vector<IdAmountPair> pairs;
  ReadContext context{.lenient = true};
  if (!json.empty()) ReadValue(pairs, Value::ParseJson(json), context);
  return pairs;
}

Mail::Ptr ReadRow(const DbRowsReader& row) {
  auto mail = std::make_shared<Mail>();
  mail->id = row.GetString("id");
  mail->title = row.GetString("title");
  mail->content = row.GetString("content");
  mail->currencies = row.GetString("currencies");
  mail->items = row.GetString("items");
  // Derived, not stored, and still true once the reward is claimed, so a claim has to check
  // `isClaim` too.
  mail->hasReward = !mail->currencies.empty() || !mail->items.empty();
  mail->isRead = row.GetBoolean("isRead");
  mail->isClaim = row.GetBoolean("isClaim");
  mail->sentTimestamp = row.GetInt64("sentTimestamp");
  return mail;
}

}  // namespace

IMail OnlineRules::Parcel(std::string title, std::string content, const std::vector<CurrencyAmount>& currencies,
                          const std::vector<ItemAmount>& items) {
  std::vector<IdAmountPair> currencyPairs;
  currencyPairs.reserve(currencies.size());
  for (const CurrencyAmount& attached : currencies) currencyPairs.push_back({attached.id, attached.amount});
  std::vector<IdAmountPair> itemPairs;
  itemPairs.reserve(items.size());
  for (const ItemAmount& attached : items) itemPairs.push_back({attached.Id(), attached.amount});

  IMail mail;
  mail.title = std::move(title);
  mail.content = std::move(content);
  mail.currencies = WriteAttachments(currencyPairs);
  mail.items = WriteAttachments(itemPairs);
  return mail;
}

// Takes the outcome of a registration or login as it comes. A refused one gets no mail, and its
// `player` is not touched.
void OnlineRules::Welcome(const PlayerResult& newcomer) {
  if (!newcomer.Success()) return;
  // The game's data has no word on this gift, so it is some more of the first stack that one starts with.
  std::vector<ItemAmount> items;
  // If the first start item has a `MaxStack` of 1 and the second one of 99, the gift is three of
  // the second. If none stacks, the letter carries the currencies alone.
  for (const ItemAmount& start : Database().startItems) {
    if (items.empty() && start.item && start.item->MaxStack() > 1) items.emplace_back(start.item, kWelcomeMaterials);
  }
  SendMail(
      newcomer.player->id,
      Parcel("Welcome, traveller!", "The road is long and the inns are dear. Here is something to start you off.",
             {{Database().softCurrency.id, kWelcomeSoftCurrency}, {Database().hardCurrency.id, kWelcomeHardCurrency}},
             items));
}

std::string OnlineRules::SendMail(const std::string& playerId, const IMail& mail) {
  std::string id = NewGuid();
  // The values go in by position, so they must follow the column order of the mail table in
  // `kTables`. The two zeros are `isRead` and `isClaim`. A `sentTimestamp` of 0 means now.
  sql.ExecuteNonQuery("INSERT INTO mail VALUES (@id, @player, @title, @content, @currencies, @items, 0, 0, @time)",
                      {{"id", id},
                       {"player", playerId},
                       {"title", mail.title},
                       {"content", mail.content},
                       {"currencies", mail.currencies},
                       {"items", mail.items},
                       {"time", mail.sentTimestamp != 0 ? mail.sentTimestamp : WallClock::UnixSeconds()}});
  return id;
}

// Answers null both for an unknown id and for another player's letter, so a caller cannot tell the
// two apart.
Mail::Ptr OnlineRules::LoadMail(const std::string& playerId, const std::string& id) {
  DbRowsReader row =
      sql.ExecuteReader("SELECT * FROM mail WHERE id=@id AND playerId=@player", {{"id", id}, {"player", playerId}});
  return row.Read() ? ReadRow(row) : nullptr;
}

MailListResult OnlineRules::GetMailList(const DbPlayer& player) {
  // Nothing runs between requests, so the rewards of an event whose time is up go out now.
  CloseEndedEvents();
  // Read after the events are closed, so that letters sent by the closing are in the list. Letters
  // of the same second are ordered by rowid, the latest stored first.
  MailListResult result;
  DbRowsReader rows =
      sql.ExecuteReader("SELECT * FROM mail WHERE playerId=@player ORDER BY sentTimestamp DESC, rowid DESC LIMIT @most",
                        {{"player", player.id}, {"most", kMostListed}});
  while (rows.Read()) result.list.push_back(ReadRow(rows));
  return result;
}

MailsCountResult OnlineRules::GetMailsCount(const DbPlayer& player) {
  MailsCountResult result;
  CloseEndedEvents();
  // Counts read and claimed letters as well, and without the limit of `GetMailList`, so it may
  // exceed the length of that list.
  result.count = CountRows("SELECT COUNT(*) FROM mail WHERE playerId=@id", player.id);
  return result;
}

ReadMailResult OnlineRules::ReadMail(const DbPlayer& player, const std::string& id) {
  ReadMailResult result;
  result.mail = LoadMail(player.id, id);
  if (!result.mail) return Refuse<ReadMailResult>(NOT_HAVE_PERMISSION);
  sql.ExecuteNonQuery("UPDATE mail SET isRead=1 WHERE id=@id", {{"id", id}});
  // The letter was loaded before the update, so the copy that is handed back has to be changed by
  // hand.
  result.mail->isRead = true;
  return result;
}

ItemResult OnlineRules::ClaimMailRewards(const DbPlayer& player, const std::string& id) {
  const Mail::Ptr mail = LoadMail(player.id, id);
  if (!mail || !mail->hasReward || mail->isClaim) return Refuse<ItemResult>(NOT_HAVE_PERMISSION);

  ItemResult result;
  // `isClaim` is what turns a second claim away, so it must be stored in the same transaction as
  // the grants below.
  sql.ExecuteNonQuery("UPDATE mail SET isRead=1, isClaim=1 WHERE id=@id", {{"id", id}});
  for (const auto& [currencyId, amount] : ReadAttachments(mail->currencies)) {
    GrantCurrencies(player.id, {{currencyId, amount}}, result.updateCurrencies);
  }
  std::vector<ItemAmount> items;
  for (const auto& [itemId, amount] : ReadAttachments(mail->items))
    items.emplace_back(Database().Items.Get(itemId), amount);
  GrantRewards(player.id, items, result);
  return result;
}

// A reward not yet claimed does not hold the letter back; it goes with the row.
GameServiceResult OnlineRules::DeleteMail(const DbPlayer& player, const std::string& id) {
  if (!LoadMail(player.id, id)) return {NOT_HAVE_PERMISSION};
  sql.ExecuteNonQuery("DELETE FROM mail WHERE id=@id", {{"id", id}});
  return {};
}

}  // namespace vornic
