// Every screen of the game, reached by tapping and checked at each screen size, in each language.
#include "battle/battle_context.h"
#include "battle/character_entity.h"
#include "battle/game_play_formation.h"
#include "battle/game_play_manager.h"
#include "data/player/clan.h"
#include "data/player/events.h"
#include "data/player/player.h"
#include "platform/core/wall_clock.h"
#include "screens/items/ui_item_list_filter.h"
#include "screens/widgets/display_records.h"
#include "service/game_service_error_code.h"
#include "support/game/play_test.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

constexpr int kMostExp = 1'000'000;
constexpr float kBattleSeconds = 400;

/// The player's first item of that kind.
std::string Owned(const std::string& dataId) {
  for (const auto& item : UIItemListFilter::OwnItems()) {
    if (item->dataId == dataId) return item->id;
  }
  throw PlayFailure("The player has no " + dataId);
}

PlayerListResult Players(const std::vector<std::string>& names) {
  PlayerListResult result;
  for (const std::string& name : names) {
    const auto& player = result.list.emplace_back(std::make_shared<Player>());
    player->id = player->profileName = name;
    player->exp = player->mainCharacterExp = 4000;
    player->arenaScore = 1200;
    player->mainCharacter = "sorrel";
    player->iconId = "icon_sorrel";
  }
  return result;
}

template <class Event>
std::shared_ptr<Event> BossEvent(const std::string& bossId) {
  auto event = std::make_shared<Event>();
  event->id = bossId + "_event";
  event->dataId = bossId;
  event->remainingHp = 9000;
  event->startTime = 1'800'000'000;
  event->endTime = 1'800'101'105;
  return event;
}

/// A new guest at the title screen, who has chosen the language there. Each test opens a part of the game.
class EveryScreen : public testing::TestWithParam<std::string> {
 protected:
  EveryScreen() {
    if (Chinese()) game.Tap("languageTabs/chinese");
  }

  static bool Chinese() { return GetParam() == "Chinese"; }

  void Check(const std::string& screen) { game.CheckScreen("screens/" + screen + (Chinese() ? "_chinese" : "")); }

  /// Taps the path and checks what it opens.
  void Open(const std::string& path, const std::string& screen) {
    game.Tap(path);
    game.RunSeconds(0.6F);
    Check(screen);
  }

  /// Opens the screens of the home menu, each with the tabs that it has, and goes back home after each.
  void OpenFromHome(const std::string& button, const std::vector<std::string>& tabs = {}) {
    game.Tap("home/" + button);
    game.RunSeconds(0.6F);
    Check(button);
    for (const std::string& tab : tabs) Open(tab, button + "_" + tab);
    game.Tap("back");
    game.WaitFor("home");
  }

  /// Opens a screen that needs the online service: on the device it says once that it is not available, and then shows
  /// why it is empty. The daily gifts open as a dialog over the home, with a close button of their own.
  void OpenOnlineScreen(const std::string& button) {
    game.Tap("home/" + button);
    game.RunFrames(3);
    if (game.IsShown("messageDialog")) game.ConfirmError(GameServiceErrorCode::NOT_AVAILABLE);
    game.RunSeconds(0.6F);
    Check(button);
    game.Tap(game.IsShown("back") ? "back" : "dailyRewards/close");
    game.WaitFor("home");
  }

  void WaitForResult(const std::string& panel) {
    game.WaitFor(panel, kBattleSeconds);
    game.RunSeconds(1.5F);
    Check("battle_" + panel);
  }

  static GamePlayManager& Manager() { return *GamePlayManager::Current(); }

  static void Defeat(GamePlayFormation& side) {
    for (CharacterEntity* member : side.Members()) member->SetHp(0);
  }

  void WaitForChoice() {
    game.WaitFor("actionPanel", 60);
    game.RunSeconds(0.4F);
  }

  Game game;
};

INSTANTIATE_TEST_SUITE_P(, EveryScreen, testing::Values("English", "Chinese"),
                         [](const auto& info) { return info.param; });

TEST_P(EveryScreen, TitleLoginAndTheGlobalDialogs) {
  Check("title");
  game.Tap("tapToStart");
  game.WaitFor("loginForm");
  Check("login");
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
  game.EnterName("Wren");
  Check("home");

  game.Tap("home/lootBoxes");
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
  game.Tap("adCard/close");
  game.WaitFor("toast");
  Check("video_toast");
  game.Tap("header/stamina");
  Check("refill");
  game.Tap("refillStamina/close");

  OpenFromHome("profile", {"frameTab", "titleTab"});

  game.Script().Answer("GetFriendList", Players({"Ash", "Juniper of the Long Marshes", "小雨", "Moss"}));
  game.Script().Answer("GetFriendRequestList", Players({"Bramble", "Tuppence"}));
  game.Script().Answer("GetPendingRequestList", Players({"Halcyon"}));
  game.Script().Answer("FindUser", Players({"Rowan", "Rowena of the Hills"}));
  game.Tap("home/friends");
  Check("friends");
  game.Tap("Moss/remove");
  game.WaitFor("confirmDialog");
  Check("confirm_dialog");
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
  clans.list = {clan, std::make_shared<vornic::Clan>(*clan)};
  clans.list.back()->id = "larks";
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
  clan->owner = members.list.front();
  auto& self = members.list.emplace_back(std::make_shared<Player>(*Player::CurrentPlayer()));
  self->clanRole = Player::kClanManager;
  ClanDonationStatusResult donated;
  donated.clanDonateCount = 1;
  donated.maxClanDonation = 3;
  game.Script().Answer("GetClan", ClanResult{{}, clan});
  game.Script().Answer("GetClanMemberList", members);
  game.Script().Answer("GetClanJoinRequestList", Players({"Bramble", "Tuppence"}));
  game.Script().Answer("GetClanDonationStatus", donated);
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
  const std::string tinder = game.GrantItem("tinder", 1, kMostExp);
  for (int stack = 0; stack < 2; ++stack) game.GrantItem("essence_ember", 2);
  game.GrantItem("timber", 2);
  OpenFromHome("team");
  OpenFromHome("bag");
  OpenFromHome("craft");
  game.Tap("home/craft");
  game.Tap("craft_hunter_bow/result");
  Check("craft_chosen");
  game.Tap("craft_hunter_bow/make");
  game.RunSeconds(0.5F);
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
  for (const auto& [hero, action] : {std::pair{Owned("pip"), "equip"}, {tinder, "sell"}}) {
    game.Tap("items/" + hero);
    Open(std::string("detail/") + action, action);
    game.Tap("back");
  }
  game.Tap("items/" + Owned("pip"));
  Open("detail/levelUp", "level_up");
  game.Tap(Owned("tome_medium"));
  game.WaitFor("inputDialog");
  Check("level_up_amount");
  game.Tap("inputDialog/ok");
  game.Tap("confirm");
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

TEST_P(EveryScreen, TheWaysIntoBattle) {
  game.LogInAsGuest();
  // Every chapter open, and stages with each number of stars.
  for (int stage = 1; stage <= 6; ++stage) {
    for (const std::string chapter : {"meadow", "coast", "peak"}) {
      if (chapter != "peak" || stage < 6) game.ClearStage(chapter + "_" + std::to_string(stage), 1 + stage % 3);
    }
  }
  game.Tap("home/adventure");
  game.RunSeconds(0.6F);
  Check("adventure");
  for (const std::string chapter : {"meadow", "coast", "peak", "extra"}) {
    if (!game.CanTap(chapter)) continue;
    Open(chapter, "chapter_" + chapter);
    game.Tap("back");
  }
  game.Tap("meadow");
  Open("meadow_1", "stage_preparation");
  game.Tap("helpers/Fake_Bramble");
  Open("team/edit", "stage_team");
  game.Tap("back");
  game.Tap("back");
  game.Tap("back");
  game.Tap("back");

  game.Tap("home/arena");
  game.Tap("opponents/Fake_Tuppence");
  game.RunSeconds(0.6F);
  Check("arena");
  Open("team/edit", "arena_team");
  game.Tap("back");
  game.Tap("back");

  RaidEventListResult raids;
  raids.list = {BossEvent<RaidEvent>("raid_pyrrhax")};
  ClanEventListResult clanBosses;
  clanBosses.list = {BossEvent<ClanEvent>("clan_admiral")};
  game.Script().Answer("GetRaidEventList", raids);
  game.Script().Answer("GetClanEventList", clanBosses);
  for (const std::string button : {"raid", "clanBoss"}) {
    OpenFromHome(button);
    game.Tap("home/" + button);
    Open("challenge", button + "_preparation");
    game.Tap("back");
    game.Tap("back");
  }
}

TEST_P(EveryScreen, TheBattlePanelsOfAStage) {
  game.LogInAsGuest();
  game.Tap("home/adventure");
  game.Tap("meadow");
  game.Tap("meadow_1");
  game.Tap("helpers/Fake_Bramble");
  game.Tap("team/start");
  game.WaitForScene("battle");
  WaitForChoice();
  Check("battle_hud");
  game.Tap("skill0");
  Check("battle_skill");
  game.Tap("pause");
  Check("battle_pausePanel");
  game.Tap("continue");
  WaitForChoice();
  Defeat(*Manager().teamBFormation);
  game.Tap("auto");
  WaitForResult("friendCard");
  game.Tap("friendCard/close");
  WaitForResult("winPanel");

  // Auto play is kept for the next battle.
  const Handle<GamePlayManager> before = &Manager();
  game.Tap("winPanel/restart");
  game.WaitUntil([&] { return !before && GamePlayManager::Current(); }, "the next battle");
  Defeat(*Manager().teamAFormation);
  WaitForResult("losePanel");
}

TEST_P(EveryScreen, TheResultsOfDuelsAndBosses) {
  game.LogInAsGuest();
  for (const bool won : {true, false}) {
    game.Tap("home/arena");
    game.Tap("opponents/Fake_Bramble");
    game.Tap("team/start");
    game.WaitForScene("battle");
    game.WaitUntil([] { return Manager().ActiveCharacter(); }, "the first turn");
    Defeat(won ? *Manager().teamBFormation : *Manager().teamAFormation);
    if (!Manager().IsAutoPlay()) game.Tap("auto");
    game.WaitFor("arenaPanel", kBattleSeconds);
    game.RunSeconds(1.5F);
    Check(won ? "battle_duel_won" : "battle_duel_lost");
    game.Tap("arenaPanel/home");
    game.WaitForScene("manage");
  }

  FinishRaidBossBattleResult raid;
  FinishClanBossBattleResult clan;
  raid.totalDamage = clan.totalDamage = 123'456;
  raid.raidEvent = BossEvent<RaidEvent>("raid_pyrrhax");
  clan.clanEvent = BossEvent<ClanEvent>("clan_admiral");
  game.Script().Answer("StartRaidBossBattle", StartRaidBossBattleResult());
  game.Script().Answer("StartClanBossBattle", StartClanBossBattleResult());
  game.Script().Answer("FinishRaidBossBattle", raid);
  game.Script().Answer("FinishClanBossBattle", clan);
  for (const std::string panel : {"raidPanel", "clanPanel"}) {
    if (panel == "raidPanel") {
      BattleContext::StartRaidBossBattle(BossEvent<RaidEvent>("raid_pyrrhax"));
    } else {
      BattleContext::StartClanBossBattle(BossEvent<ClanEvent>("clan_admiral"));
    }
    game.WaitForScene("battle");
    game.WaitUntil([] { return Manager().ActiveCharacter(); }, "the first turn");
    if (Manager().IsAutoPlay()) game.Tap("auto");
    WaitForChoice();
    Check("battle_boss_hud");
    Defeat(*Manager().teamBFormation);
    if (!Manager().IsAutoPlay()) game.Tap("auto");
    WaitForResult(panel);
    game.Tap(panel + "/home");
    game.WaitForScene("manage");
  }
}

}  // namespace
}  // namespace vornic
