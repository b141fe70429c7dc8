/*
 * Checks the limits on what the service accepts, keeps and sends back: ids of decorations, lengths
 * of texts, sizes of lists and the work of a search or poll. Requests go through the clients of
 * the fixture, while Write and Count open the service's SQLite file directly, to plant rows that
 * no request would create and to see what is really kept. Expected sizes come from the service's
 * own constants, and lists are filled right up to a limit so that the next request crosses it.
 */
#include <filesystem>
#include <functional>

#include "devservice/online_rules.h"
#include "localserver/sqlite/sqlite_storage.h"
#include "service_test.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;
using testing::ElementsAre;
using testing::IsEmpty;

/// What one player sends that others must then download.
class ServiceBounds : public ServiceTest {
 protected:
  /// Writes to the service's file straight, as an earlier service or a hostile client might have left it.
  void Write(const std::vector<std::pair<std::string, SqliteStorage::Parameters>>& statements) const {
    SqliteStorage storage(service.SavePath(), OnlineRules::Schema());
    // One transaction for all statements, so that thousands of inserts cost a single commit.
    Transaction transaction(storage);
    for (const auto& [statement, parameters] : statements) storage.ExecuteNonQuery(statement, parameters);
    transaction.Commit();
  }

  int64_t Count(const std::string& query, const SqliteStorage::Parameters& parameters) const {
    SqliteStorage storage(service.SavePath(), OnlineRules::Schema());
    Transaction transaction(storage);
    // The query must yield an integer, as COUNT does; a SUM over no rows is null in SQLite.
    const int64_t count = storage.ExecuteScalar(query, parameters)->integer;
    transaction.Commit();
    return count;
  }

  /// Players who have nothing but a name, numbered from 0.
  std::vector<std::string> AddPlayers(const std::string& name, int count) const {
    // The ids come back in the order of insertion, which tests rely on to tell the oldest entry
    // from the newest.
    std::vector<std::string> ids;
    std::vector<std::pair<std::string, SqliteStorage::Parameters>> inserts;
    for (int number = 0; number < count; ++number) {
      ids.push_back(name + std::to_string(number) + "-id");
      inserts.push_back({"INSERT INTO player (id, profileName, loginToken, exp) VALUES (@id, @name, '', 0)",
                         {{"id", ids.back()}, {"name", name + std::to_string(number)}}});
    }
    Write(inserts);
    return ids;
  }

  static std::vector<std::string> IdsIn(const auto& list) {
    std::vector<std::string> ids;
    for (const auto& entry : list) ids.push_back(entry->id);
    return ids;
  }
};

/// The id of an entry that nobody has to unlock.
template <class Table>
std::string FreeOf(const Table& table) {
  // Takes the first unlocked entry. Without one the result is empty, which the setters refuse, so
  // the test fails visibly.
  for (const auto& [id, entry] : table) {
    if (!entry->locked) return id;
  }
  return "";
}

TEST_F(ServiceBounds, DecorationsThatOthersSeeMustBeInTheGameData) {
  Found(ann, {&bob});
  const std::string huge(100'000, 'x');
  const struct {
    std::string_view what;
    std::function<GameServiceResult(const std::string&)> set;
    std::string known;
  } setters[] = {
      {"icon", [&](const std::string& id) { return ann.SetPlayerIcon(id); }, FreeOf(database.PlayerIcons)},
      {"frame", [&](const std::string& id) { return ann.SetPlayerFrame(id); }, FreeOf(database.PlayerFrames)},
      {"title", [&](const std::string& id) { return ann.SetPlayerTitle(id); }, FreeOf(database.PlayerTitles)},
      {"clan icon", [&](const std::string& id) { return ann.SetClanIcon(id); }, FreeOf(database.ClanIcons)},
      {"clan frame", [&](const std::string& id) { return ann.SetClanFrame(id); }, FreeOf(database.ClanFrames)},
      {"clan title", [&](const std::string& id) { return ann.SetClanTitle(id); }, FreeOf(database.ClanTitles)},
  };
  for (const auto& [what, set, known] : setters) {
    // An empty id, a short unknown one and an enormous one must all be refused alike.
    for (const std::string& unknown : {std::string(), std::string("x"), huge}) {
      // Prints the length, as the text itself may have 100,000 characters.
      EXPECT_EQ(set(unknown).error, INVALID_ITEM_DATA) << what << " " << unknown.size();
    }
    EXPECT_EQ(set(known).error, "") << what;
  }
  const auto seen = bob.GetClanMemberList().list;
  ASSERT_EQ(seen.size(), 2U);
  // The leader is listed first, so entry 0 is Ann.
  EXPECT_EQ(seen[0]->iconId, setters[0].known);
  EXPECT_EQ(bob.GetClan().clan->iconId, setters[3].known);

  // A record stored before the ids were checked shows others none of them.
  Write({{"UPDATE player SET iconId=@huge, frameId=@huge, titleId=@huge WHERE id=@id",
          {{"huge", huge}, {"id", ann.id}}}});
  const auto leader = bob.GetClanMemberList().list.at(0);
  // The lengths are added up, so 0 means that all three ids arrived empty.
  EXPECT_EQ(leader->iconId.size() + leader->frameId.size() + leader->titleId.size(), 0U);
  // The three planted ids alone would take 300,000 bytes.
  EXPECT_LT(bob.lastAnswer.size(), 10'000U);
}

TEST_F(ServiceBounds, TextsKeptFromBeforeALoginHaveBounds) {
  const std::string letters(kMostUsernameCharacters, 'u');
  std::string accents;
  // This letter takes two bytes in UTF-8, so the name has the most characters allowed but twice as
  // many bytes.
  for (int i = 0; i < kMostUsernameCharacters; ++i) accents += "\u00e9";
  const std::string tooLong[] = {letters + "u", std::string(900'000, 'u')};
  RemotePlayer visitor(service, "Dan");
  // Without the token the requests come from somebody who is not logged in.
  visitor.loginToken.clear();

  EXPECT_EQ(visitor.Register(letters, std::string(kMostPasswordCharacters, 'p')).error, "");
  EXPECT_EQ(visitor.Register(accents, "p").error, "") << "characters count, not bytes";
  EXPECT_EQ(visitor.GuestLogin(std::string(kMostDeviceIdCharacters, 'd')).error, "");
  const auto fileSize = [&] { return std::filesystem::file_size(service.SavePath()); };
  // Measured after the accepted requests, so that only the refused ones count towards the growth.
  const auto sizeBefore = fileSize();
  for (const std::string& text : tooLong) {
    EXPECT_EQ(visitor.Register(text, "p").error, EMPTY_USERNAME_OR_PASSWORD) << text.size();
    // The name is short and new each time, so only the password, one character too long, can be
    // the reason.
    EXPECT_EQ(visitor.Register("v" + std::to_string(text.size()), std::string(kMostPasswordCharacters + 1, 'p')).error,
              EMPTY_USERNAME_OR_PASSWORD);
    // Adding a full allowance to the text makes it too long whatever the limit is.
    EXPECT_EQ(visitor.GuestLogin(text + std::string(kMostDeviceIdCharacters, 'd')).error, EMPTY_USERNAME_OR_PASSWORD)
        << text.size();
  }
  // One refused text of 900,000 characters, had it been stored, would exceed this by far.
  EXPECT_LT(fileSize(), sizeBefore + 64'000);
}

TEST_F(ServiceBounds, RequestsKeepTheNewestAndNoListOutgrowsItsCap) {
  const std::string clanId = Found(ann);
  const std::vector<std::string> others = AddPlayers("Other", kMostListed);
  std::vector<std::pair<std::string, SqliteStorage::Parameters>> rows;
  for (const std::string& other : others) {
    const SqliteStorage::Parameters ids{{"other", other}, {"ann", ann.id}, {"bob", bob.id}, {"clan", clanId}};
    // Fills two lists to the cap at once: the requests Ann has received and those Bob has sent.
    rows.push_back({"INSERT INTO friendRequest VALUES (@other, @ann), (@bob, @other)", ids});
    rows.push_back({"INSERT INTO clanRequest VALUES (@clan, @other)", ids});
  }
  Write(rows);

  bob.FriendRequest(ann.id);
  cat.FriendRequest(ann.id);
  bob.ClanJoinRequest(clanId);
  cat.ClanJoinRequest(clanId);
  for (const auto& requests : {IdsIn(ann.GetFriendRequestList().list), IdsIn(ann.GetClanJoinRequestList().list)}) {
    ASSERT_EQ(requests.size(), size_t{kMostListed});
    // Two requests came on top of a full list, so the two oldest, others[0] and others[1], are
    // gone.
    EXPECT_EQ(requests.front(), others[2]);
    EXPECT_THAT(std::vector(requests.end() - 2, requests.end()), ElementsAre(bob.id, cat.id));
  }
  const auto asked = IdsIn(bob.GetPendingRequestList().list);
  ASSERT_EQ(asked.size(), size_t{kMostListed});
  // Bob sent only one more request, to Ann, so only his oldest has gone.
  EXPECT_EQ(asked.front(), others[1]);
  EXPECT_EQ(asked.back(), ann.id);
  // The surplus is deleted from the table, not just left out of the answer.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM friendRequest WHERE askedId=@id", {{"id", ann.id}}), kMostListed);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM clanRequest WHERE clanId=@id", {{"id", clanId}}), kMostListed);

  // Friends and members are agreed on, so a full list takes nobody more.
  rows.clear();
  for (const std::string& other : others) {
    const SqliteStorage::Parameters ids{{"other", other}, {"ann", ann.id}, {"clan", clanId}};
    rows.push_back({"INSERT INTO friend VALUES (@ann, @other), (@other, @ann)", ids});
    // Ann is a member herself, so one of the others stays out to make the clan exactly full.
    if (other != others.back()) rows.push_back({"UPDATE player SET clanId=@clan WHERE id=@other", ids});
  }
  Write(rows);
  // Cat's request is among the newest and still pending, so it is the full list that refuses her.
  EXPECT_EQ(ann.FriendAccept(cat.id).error, NOT_HAVE_PERMISSION);
  EXPECT_EQ(ann.ClanJoinAccept(cat.id).error, NOT_HAVE_PERMISSION);
  EXPECT_EQ(ann.GetFriendList().list.size(), size_t{kMostListed});
  EXPECT_EQ(ann.GetClanMemberList().list.size(), size_t{kMostListed});
  EXPECT_LT(ann.lastAnswer.size(), 1U << 20);
  // A refused friendship must not remain on the other side either.
  EXPECT_THAT(NamesIn(cat.GetFriendList()), IsEmpty());

  rows.clear();
  for (int mail = 0; mail < kMostListed + 10; ++mail) {
    rows.push_back({"INSERT INTO mail VALUES (@id, @player, 'Old news', '', '', '', 0, 0, @time)",
                    {{"id", "mail" + std::to_string(mail)}, {"player", cat.id}, {"time", mail}}});
  }
  Write(rows);
  const auto mails = cat.GetMailList().list;
  ASSERT_EQ(mails.size(), size_t{kMostListed});
  // The planted times are tiny, so the welcome mail comes first and the last planted one second.
  EXPECT_EQ(mails[1]->id, "mail" + std::to_string(kMostListed + 9)) << "the welcome is the newest";
  // The count covers the mails beyond the cap too: the planted ones and the welcome.
  EXPECT_EQ(cat.GetMailsCount().count, kMostListed + 11);
}

TEST_F(ServiceBounds, ASearchFindsAnyPartOfANameInAnyCaseAlsoAmongNamesFromBefore) {
  cat.SetProfileName("\u03a9mega Cat");
  bob.SetProfileName("Rob");
  cat.CreateClan("Night Owls");
  // The fragment runs across the space, so names are searched as a whole and not word by word.
  EXPECT_THAT(NamesIn(ann.FindUser("MEGA c")), ElementsAre("\u03a9mega Cat"));
  // The space in front is dropped, and the lowercase omega must match the capital one, so case is
  // ignored beyond ASCII too.
  EXPECT_THAT(NamesIn(ann.FindUser(" \u03c9MEGA")), ElementsAre("\u03a9mega Cat"));
  EXPECT_THAT(NamesIn(ann.FindUser("bob")), IsEmpty()) << "an old name is forgotten";
  EXPECT_THAT(NamesIn(ann.FindUser("o")), ElementsAre("Rob"));
  EXPECT_THAT(NamesIn(bob.FindUser("A")), ElementsAre("Ann", "\u03a9mega Cat")) << "in the order of the names";
  EXPECT_EQ(ann.FindClan("OWL").list.size(), 1U);

  // A service of before kept no index of names; the next one makes it when it starts, and a name from before names had
  // a bound does not fill it.
  AddPlayers("Twin", kMostFound + 5);
  AddPlayers(std::string(2000, 'x'), 1);
  // The index is made at the start, so the table is dropped while the service is stopped.
  service.Stop();
  Write({{"DROP TABLE nameFragment", {}}});
  service.Start();
  EXPECT_EQ(ann.FindUser("twin").list.size(), size_t{kMostFound});
  // The list ends at Twin54, which holds only while kMostFound + 5 is 55. Another value of the
  // constant needs another list here.
  EXPECT_THAT(NamesIn(ann.FindUser("win5")), ElementsAre("Twin5", "Twin50", "Twin51", "Twin52", "Twin53", "Twin54"));
  // The search leaves out the player who asks.
  EXPECT_THAT(NamesIn(ann.FindUser("ann")), IsEmpty());
  EXPECT_THAT(NamesIn(ann.FindUser("mega")), ElementsAre("\u03a9mega Cat"));
  EXPECT_EQ(ann.FindClan("night").list.size(), 1U);
  // Keeping every ending of the 2000-character name in full would take 2000 * 2001 / 2 = 2,001,000
  // characters.
  EXPECT_LT(Count("SELECT SUM(LENGTH(fragment)) FROM nameFragment", {}), 100'000);
  cat.ClanTerminate();
  // Ending the clan must also take its name out of the search.
  EXPECT_THAT(ann.FindClan("night").list, IsEmpty());
}

TEST_F(ServiceBounds, APollAnswersTheNewestLinesOfItsChannelFromTheAskedSecond) {
  const std::string clanId = Found(ann);
  std::vector<std::pair<std::string, SqliteStorage::Parameters>> rows;
  for (int line = 0; line < kMostChatLines + 100; ++line) {
    // The empty channel is the world chat. Both get the same lines, so the answers below differ
    // only by the asked time.
    for (const std::string& channel : {std::string(), clanId}) {
      rows.push_back({"INSERT INTO chat VALUES (NULL, @channel, 'p', 'Someone', '', '', @line, @time)",
                      {{"channel", channel}, {"line", std::to_string(line)}, {"time", 1000 + line}}});
    }
  }
  Write(rows);
  const auto world = bob.GetChatMessages(0).list;
  ASSERT_EQ(world.size(), size_t{kMostChatLines});
  // 100 lines more than the cap exist, numbered from 0, so the oldest one sent is number 100.
  EXPECT_EQ(world.front()->message, "100");
  EXPECT_EQ(world.back()->message, std::to_string(kMostChatLines + 99));
  // The asked second is included: lines kMostChatLines + 97, + 98 and + 99 make three.
  const auto recent = ann.GetClanChatMessages(1000 + kMostChatLines + 97).list;
  ASSERT_EQ(recent.size(), 3U);
  EXPECT_EQ(recent.front()->message, std::to_string(kMostChatLines + 97));
}

TEST_F(ServiceBounds, SearchesAndPollsDoTheSameWorkAmongTenTimesThePlayersAndLines) {
  const std::string clanId = Found(ann);
  Write({{"INSERT INTO chat VALUES (NULL, @clan, 'p', 'Someone', '', '', 'ours', 5000)", {{"clan", clanId}}}});
  // From here on the test runs OnlineRules on the file itself, in order to read the step counter
  // of its own storage.
  service.Stop();
  int players = 0;
  int lines = 0;
  // Adds players and world chat lines, then counts the steps of the statements that answer what open screens ask.
  const auto workAfterAdding = [&](int count) {
    std::vector<std::pair<std::string, SqliteStorage::Parameters>> rows;
    // Numbering goes on from the previous call, which keeps the ids unique and lets the second
    // call add to the first.
    for (const int end = players + count; players < end; ++players) {
      rows.push_back({"INSERT INTO player (id, profileName, loginToken, exp) VALUES (@id, @name, '', 0)",
                      {{"id", "twin-" + std::to_string(players)}, {"name", "Twin" + std::to_string(players)}}});
    }
    for (const int end = lines + 10 * count; lines < end; ++lines) {
      rows.push_back({"INSERT INTO chat VALUES (NULL, '', 'p', 'Someone', '', '', 'hi', @time)", {{"time", lines}}});
    }
    // The service makes its index of names when it starts without one.
    rows.push_back({"DROP TABLE nameFragment", {}});
    Write(rows);
    SqliteStorage storage(service.SavePath(), OnlineRules::Schema());
    OnlineRules rules(storage, {});
    Transaction transaction(storage);
    const DbPlayer asker = rules.colPlayer.FindById(ann.id).value();
    std::vector<int64_t> work;
    const auto measure = [&](const auto& ask) {
      // Taking the difference leaves out the steps spent before, such as those for building the
      // index of names.
      const int64_t before = storage.StepsTaken();
      ask();
      work.push_back(storage.StepsTaken() - before);
    };
    measure([&] { EXPECT_THAT(rules.FindUser(asker, "nobody").list, IsEmpty()); });
    measure([&] { EXPECT_EQ(rules.FindUser(asker, "twin").list.size(), size_t{kMostFound}); });
    // Line n has time n, so asking from lines - 1 leaves exactly the last one.
    measure([&] { EXPECT_EQ(rules.GetChatMessages(asker, lines - 1).list.size(), 1U); });
    // Finds the single clan line among thousands of world lines, which is cheap only if the other
    // channel is not read through.
    measure([&] { EXPECT_EQ(rules.GetClanChatMessages(asker, 0).list.size(), 1U); });
    transaction.Commit();
    return work;
  };
  const std::vector<int64_t> few = workAfterAdding(kMostFound * 2);
  // Adds 18 times the constant to the 2 already there, which makes 20, ten times the first
  // measurement. The two calls must stay in this order.
  const std::vector<int64_t> many = workAfterAdding(kMostFound * 18);
  // Work that grew with the rows would be about ten times as much; the factor of 2 leaves room for
  // deeper indexes.
  for (size_t ask = 0; ask < few.size(); ++ask)
    EXPECT_LT(many[ask], few[ask] * 2) << "ask " << ask << " did " << few[ask] << " steps before";
}

}  // namespace
}  // namespace vornic
