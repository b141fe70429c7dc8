/*
 * Implements the fixture that runs a local game service on either back end, with a storage whose
 * writes can be made to fail on demand. The constructor fixes the clock, opens the service and
 * registers a player, and Become makes that player the one the helpers act for. Tests act through
 * requests, while Arrange gives direct access to the rules inside a transaction. The write
 * countdown belongs to the fixture and is shared with the storage by reference, so it outlives a
 * Restart.
 */
#include "local_server.h"

#include "localserver/docdb/document_db_game_service.h"
#include "localserver/sqlite/sqlite_game_service.h"
#include "localserver/sqlite/sqlite_tables.h"
#include "platform/core/node.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

/// A real storage, one of whose writes can be made to fail.
class FailingStorage : public Storage {
 public:
  // Holds the counter by reference, so a test can arm a failure long after the storage was opened.
  FailingStorage(std::unique_ptr<Storage> storage, int& countdown) : real(std::move(storage)), writesLeft(countdown) {}

  void Begin() override { real->Begin(); }
  // A commit counts as a write, so a failure can also strike after every row was accepted. Begin,
  // Find and Rollback do not count.
  void Commit() override { ForWriting().Commit(); }
  void Rollback() noexcept override { real->Rollback(); }
  std::vector<Row> Find(std::string_view kind, Where where, size_t limit) override {
    return real->Find(kind, where, limit);
  }
  void Insert(std::string_view kind, const Row& row) override { ForWriting().Insert(kind, row); }
  void Update(std::string_view kind, const Row& row) override { ForWriting().Update(kind, row); }
  void Delete(std::string_view kind, Where where) override { ForWriting().Delete(kind, where); }
  bool SameText(std::string_view a, std::string_view b) const override { return real->SameText(a, b); }

  Storage& Real() { return *real; }

 private:
  Storage& ForWriting() {
    // A negative counter never fails and is not decremented. With 2, two writes pass and the third
    // throws; the counter is then -1, so writes work again.
    if (writesLeft >= 0 && writesLeft-- == 0) throw StorageError("the disk is full");
    return *real;
  }

  std::unique_ptr<Storage> real;
  int& writesLeft;
};

template <class Service>
struct FailingService : Service {
  // OpenStorage dereferences this, so it must be set before the service opens its storage.
  int* countdown = nullptr;

  std::unique_ptr<Storage> OpenStorage(const std::string& path) override {
    return std::make_unique<FailingStorage>(Service::OpenStorage(path), *countdown);
  }
};

// Returning the common base gives both instantiations the same signature, which lets Restart pick
// one with a conditional expression.
template <class Service>
LocalGameService* AddService(Node& node, int& countdown) {
  auto& service = node.AddComponent<FailingService<Service>>();
  service.countdown = &countdown;
  return &service;
}

template <class List>
Texts DescribeAmounts(const List& records) {
  Texts texts;
  for (const auto& record : records) texts.push_back(fmt::format("{} {}", record->dataId, record->amount));
  return texts;
}

}  // namespace

LocalServer::LocalServer() {
  // The clock is set before the service starts and the player registers, so no test depends on the
  // real time.
  WallClock::Set(kNoon);
  WallClock::SetUtcOffset(0);
  Restart();
  Become(ASK(Register, "Ann", "secret"));
}

void LocalServer::Restart() {
  // The old service must go first, as the new one opens the same path. Data saved there carries
  // over.
  Close();
  Node& node = Node::Create("server");
  // Kept inactive until the path, the countdown and the password costs are set, so the service
  // does not start without them.
  node.SetActive(false);
  service =
      (OnDocuments() ? AddService<DocumentDbGameService> : AddService<SQLiteGameService>)(node, writesUntilFailure);
  service->dbPath = path;
  // Every test registers at least one player, so the cost of hashing a password is kept tiny.
  service->passwordMemoryKiB = 8;
  service->passwordPasses = 1;
  node.SetActive(true);
}

void LocalServer::Close() {
  // Nothing is open on the first call, which comes from the constructor through Restart.
  if (service) service->GetNode().Destroy();
  service = nullptr;
  Engine::RunFrame(0);
}

void LocalServer::Become(const PlayerResult& login) {
  if (!login.player) throw std::runtime_error("The login failed: " + login.error);
  // The client's current player, the id used by the helpers and the stored login must change
  // together, or requests and direct lookups would concern different players.
  Player::SetCurrentPlayer(login.player);
  playerId = login.player->id;
  BaseGameService::SetPrefsLogin(playerId, login.player->loginToken);
}

Storage& LocalServer::OpenedStorage() {
  if (!service->Rules()) throw std::runtime_error(service->OpenFailure());
  // The cast holds because FailingService wraps whatever its back end opens. Writes through the
  // result bypass the countdown.
  return static_cast<FailingStorage&>(service->Rules()->storage).Real();
}

void LocalServer::Arrange(const std::function<void(LocalRules&)>& change) {
  if (!service->Rules()) throw std::runtime_error(service->OpenFailure());
  // Uses the failing storage, so these writes and the commit count too. Even a pure lookup such as
  // Own or Balance commits, and would use up a failure armed for a later request.
  Transaction transaction(service->Rules()->storage);
  change(*service->Rules());
  transaction.Commit();
}

std::string LocalServer::Own(const std::string& dataId) {
  std::string id;
  Arrange([&](LocalRules& rules) {
    // Throws if the player has no such item. With several stacks it returns the id of a single
    // one.
    id = rules.colPlayerItem.FindOne({{"playerId", playerId}, {"dataId", dataId}}).value().id;
  });
  return id;
}

std::string LocalServer::Grant(const std::string& dataId, int amount) {
  ItemResult granted;
  Arrange([&](LocalRules& rules) { rules.GrantItem(playerId, dataId, amount, granted); });
  // A grant that both fills a stack and opens another returns the new one: 13 potions on a stack
  // of 5 give the id of the stack of 8. If nothing is listed, at() throws.
  return (granted.createItems.empty() ? granted.updateItems : granted.createItems).at(0)->id;
}

void LocalServer::SetBalance(const std::string& currencyId, int amount) {
  Arrange([&](LocalRules& rules) {
    // Replaces the balance instead of adding to it, so a test can place it exactly at or just
    // below a price.
    DbPlayerCurrency currency = rules.GetCurrency(playerId, currencyId);
    currency.amount = amount;
    rules.colPlayerCurrency.Update(currency);
  });
}

int LocalServer::Balance(const std::string& currencyId) {
  int amount = 0;
  Arrange([&](LocalRules& rules) { amount = rules.GetCurrency(playerId, currencyId).amount; });
  return amount;
}

int LocalServer::StageStamina() { return ASK(GetStaminaList).list.at(0)->amount; }

int LocalServer::Progress(const std::string& achievementId) {
  for (const auto& record : ASK(GetAchievementList).list) {
    if (record->dataId == achievementId) return record->progress;
  }
  // An achievement without a record counts as no progress.
  return 0;
}

Texts LocalServer::Inventory() { return Amounts(ASK(GetItemList).list); }

FinishStageResult LocalServer::Win(const std::string& stageId, int deadCharacters) {
  const std::string session = ASK(StartStage, stageId, "").session;
  return ASK(FinishStage, session, EBattleResult::Win, 0, deadCharacters);
}

Texts LocalServer::Everything() {
  Texts rows;
  Arrange([&](LocalRules& rules) {
    // The table list of SQLite names the kinds for both back ends. Each value is written as text
    // and as integer, so a change in either makes the dumps differ.
    for (const SqliteTable& table : SqliteTable::All()) {
      for (const Row& row : rules.storage.Find(table.name, {}, Storage::kNoLimit)) {
        std::string& text = rows.emplace_back(table.name);
        for (const auto& [name, value] : row) text += fmt::format(" {}={}/{}", name, value.text, value.integer);
      }
    }
  });
  return rows;
}

Texts LocalServer::Amounts(const PlayerItem::List& items) { return DescribeAmounts(items); }

Texts LocalServer::Amounts(const PlayerCurrency::List& currencies) { return DescribeAmounts(currencies); }

Texts LocalServer::Rewards(const PlayerItem::List& rewards) {
  Texts texts = Amounts(rewards);
  // Puts the record's id in front, which for rewards tells the draw or slot, as in "1: stone 2" or
  // "Result: ring 1".
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = rewards[i]->id + ": " + texts[i];
  return texts;
}

void LocalServer::RequireOneAnswer(int count) { EXPECT_EQ(count, 1) << "An operation answers once, inside its call"; }

// The empty prefix keeps test names short, and the back end is appended, as in "/Sqlite". This one
// list covers the fixture's tests in other files as well.
INSTANTIATE_TEST_SUITE_P(, LocalServer, testing::Values(BackEnd::Sqlite, BackEnd::Documents),
                         [](const auto& run) { return run.param == BackEnd::Sqlite ? "Sqlite" : "Documents"; });

}  // namespace vornic
