/*
 * Plays through the friends screen: its lists, the search by name, and the actions that end or
 * start a relation. Most tests script the service's answer, tap a tab so that its list is asked
 * for, act on a row, and then look at both the recorded call and the rows left. The script must be
 * set before the tap that triggers the call. Another fixture runs against the online service for
 * the hints of empty lists, and the last one places a single player card to follow clan roles.
 */
#include "data/localization/language_manager.h"
#include "screens/card_stage.h"
#include "screens/social/ui_player_list.h"
#include "support/game/online_play_test.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Builds records that differ by position: the first has 0 experience and 0 arena score, the fourth
// 2700 and 420. The heroes come from a table of four, so a list may hold at most four names. The
// fourth hero id is one without a character, which lets a full list show how a row copes with
// that.
PlayerListResult Players(const std::vector<std::string>& names) {
  const char* heroes[] = {"sorrel", "vesper", "marlo", "no_such_hero"};
  PlayerListResult result;
  for (const std::string& name : names) {
    // The position is taken before the record is added, so it counts from 0 and matches the hero
    // table.
    const auto place = static_cast<int>(result.list.size());
    const auto player = result.list.emplace_back(std::make_shared<Player>());
    player->id = player->profileName = name;
    player->exp = player->mainCharacterExp = 900 * place;
    player->arenaScore = 140 * place;
    player->mainCharacter = heroes[place];
    player->iconId = "icon_" + player->mainCharacter;
  }
  return result;
}

class Friends : public PlayTest {
 protected:
  /// The newest call of the operation.
  std::string Call(const std::string& operation) {
    // Later matches overwrite earlier ones, so the newest call remains, and an empty string means
    // there was none. The "(" in the comparison keeps "FriendRequest" from also matching
    // "FriendRequestDelete".
    std::string found;
    for (const std::string& call : game.Script().calls) {
      if (call.starts_with(operation + "(")) found = call;
    }
    return found;
  }
};

TEST_F(Friends, SayThatTheyNeedTheOnlineServiceAndNothingIsFoundOnlyOnceANameIsSought) {
  game.Tap("home/friends");
  // On the device each list says why it is empty, and not what it would hold online.
  const std::pair<const char*, const char*> tabs[] = {{"requestsTab", "TEXT_FRIENDS_REQUESTS_HINT"},
                                                      {"pendingTab", "TEXT_FRIENDS_PENDING_HINT"},
                                                      {"findTab", "TEXT_FRIENDS_FIND_HINT"},
                                                      {"friendsTab", "TEXT_FRIENDS_HINT"}};
  for (const auto& [tab, onlineHint] : tabs) {
    game.Tap(tab);
    const auto texts = game.TextsOf("friendsScreen/none");
    // Each tab must give the reason, and must not give the hint meant for players who are online.
    // Checking both catches a list that shows the two together.
    EXPECT_THAT(texts, Contains(HasSubstr("online service"))) << tab;
    EXPECT_THAT(texts, Not(Contains(LanguageManager::GetText(onlineHint)))) << tab;
  }
  game.CheckScreen("friends_empty");

  game.Tap("findTab");
  game.CheckScreen("friends_find_prompt");
  // Before any search the tab asks for a name. Only after one has been sought, even without a
  // result, may it say that nobody was found, and then the prompt must be gone.
  EXPECT_THAT(game.TextsOf("found/none"), Contains(LanguageManager::GetText("TEXT_FRIENDS_FIND_PROMPT")));
  EXPECT_THAT(game.TextsOf("found/none"), Not(Contains(LanguageManager::GetText("TEXT_FRIENDS_NOT_FOUND"))));
  game.Type("find/searchName", "Ash");
  game.Tap("find/search");
  game.RunFrames(2);
  EXPECT_THAT(game.TextsOf("found/none"), Contains(LanguageManager::GetText("TEXT_FRIENDS_NOT_FOUND")));
  EXPECT_THAT(game.TextsOf("found/none"), Not(Contains(LanguageManager::GetText("TEXT_FRIENDS_FIND_PROMPT"))));
  game.Tap("back");
  game.WaitFor("home");
}

TEST_F(Friends, EndingARelationRemovesItsRow) {
  struct Case {
    std::string tab, list, button, operation;
    bool asksFirst;
  };
  // The last field tells whether the action asks before it is carried out. Accepting and declining
  // act at once, while withdrawing a request and removing a friend can be called off.
  const Case cases[] = {{"requestsTab", "GetFriendRequestList", "accept", "FriendAccept", false},
                        {"pendingTab", "GetPendingRequestList", "withdraw", "FriendRequestDelete", true},
                        {"requestsTab", "GetFriendRequestList", "decline", "FriendDecline", false},
                        {"friendsTab", "GetFriendList", "remove", "FriendDelete", true}};
  game.Tap("home/friends");
  for (const auto& [tab, list, button, operation, asksFirst] : cases) {
    // The list is scripted again in each round, with all four players, so Moss is back even when
    // the same tab was used before.
    game.Script().Answer(list, Players({"Ash", "Juniper of the Long Marshes", "小雨", "Moss"}));
    game.Script().Answer(operation, GameServiceResult());
    game.Tap(tab);
    if (button == "accept") game.CheckScreen("friend_requests");
    game.Tap("Moss/" + button);
    if (asksFirst) {
      game.Confirm(false);
      // After a no, nothing may have been sent. The check holds because each operation occurs in
      // just one case, so no earlier round can have left a call of that name.
      EXPECT_EQ(Call(operation), "");
      game.Tap("Moss/" + button);
      game.Confirm();
    }
    EXPECT_THAT(Call(operation), EndsWith("\"Moss\")"));
    // The row goes only after the service has answered, so it is waited for. Ash must remain,
    // which shows that one row was removed and not the whole list.
    game.WaitUntilGone("Moss");
    EXPECT_TRUE(game.IsShown("Ash"));
  }
}

TEST_F(Friends, FailuresLeaveTheRowsAsTheyWere) {
  game.Script().Answer("GetFriendList", Players({"Ash", ""}));
  game.Script().Fail("FriendDelete", GameServiceErrorCode::NETWORK);
  game.Tap("home/friends");
  game.Tap("Ash/remove");
  game.Confirm();
  game.ConfirmError(GameServiceErrorCode::NETWORK);

  // The list now fails as well. Leaving the tab and coming back asks for it again, and the failed
  // reload must keep the rows from the first answer.
  game.Script().Fail("GetFriendList", GameServiceErrorCode::NETWORK);
  game.Tap("findTab");
  game.Tap("friendsTab");
  game.ConfirmError(GameServiceErrorCode::NETWORK);
  // The children are compared by address, so this holds only if Ash's row is the single node under
  // the list.
  EXPECT_THAT(game.Find("friendList/rows").Children(), testing::ElementsAre(&game.Find("Ash")));
}

TEST_F(Friends, AreFoundByNameAndAsked) {
  LanguageManager::ChangeLanguage("CHS");
  game.Script().Answer("FindUser", Players({"Ash", "Ashby"}));
  game.Script().Answer("FriendRequest", GameServiceResult());
  game.Tap("home/friends");
  game.Tap("findTab");
  game.Type("find/searchName", "Ash");
  game.Tap("find/search");
  EXPECT_THAT(Call("FindUser"), EndsWith("\"Ash\")"));

  game.Tap("Ashby/add");
  EXPECT_THAT(Call("FriendRequest"), EndsWith("\"Ashby\")"));
  // The row stays after the request and shows that the player has been asked.
  EXPECT_TRUE(game.IsShown("Ashby/asked"));
  game.CheckScreen("friends_find");

  // Going to another tab and back sends a new FindUser, so the newest call is no longer the search
  // for Ash.
  game.Tap("friendsTab");
  game.Tap("findTab");
  EXPECT_THAT(Call("FindUser"), EndsWith("\"\")"));
}

class FriendsOnline : public OnlinePlayTest {};

TEST_F(FriendsOnline, EmptyListsSayWhatFillsThem) {
  game.Tap("home/friends");
  // This is the counterpart of the test on the device: here the hint of each tab must show and the
  // words about the online service must not.
  for (const auto& [tab, hint] : {std::pair{"friendsTab", "TEXT_FRIENDS_HINT"},
                                  {"requestsTab", "TEXT_FRIENDS_REQUESTS_HINT"},
                                  {"pendingTab", "TEXT_FRIENDS_PENDING_HINT"}}) {
    game.Tap(tab);
    game.RunFrames(3);
    EXPECT_THAT(game.TextsOf("friendsScreen/none"), Contains(LanguageManager::GetText(hint))) << tab;
    EXPECT_THAT(game.TextsOf("friendsScreen/none"), Not(Contains(HasSubstr("online service")))) << tab;
  }
  game.CheckScreen("friends_empty_online");

  game.Tap("findTab");
  // Robin is listed before anything is typed. Waiting for that row first gives the later
  // WaitUntilGone a meaning, since a row that never came would count as gone.
  game.WaitFor(robin.id);
  game.Type("find/searchName", "nobody of that name");
  game.Tap("find/search");
  game.WaitUntilGone(robin.id);
  EXPECT_THAT(game.TextsOf("found/none"), Contains(LanguageManager::GetText("TEXT_FRIENDS_NOT_FOUND")));
  // Online the hint stays beside the message that nobody was found, so both texts are expected
  // together.
  EXPECT_THAT(game.TextsOf("found/none"), Contains(LanguageManager::GetText("TEXT_FRIENDS_FIND_HINT")));
  game.CheckScreen("friends_not_found_online");
  LanguageManager::ChangeLanguage("CHS");
  game.CheckScreen("friends_not_found_online_chinese");
}

class PlayerCard : public CardStage {};

TEST_F(PlayerCard, RoleChangesShowAtOnceAndATransferDemotesTheViewer) {
  auto& card = Place<UIPlayer>("player_row");
  card.SetData(Players({"Ash"}).list[0]);
  // The viewer starts as the clan's leader, and this is set on the current player's own record,
  // which the last check of each round reads.
  Player::CurrentPlayer()->clanRole = Player::kClanLeader;
  game.Script().Answer("ClanSetRole", GameServiceResult());
  game.Script().Answer("ClanOwnerTransfer", GameServiceResult());

  // The order matters, as the rounds share one card and one viewer. The transfer comes last
  // because it turns the viewer into a plain member, while the first two rounds expect the viewer
  // still to be leader.
  for (const auto& [click, shown, viewerRole] :
       {std::tuple{&UIPlayer::OnClickClanSetRoleToManager, "manager", Player::kClanLeader},
        {&UIPlayer::OnClickClanSetRoleToMember, "member", Player::kClanLeader},
        {&UIPlayer::OnClickClanOwnerTransfer, "leader", Player::kClanMember}}) {
    (card.*click)();
    game.Confirm();
    // All three role marks are looked at, so a mark left over from the round before fails the test
    // just as a missing one does.
    for (const std::string role : {"member", "manager", "leader"})
      EXPECT_EQ(card.GetNode().Find(role)->ActiveSelf(), role == shown);
    EXPECT_EQ(Player::CurrentPlayer()->clanRole, viewerRole);
  }
}

}  // namespace
}  // namespace vornic
