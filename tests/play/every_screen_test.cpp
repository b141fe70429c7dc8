// Every screen of the game, reached by tapping and checked at each screen size, in each language.
#include "data/player/clan.h"
#include "data/player/player.h"
#include "service/game_service_error_code.h"
#include "support/game/player_stores.h"
#include "support/game/screen_tour.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

// Builds one record for each name. The name is also the id, so a test can tap a row as
// "Moss/remove", and two equal names in one list would share an id.
PlayerListResult Players(const std::vector<std::string>& names) {
  PlayerListResult result;
  for (const std::string& name : names) {
    // The reference points into the vector and is good only until the next emplace_back, which is
    // why it is bound anew in each round.
    const auto& player = result.list.emplace_back(std::make_shared<Player>());
    player->id = player->profileName = name;
    player->exp = player->mainCharacterExp = 4000;
    player->arenaScore = 1200;
    player->mainCharacter = "sorrel";
    player->iconId = "icon_sorrel";
  }
  return result;
}

class EveryScreen : public ScreenTour {};
VORNIC_IN_BOTH_LANGUAGES(EveryScreen);

TEST_P(EveryScreen, TitleLoginAndTheGlobalDialogs) {
  Check("title");
  game.Tap("tapToStart");
  game.WaitFor("loginForm");
  Check("login");
  // The log line is announced before the tap that causes it: logging in with the form still blank
  // is refused and ends in the message dialog.
  game.ExpectLog("OnGameServiceError");
  game.Tap("loginForm/logIn");
  game.WaitFor("messageDialog");
  Check("message_dialog");
  game.Tap("messageDialog/ok");
  game.Type("username", Chinese() ? "小雨" : "Juniper");
  game.Type("password", "seven words of a long secret");
  game.Tap("register");
  game.WaitFor("registered");
  Check("login_registered");
  game.Tap("loginForm/guest");
  game.WaitFor("inputDialog");
  Check("input_dialog");
  // Only the profile name call is made to fail. After the error is confirmed the input dialog
  // returns, and the script stays in force until Restore, without which EnterName would be refused
  // too.
  game.Script().Fail("SetProfileName", EXISTED_PROFILE_NAME);
  game.Type("inputDialog/input", Chinese() ? "林间的小雨" : "Juniper Reed");
  game.Tap("inputDialog/ok");
  game.ConfirmError(EXISTED_PROFILE_NAME);
  game.WaitFor("inputDialog");
  Check("input_dialog_refused");
  game.Script().Restore("SetProfileName");
  game.EnterName("Wren");
  Check("home");

  game.Tap("home/lootBoxes");
  // Holding the answer keeps the call pending, so the loading screen stays up long enough to be
  // checked. The hold must come before the tap, and the reward dialog can appear only after the
  // release.
  game.Script().Hold("OpenLootBox");
  game.Tap("supply_chest/openOne");
  game.WaitFor("loading");
  // It shows only after a moment.
  game.RunSeconds(1.5F);
  Check("loading");
  game.Script().Release("OpenLootBox");
  game.WaitFor("rewardDialog");
  game.RunSeconds(0.6F);
  Check("reward_dialog");
  game.Tap("rewardDialog/ok");
  game.Tap("back");

  game.Tap("settings");
  Check("settings");
  game.Tap("logout");
  game.WaitFor("tapToStart");
}

TEST_P(EveryScreen, PeopleAndTheHeader) {
  game.LogInAsGuest();

  game.AllowGemVideos(5, 300);
  game.Tap("header/gemAdv");
  game.Confirm();
  game.WaitFor("adCard", 20);
  Check("video");
  game.WaitFor("adCard/completed", 20);
  Check("video_completed");
  // The toast is set off by closing the finished video, so it is waited for only after this tap.
  game.Tap("adCard/close");
  game.WaitFor("toast");
  Check("video_toast");
  game.Tap("header/stamina");
  Check("refill");
  game.Tap("refillStamina/close");

  OpenFromHome("profile", {"frameTab", "titleTab"});

  // All four lists are scripted before the friends screen opens, so that each tab has rows
  // whenever it asks for them. The long name and the Chinese one try the width and the font of a
  // row.
  game.Script().Answer("GetFriendList", Players({"Ash", "Juniper of the Long Marshes", "小雨", "Moss"}));
  game.Script().Answer("GetFriendRequestList", Players({"Bramble", "Tuppence"}));
  game.Script().Answer("GetPendingRequestList", Players({"Halcyon"}));
  game.Script().Answer("FindUser", Players({"Rowan", "Rowena of the Hills"}));
  game.Tap("home/friends");
  Check("friends");
  game.Tap("Moss/remove");
  game.WaitFor("confirmDialog");
  Check("confirm_dialog");
  // The answer is no, so the friend stays and the tour goes on with the other tabs of the same
  // screen.
  game.Confirm(false);
  Open("requestsTab", "friends_requests");
  Open("pendingTab", "friends_pending");
  game.Tap("findTab");
  game.Type("searchName", "Row");
  Open("search", "friends_found");
  game.Tap("back");
  for (const std::string button : {"chat", "mail"}) OpenOnlineScreen(button);
}

TEST_P(EveryScreen, TheClanFromOutsideAndInside) {
  game.LogInAsGuest();
  auto clan = std::make_shared<vornic::Clan>();
  clan->id = "owls";
  clan->name = Chinese() ? "夜枭之巢" : "The Owls of the Long Marshes";
  ClanListResult clans;
  // The second entry is a copy of the clan and not the same pointer, so the new id below changes
  // only that entry and "owls" keeps its own.
  clans.list = {clan, std::make_shared<vornic::Clan>(*clan)};
  clans.list.back()->id = "larks";
  // The refusal stands for a player outside any clan, which makes the clan button lead to the
  // search screen. Further down a real answer for the same call replaces it, and the button then
  // leads to the clan's home.
  game.Script().Fail("GetClan", NOT_JOINED_CLAN);
  game.Script().Answer("FindClan", clans);
  game.Script().Answer("GetClanJoinPendingRequestList", clans);
  game.Tap("home/clan");
  game.RunSeconds(0.6F);
  Check("clan_find");
  Open("pendingTab", "clan_pending");
  Open("foundTab", "clan_found");
  game.Tap("back");

  PlayerListResult members = Players({"Moss", "Juniper of the Long Marshes", "小雨"});
  members.list.front()->id = "moss";
  members.list.front()->clanRole = Player::kClanLeader;
  // The owner is the very object that heads the member list, so the leader has one id and one role
  // in both places.
  clan->owner = members.list.front();
  // The viewer joins the list as a copy. The manager role is set on that copy alone, and the
  // record behind CurrentPlayer stays as it was.
  auto& self = members.list.emplace_back(std::make_shared<Player>(*Player::CurrentPlayer()));
  self->clanRole = Player::kClanManager;
  ClanDonationStatusResult donated;
  donated.clanDonateCount = 1;
  donated.maxClanDonation = 3;
  game.Script().Answer("GetClan", ClanResult{{}, clan});
  game.Script().Answer("GetClanMemberList", members);
  game.Script().Answer("GetClanJoinRequestList", Players({"Bramble", "Tuppence"}));
  game.Script().Answer("GetClanDonationStatus", donated);
  // The screen is opened afresh after the new answers are set, because the earlier visit was built
  // on the refusal.
  game.Tap("home/clan");
  game.RunSeconds(0.6F);
  Check("clan_home");
  Open("membersTab", "clan_members");
  Open("requestsTab", "clan_requests");
  Open("donateTab", "clan_donate");
  game.Tap("homeTab");
  game.Tap("decorate");
  game.RunSeconds(0.6F);
  Check("clan_decorations");
  Open("frameTab", "clan_decorations_frames");
  Open("titleTab", "clan_decorations_titles");
}

TEST_P(EveryScreen, ShopsAndRewards) {
  game.LogInAsGuest();
  // The gem packages have no store to ask for their price.
  game.ExpectLog("Cannot get the product price");
  OpenFromHome("shop", {"gemsTab"});
  OpenFromHome("lootBoxes");
  OpenFromHome("wheel");
  OpenFromHome("achievements");
  for (const std::string button : {"randomStore", "daily"}) OpenOnlineScreen(button);
}

TEST_P(EveryScreen, HeroesAndItems) {
  game.LogInAsGuest();
  // The id of the granted hero is kept, since the rows under "items" are tapped by record id and
  // not by data id. The experience is granted now so that the evolve screen further down can be
  // used.
  const std::string tinder = game.GrantItem("tinder", 1, kMostExp);
  for (int stack = 0; stack < 2; ++stack) game.GrantItem("essence_ember", 2);
  game.GrantItem("timber", 2);
  OpenFromHome("team");
  OpenFromHome("bag");
  OpenFromHome("craft");
  // The craft screen was only looked at above. This second visit makes the bow, using the timber
  // granted at the start.
  game.Tap("home/craft");
  game.Tap("craft_hunter_bow/result");
  Check("craft_chosen");
  game.Tap("craft_hunter_bow/make");
  game.RunSeconds(0.5F);
  // Half a second after the tap the reveal is still playing, and the reward dialog comes after it.
  // Waiting for the dialog first would miss this picture.
  Check("reward_reveal");
  game.WaitFor("rewardDialog");
  game.Tap("rewardDialog/ok");
  game.Tap("back");
  OpenFromHome("collection");

  game.Tap("home/heroes");
  Check("heroes");
  game.Tap("detail/skills/acorn_flurry");
  game.WaitFor("messageDialog");
  Check("skill");
  game.Tap("messageDialog/ok");
  // One hero shows the equip screen and the other the sell screen. Each is only opened and left
  // again, so both heroes are still there for the level up and the evolution below.
  for (const auto& [hero, action] : {std::pair{Owned("pip")->id, "equip"}, {tinder, "sell"}}) {
    game.Tap("items/" + hero);
    Open(std::string("detail/") + action, action);
    game.Tap("back");
  }
  game.Tap("items/" + Owned("pip")->id);
  Open("detail/levelUp", "level_up");
  // Tapping the tome asks how many to use. The amount has to be accepted before "confirm" can
  // start the level up.
  game.Tap(Owned("tome_medium")->id);
  game.WaitFor("inputDialog");
  Check("level_up_amount");
  game.Tap("inputDialog/ok");
  game.Tap("confirm");
  // Skipping cuts the animation short, so the finished result is checked after a fixed 0.6
  // seconds.
  game.Tap("levelUpResult/skip");
  game.RunSeconds(0.6F);
  Check("level_up_result");
  game.Tap("levelUpResult/done");
  game.Tap("back");

  game.Tap("items/" + tinder);
  Open("detail/evolve", "evolve");
  game.Tap("confirm");
  game.WaitFor("evolveResult/done");
  game.RunSeconds(0.5F);
  Check("evolve_result");
  game.Tap("evolveResult/done");
}

}  // namespace
}  // namespace vornic
