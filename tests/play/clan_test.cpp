/*
 * Taps and types through the clan screens and checks what they show, in three settings: without
 * the online service, with scripted answers, and against a live service shared with other players.
 * The scripted tests force counters, roles and errors that are hard to reach by play. The online
 * tests follow a clan from founding to its end and compare the screen with what the remote players
 * read from the same service. Changes made behind the screen's back show once it fetches again, so
 * many steps leave the screen and come back.
 */
#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/localization/language_manager.h"
#include "data/player/player.h"
#include "localserver/shown_name.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/social/ui_clan_manager.h"
#include "service/game_service_error_code.h"
#include "support/game/online_play_test.h"
#include "support/game/player_stores.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;
using testing::ElementsAre;
using testing::HasSubstr;

class ClanOffline : public PlayTest {};

TEST_F(ClanOffline, SaysItNeedsTheOnlineServiceAndLetsThePlayerGoBack) {
  game.Tap("home/clan");
  // Opening the screen already raises the error, which has to be confirmed before anything else
  // can be tapped.
  game.ConfirmError(NOT_AVAILABLE);
  EXPECT_THAT(game.TextsOf("find/none"), testing::Contains(HasSubstr("online service")));
  EXPECT_FALSE(game.IsShown("insideTabs"));
  game.Tap("foundTab");
  game.Type("newName", "Owls");
  game.Tap("create");
  // Founding a clan is refused in the same way, and the player can still get home afterwards.
  game.ConfirmError(NOT_AVAILABLE);
  game.Tap("back");
  game.WaitFor("home");
}

/// The local back end with a clan, its members and its counters scripted in the online service's place.
class ClanScripted : public PlayTest {
 protected:
  // Scripts the answers before the first tap, since the clan screen asks for them on opening. The
  // viewer is a manager and "moss" a plain member, enough to tell apart what each role may do.
  ClanScripted() {
    clan->id = "owls";
    clan->name = "Owls";
    game.Script().Answer("GetClan", ClanResult{{}, clan});
    game.Script().Answer("FindClan", ClanListResult());
    for (const auto& [id, role] :
         {std::pair{Player::CurrentPlayerId(), Player::kClanManager}, {"moss", Player::kClanMember}}) {
      auto& member = members.list.emplace_back(std::make_shared<Player>());
      member->id = member->profileName = id;
      member->clanRole = role;
    }
    game.Script().Answer("GetClanMemberList", members);
  }

  static ClanDonationStatusResult Donated(int count, int most) {
    ClanDonationStatusResult status;
    status.clanDonateCount = count;
    status.maxClanDonation = most;
    return status;
  }

  Clan::Ptr clan = std::make_shared<vornic::Clan>();
  // Kept as a field so that a test can change a role and script the list again.
  PlayerListResult members;
};

TEST_F(ClanScripted, DonationsWaitForTheReportedCountersAndStopAtTheLimit) {
  // Until the service tells the counters, nobody may give.
  game.Script().Fail("GetClanDonationStatus", NETWORK);
  game.Tap("home/clan");
  game.Tap("donateTab");
  EXPECT_FALSE(game.CanTap("donate_coins/give"));
  EXPECT_TRUE(game.IsShown("donatedAll"));
  EXPECT_EQ(game.TextOf("donateMax"), "5");

  // Two of three given leaves room for one more. The counters are read on opening, hence the way
  // out and back in.
  game.Script().Answer("GetClanDonationStatus", Donated(2, 3));
  game.Tap("back");
  game.Tap("home/clan");
  game.Tap("donateTab");
  EXPECT_TRUE(game.CanTap("donate_coins/give"));
  EXPECT_FALSE(game.IsShown("donatedAll"));
  EXPECT_EQ(game.TextOf("donateMax"), "3");

  game.Script().Answer("ClanDonation", ClanDonationResult{{}, clan, {}});
  // Scripted before the tap, because the checks right after it expect the counters as they stand
  // once the gift is made.
  game.Script().Answer("GetClanDonationStatus", Donated(3, 3));
  game.Tap("donate_gems/give");
  // The gift was of gems, yet coins are closed too: one limit covers the different kinds of
  // donation.
  EXPECT_FALSE(game.CanTap("donate_coins/give"));
  EXPECT_TRUE(game.IsShown("donatedAll"));

  // Without a reported limit the text shows the authored one, and the buttons stay off.
  game.Script().Answer("GetClanDonationStatus", Donated(0, 0));
  game.Tap("back");
  game.Tap("home/clan");
  game.Tap("donateTab");
  EXPECT_EQ(game.TextOf("donateMax"), "5");
  EXPECT_FALSE(game.CanTap("donate_coins/give"));
}

TEST_F(ClanScripted, TheServiceDecidesTheViewersClanAndRole) {
  game.Tap("home/clan");
  // Nothing in the test sets the player's clan or role directly; both come from the scripted clan
  // and member list.
  EXPECT_EQ(Player::CurrentPlayer()->clanId, "owls");
  EXPECT_TRUE(Player::CurrentPlayer()->IsClanManager());
  EXPECT_TRUE(game.IsShown("decorate"));
  EXPECT_TRUE(game.IsShown("requestsTab"));
  EXPECT_TRUE(game.CanTap("leave"));
  EXPECT_FALSE(game.IsShown("disband"));
  game.Tap("membersTab");
  game.WaitFor("moss/expel");
  // A manager may expel a plain member but not promote one, and has no button to expel themselves.
  EXPECT_FALSE(game.IsShown("moss/promote"));
  EXPECT_FALSE(game.IsShown(Player::CurrentPlayerId() + "/expel"));

  // The home's own look at the members redraws the member list too, on the cards of the role it tells.
  members.list.front()->clanRole = Player::kClanMember;
  game.Script().Answer("GetClanMemberList", members);
  game.Get<UIClanManager>("clanScreen").RefreshData();
  game.WaitUntilGone("moss/expel");
  EXPECT_EQ(Player::CurrentPlayer()->clanRole, Player::kClanMember);
  EXPECT_FALSE(game.IsShown("requestsTab"));

  // Only "not in a clan" forgets the player's clan; any failure shows the ways into one.
  for (const auto& [error, keptClan] : {std::pair{NETWORK, "owls"}, {NOT_JOINED_CLAN, ""}}) {
    game.Script().Fail("GetClan", error);
    game.Tap("back");
    game.Tap("home/clan");
    game.WaitFor("findTab");
    EXPECT_FALSE(game.IsShown("insideTabs")) << error;
    EXPECT_EQ(Player::CurrentPlayer()->clanId, keptClan) << error;
  }
}

/// The picture that the rows of a list are drawn on.
std::string Backing(Game& game, const std::string& rows) {
  for (const Node* node = game.Find(rows).Parent(); node; node = node->Parent()) {
    if (const auto* image = node->GetComponent<Image>(); image && image->GetPicture())
      return image->GetPicture().Name();
  }
  return "the backdrop";
}

TEST_F(ClanScripted, MembersAndRequestsLieOnTheParchmentOfTheFriendsLists) {
  const auto colorOf = [&](const std::string& path) {
    return game.Get<Text>(path).ShownColor(*Canvas::StateOf(game.Find(path)));
  };
  // An empty answer makes the requests tab show its "none" text, whose heading is compared below.
  game.Script().Answer("GetClanJoinRequestList", PlayerListResult());
  game.Tap("home/friends");
  // The friends list is read first and serves as the pattern, so the test holds whatever picture
  // and colour it uses, as long as the clan lists match.
  const std::string parchment = Backing(game, "friendList/rows");
  const Color emptyHeading = colorOf("friendList/none/heading");
  game.Tap("back");

  game.Tap("home/clan");
  game.Tap("membersTab");
  game.WaitFor("moss");
  EXPECT_EQ(Backing(game, "members/rows"), parchment);
  game.Tap("requestsTab");
  game.WaitFor("requests/none");
  game.CheckScreen("clan_requests_empty");
  EXPECT_EQ(Backing(game, "requests/rows"), parchment);
  EXPECT_EQ(colorOf("requests/none/heading"), emptyHeading);
}

/// Wren plays on the screen; Robin and Dana play elsewhere through the same service.
class Clan : public OnlinePlayTest {
 protected:
  Clan() { game.SetCurrency("GOLD", 5000); }

  std::string Wren() const { return Player::CurrentPlayerId(); }
  /// The roles of the clan's members by name, as the service tells another player.
  static std::vector<std::string> Roles(RemotePlayer& member) {
    std::vector<std::string> roles;
    for (const auto& player : member.GetClanMemberList().list) {
      // Gives entries such as "Robin 1", where 2 is the leader, 1 a manager and 0 a plain member.
      roles.push_back(player->profileName + " " + std::to_string(player->clanRole));
    }
    return roles;
  }
  // Goes home and opens the clan screen again, so that it picks up what other players changed
  // meanwhile. Must be called from a screen whose back button leads home; the few frames give the
  // answers time to arrive.
  void OpenClanScreen() {
    game.Tap("back");
    game.WaitFor("home");
    game.Tap("home/clan");
    game.RunFrames(3);
  }

  RemotePlayer dana{service, "Dana"};
};

TEST_F(Clan, IsFoundedRunAndHandedOverByTapping) {
  const GameDatabase& database = *GameInstance::GameDatabase();
  game.Tap("home/clan");
  game.WaitFor("find/none");
  game.CheckScreen("clan_find_empty");
  game.Tap("foundTab");
  game.CheckScreen("clan_found");
  game.Type("newName", "Wren's Nest");
  game.Tap("create");
  game.WaitFor("homeTab");
  EXPECT_EQ(Gold(), 5000 - database.createClanCurrencyAmount);
  EXPECT_TRUE(Player::CurrentPlayer()->IsClanLeader());
  EXPECT_EQ(game.TextOf("crest/ribbon/name"), "Wren's Nest");
  EXPECT_TRUE(game.IsShown("disband"));
  EXPECT_FALSE(game.IsShown("leave"));

  // Part of the name is enough and case does not matter: "nest" finds "Wren's Nest". An empty
  // result would throw at this point.
  const std::string nest = robin.FindClan("nest").list.at(0)->id;
  robin.ClanJoinRequest(nest);
  dana.ClanJoinRequest(nest);
  game.Tap("requestsTab");
  game.WaitFor(robin.id + "/accept");
  game.CheckScreen("clan_requests");
  game.Tap(robin.id + "/accept");
  // Each accepted row has to go before the next one is tapped, since the list is redrawn in
  // between.
  game.WaitUntilGone(robin.id);
  game.Tap(dana.id + "/accept");
  game.WaitUntilGone(dana.id);
  game.CheckScreen("clan_requests_none");

  game.Tap("membersTab");
  game.WaitFor(robin.id + "/promote");
  // The leader has no promote button on their own row.
  EXPECT_FALSE(game.IsShown(Wren() + "/promote"));
  game.Tap(robin.id + "/promote");
  game.Confirm();
  game.WaitFor(robin.id + "/demote");
  EXPECT_THAT(Roles(robin), ElementsAre("Wren 2", "Robin 1", "Dana 0"));
  game.CheckScreen("clan_members");

  game.Tap("homeTab");
  // Taken before the check-in, so the later sums stay independent of the founding price: the
  // check-in adds 200 and the donation takes 300, a net loss of 100.
  const int goldBefore = Gold();
  game.Tap("checkin");
  game.WaitFor("checkedIn");
  EXPECT_FALSE(game.IsShown("checkin"));
  EXPECT_EQ(Gold(), goldBefore + 200);
  game.CheckScreen("clan_home");

  game.Tap("toDonations");
  game.WaitUntil([&] { return game.CanTap("donate_coins/give"); }, "the donation status");
  game.Tap("donate_coins/give");
  game.WaitUntil([&] { return game.TextOf("donateCount") == "1"; }, "the donation to count");
  EXPECT_EQ(Gold(), goldBefore + 200 - 300);
  // Read through Robin, which shows that the service counted both the check-in and the donation's
  // 20 points, not just the screen.
  EXPECT_EQ(robin.GetClan().clan->exp, database.clanCheckinRewardClanExp + 20);
  game.CheckScreen("clan_donate");

  game.Tap("homeTab");
  game.Tap("decorate");
  game.WaitFor("emblem_oak/selected");
  game.Tap("emblem_wave");
  game.Tap("use");
  // The crest changes only after the service has answered, so the picture is awaited instead of
  // checked at once.
  game.WaitUntil([&] { return game.Get<Image>("crest/emblem/icon").GetPicture().Name() == "decorations/emblem_wave"; },
                 "the new icon");
  game.Tap("frameTab");
  game.Tap("clan_frame_laurel");
  game.Tap("use");
  game.CheckScreen("clan_decorations");
  game.WaitUntil([&] { return robin.GetClan().clan->frameId == "clan_frame_laurel"; }, "the new frame");
  EXPECT_EQ(robin.GetClan().clan->iconId, "emblem_wave");
  game.Tap("back");
  // The home tab's crest must show the new icon too, without the clan screen being opened again.
  EXPECT_EQ(game.Get<Image>("crest/emblem/icon").GetPicture().Name(), "decorations/emblem_wave");

  game.Tap("membersTab");
  game.WaitFor(dana.id + "/expel");
  game.Tap(dana.id + "/expel");
  game.Confirm();
  game.WaitUntilGone(dana.id);
  EXPECT_EQ(dana.GetClan().error, NOT_JOINED_CLAN);

  game.Tap(robin.id + "/handOver");
  game.Confirm();
  game.RunFrames(3);
  EXPECT_EQ(Player::CurrentPlayer()->clanRole, Player::kClanMember);
  // Dana was expelled above, so two remain. The new leader is listed first and Wren drops to plain
  // member, not manager.
  EXPECT_THAT(Roles(robin), ElementsAre("Robin 2", "Wren 0"));
  game.Tap("homeTab");
  EXPECT_FALSE(game.IsShown("disband"));
  EXPECT_FALSE(game.IsShown("decorate"));

  game.Tap("leave");
  game.Confirm();
  game.WaitFor("findTab");
  EXPECT_FALSE(Player::CurrentPlayer()->JoinedClan());
  EXPECT_THAT(Roles(robin), ElementsAre("Robin 2"));
  // The clan lives on under Robin, so it turns up in the search and Wren may ask to join it again.
  game.WaitFor(nest + "/ask");
  EXPECT_TRUE(game.CanTap(nest + "/ask"));
}

TEST_F(Clan, IsJoinedAndDissolvedByTapping) {
  const std::string owls = robin.CreateClan("Owls").clan->id;
  const std::string larks = dana.CreateClan("Larks").clan->id;
  game.Tap("home/clan");
  game.WaitFor(owls + "/ask");
  // "ow" matches Owls but not Larks, so the search must make the second row go.
  game.Type("searchName", "ow");
  game.Tap("search");
  game.WaitUntilGone(larks);
  game.Tap(owls + "/ask");
  game.WaitUntilGone(owls);
  // The list is empty because the only match has been asked, and the text must say that, not that
  // no clan was found.
  EXPECT_THAT(game.TextsOf("find/none"), testing::Contains(LanguageManager::GetText("TEXT_CLAN_ASKED")));
  EXPECT_THAT(game.TextsOf("find/none"),
              testing::Not(testing::Contains(LanguageManager::GetText("TEXT_CLAN_NOT_FOUND"))));
  game.CheckScreen("clan_asked");
  LanguageManager::ChangeLanguage("CHS");
  game.CheckScreen("clan_asked_chinese");
  LanguageManager::ChangeLanguage("ENG");

  game.Tap("pendingTab");
  game.WaitFor(owls + "/withdraw");
  game.CheckScreen("clan_pending");
  game.Tap(owls + "/withdraw");
  game.Confirm();
  game.WaitUntilGone(owls);
  // Robin leads the clan, so an empty list here proves that the withdrawal reached the service.
  EXPECT_THAT(robin.GetClanJoinRequestList().list, testing::IsEmpty());

  game.Tap("findTab");
  // Asking again after a withdrawal must work, and this request is the one that Robin accepts.
  game.Tap(owls + "/ask");
  game.WaitUntilGone(owls);
  // Accepted at the service while Wren's screen still shows the search, so the screen has to be
  // reopened to notice.
  EXPECT_TRUE(robin.ClanJoinAccept(Wren()).Success());
  OpenClanScreen();
  game.WaitFor("homeTab");
  EXPECT_EQ(Player::CurrentPlayer()->clanId, owls);
  EXPECT_TRUE(game.IsShown("leave"));
  EXPECT_EQ(game.TextOf("crest/leaderName"), "Robin");

  // The role comes from the service, so a new leader can dissolve the clan at once.
  robin.ClanOwnerTransfer(Wren());
  OpenClanScreen();
  game.WaitFor("disband");
  EXPECT_TRUE(Player::CurrentPlayer()->IsClanLeader());
  game.Tap("disband");
  game.Confirm();
  game.WaitFor("findTab");
  EXPECT_FALSE(Player::CurrentPlayer()->JoinedClan());
  EXPECT_EQ(robin.GetClan().error, NOT_JOINED_CLAN);
}

TEST_F(Clan, ShowsOtherPlayersTextAsItStandsInEnglishAndChinese) {
  // Names as long as they may be, of the widest letters.
  robin.CreateClan("<b>{0}</b>\xff" + std::string(kMostNameCharacters - 11, 'W'));
  game.Tap("home/clan");
  game.WaitFor("find/rows");
  // The rows' container can be there before the answer is, so wait for actual texts in it.
  game.WaitUntil([&] { return game.TextsOf("find/rows").size() > 1; }, "the clan list");
  EXPECT_THAT(game.TextsOf("find/rows"), testing::Contains(HasSubstr("<b>{0}</b>")));
  game.CheckScreen("clan_find");

  LanguageManager::ChangeLanguage("CHS");
  game.CheckScreen("clan_find_zh");
  game.Tap("foundTab");
  game.CheckScreen("clan_found_zh");
  game.Type("newName", "小雨和朋友们在长长的芦苇荡边上的公会");
  game.Tap("create");
  game.WaitFor("homeTab");
  // The 18 characters typed are cut to the first 12. The cut counts characters, not bytes, as each
  // of these takes three bytes in UTF-8.
  EXPECT_EQ(game.TextOf("crest/ribbon/name"), "小雨和朋友们在长长的芦苇");
  game.CheckScreen("clan_home_zh");
  // Same length as the clan's name above, with another tag, placeholder and invalid byte, now for
  // a player's name in the request list.
  RemotePlayer stranger(service, "<i>{1}</i>\xfe" + std::string(kMostNameCharacters - 11, 'M'));
  stranger.ClanJoinRequest(Player::CurrentPlayer()->clanId);
  game.Tap("requestsTab");
  game.WaitFor(stranger.id + "/accept");
  EXPECT_THAT(game.TextsOf(stranger.id), testing::Contains(HasSubstr("<i>{1}</i>")));
  game.CheckScreen("clan_requests_zh");
  game.Tap("donateTab");
  game.CheckScreen("clan_donate_zh");
  game.Tap("membersTab");
  game.WaitFor(Wren());
  game.CheckScreen("clan_members_zh");
  game.Tap("homeTab");
  game.Tap("decorate");
  game.CheckScreen("clan_decorations_zh");
  game.Tap("titleTab");
  game.CheckScreen("clan_titles_zh");
}

}  // namespace
}  // namespace vornic
