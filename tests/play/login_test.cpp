/*
 * Plays the title and login scenes as a player would, by tapping, typing and reading the dialogs.
 * The local tests put a guest and an account through a restart, a damaged save and a disk that
 * takes no writes. The online tests answer the game's requests in memory: the responder looks up
 * the fixture's fields at the moment of a request, so a test changes the service by assigning them
 * and then reads the request counts. Expectations about a log line have to be registered before
 * the step that writes it.
 */
#include <map>
#include <set>

#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/item.h"
#include "data/localization/game_text.h"
#include "data/localization/language_manager.h"
#include "data/player/player.h"
#include "data/player/player_currency.h"
#include "data/player/player_item.h"
#include "data/player/player_progress.h"
#include "main/back_end.h"
#include "platform/content/scenes.h"
#include "platform/core/files.h"
#include "platform/engine.h"
#include "platform/net/web_request.h"
#include "platform/ui/input_field.h"
#include "support/game/play_test.h"
#include "support/own_disk.h"
#include "support/read_only.h"

namespace vornic {
namespace {

using testing::Contains;
using testing::HasSubstr;

// The login form must already be open, so callers tap tapToStart first. Nothing is waited for
// after the tap: the caller checks the outcome, be it a notice, an error or a new scene.
void Submit(Game& game, const std::string& button, const std::string& username, const std::string& password) {
  game.Type("username", username);
  game.Type("password", password);
  game.Tap(button);
}

// Starts where the settings button can be tapped and returns once the login scene is active, so a
// caller may tap tapToStart at once.
void LogOut(Game& game) {
  game.Tap("settings");
  game.Tap("logout");
  game.WaitForScene("login");
}

class Login : public testing::TestWithParam<LocalBackEnd> {
 protected:
  // The parameter can be read in a member initializer because GoogleTest sets it before it
  // constructs the fixture.
  Game game{GetParam()};
};
VORNIC_ON_BOTH_BACK_ENDS(Login);

TEST_P(Login, AGuestIsNamedOnceAndReturnsWithOneTap) {
  game.Tap("tapToStart");
  EXPECT_FALSE(game.IsShown("messageDialog"));
  game.Tap("guest");
  // The first naming offers no way out: without a cancel button the player has to give a name.
  EXPECT_FALSE(game.IsShown("inputDialog/cancel"));
  game.Tap("inputDialog/ok");
  game.ConfirmError("ERROR_EMPTY_PROFILE_NAME");
  // A name of nothing visible is refused in words that fit it too.
  game.WaitFor("inputDialog");
  // U+3164, the Hangul filler, is classed as a letter in Unicode yet draws blank, so a test for
  // white space alone would let it through.
  game.Type("inputDialog/input", "\u3164\u3164");
  game.Tap("inputDialog/ok");
  game.WaitFor("messageDialog");
  EXPECT_THAT(game.TextOf("messageDialog/content"), testing::HasSubstr("cannot be used"));
  game.CheckScreen("name_refused");
  game.ConfirmError("ERROR_EMPTY_PROFILE_NAME");
  // The field holds as many characters as a name may have.
  game.EnterName("Wrenfeathers of the Marsh");
  EXPECT_FALSE(GameInstance::AvailableStages.empty());
  // Counted before the grant below, so the final check holds whatever number of items a new player
  // starts with.
  const size_t startItems = PlayerItem::DataMap().size();
  EXPECT_GT(startItems, 0U);

  const GameDatabase& database = *GameInstance::GameDatabase();
  game.SetCurrency(database.softCurrency.id, 1234);
  game.GrantItem(database.startCharacters.front()->Id());
  game.SetPlayerLevel(3);
  game.SetStamina(database.stageStamina.id, 1);
  game.ClearStage(GameInstance::AvailableStages.front(), 2);
  game.ExpectStoresMatchBackEnd();
  game.ReloadPlayerData();

  game.RestartAndResume();
  EXPECT_EQ(PlayerCurrency::SoftCurrency()->Amount(), 1234);
  EXPECT_EQ(Player::CurrentPlayer()->Level(), 3);
  EXPECT_EQ(PlayerClearStage::DataMap().size(), 1U);
  // The name typed was "Wrenfeathers of the Marsh"; its first twelve characters are what was kept.
  EXPECT_EQ(Player::CurrentPlayer()->ProfileName(), "Wrenfeathers");
  EXPECT_EQ(PlayerItem::DataMap().size(), startItems + 1);
}

TEST_P(Login, AnAccountIsRegisteredEnteredAndLeft) {
  game.Tap("tapToStart");
  Submit(game, "register", "ann", "secret");
  EXPECT_TRUE(game.IsShown("registered"));
  // Registering does not log the player in; that takes the separate step below.
  EXPECT_FALSE(Player::CurrentPlayer());

  // A wrong password must leave the form usable, for the next attempt types into it without
  // opening it again.
  Submit(game, "logIn", "ann", "guess");
  game.ConfirmError("ERROR_INVALID_USERNAME_OR_PASSWORD");
  Submit(game, "logIn", "ann", "secret");
  game.EnterName("Ann");

  LogOut(game);
  game.Tap("tapToStart");
  // This tap flips the remember toggle before the login, and the restart below therefore ends at
  // the login form instead of resuming the account.
  game.Tap("remember");
  // The name is already registered, so this button has to log in: the manage scene follows with no
  // prompt for a name, and the profile is still Ann.
  Submit(game, "registerOrLogIn", "ann", "secret");
  game.WaitForScene("manage");
  EXPECT_EQ(Player::CurrentPlayer()->ProfileName(), "Ann");

  game.Restart();
  game.Tap("tapToStart");
  EXPECT_TRUE(game.IsShown("loginForm"));
}

TEST_P(Login, ADamagedSaveIsReportedAndLeftAlone) {
  // The two back ends keep their saves under different file names, and the log and the dialog must
  // name the one in use.
  const std::string file = GetParam() == LocalBackEnd::SQLite ? "vornicDb.sqlite3" : "vornicDb.db";
  // A run of x has no SQLite header, so it cannot pass for a database.
  const std::string damaged(8192, 'x');
  Files::Write(game.DataFolder() + "/" + file, damaged);
  game.ExpectLog(file);
  game.Restart();
  EXPECT_THAT(game.TextOf("messageDialog/content"), HasSubstr(file));
  game.Tap("messageDialog/ok");
  EXPECT_FALSE(game.IsShown("messageDialog"));
  // The damaged bytes must survive both the failed start and the dialog, with no fresh save
  // written over them.
  EXPECT_EQ(Files::Read(game.DataFolder() + "/" + file), damaged);
}

TEST_P(Login, ASaveThatCannotBeWrittenIsNamedInThePlayersLanguage) {
  const std::string save =
      game.DataFolder() + (GetParam() == LocalBackEnd::SQLite ? "/vornicDb.sqlite3" : "/vornicDb.db");
  game.LogInAsGuest();
  // Each time the game here lets go of its save first, for the document store keeps it locked.
  const auto startsOnAReadOnlyDisk = [&](const std::string& text, const std::string& screen) {
    Engine::Stop();
    // These steps run apart from the test, so their outcome comes back as a value: passed, or not
    // allowed where such a disk cannot be set up.
    const Apart ran = OnReadOnlyDisk(game.DataFolder(), [&] {
      game.Restart();
      EXPECT_EQ(game.TextOf("messageDialog/content"), text);
      game.CheckScreen(screen);
    });
    // Starts the game again on the writable disk, as the steps after this call need a running
    // game.
    game.Restart();
    return ran;
  };
  const Apart english = startsOnAReadOnlyDisk(
      "Cannot open the saved game " + save + ": the game cannot write to it (Read-only file system).",
      "unwritable_save");
  if (english == Apart::NotAllowed) GTEST_SKIP() << "No disk can be mounted read-only here";
  EXPECT_EQ(english, Apart::Passed);
  // Chosen while the disk can be written, so that the next start, on the read-only disk, finds the
  // choice.
  game.Tap("languageTabs/chinese");
  EXPECT_EQ(startsOnAReadOnlyDisk("无法打开存档 " + save + "：游戏无法写入该文件（Read-only file system）。",
                                  "unwritable_save_chinese"),
            Apart::Passed);
  // After two refused starts the save still opens, and the guest goes straight to the manage
  // scene.
  game.Tap("tapToStart");
  game.WaitForScene("manage");
}

// A guest is known by the device's identifier alone. Where the identifier cannot be written, though the save can be,
// no guest is made that could never be reached again: the player is told, and once the folder takes files again the
// guest is made and returns.
TEST(GuestLogin, WaitsUntilTheDevicesIdentifierIsOnTheDisk) {
  Game game(LocalBackEnd::DocumentDb);
  // The document store keeps its file locked, and the child opens it anew.
  Engine::Stop();
  EXPECT_TRUE(InReadOnlyFolder(
      game.DataFolder(),
      [&] {
        game.Restart();
        game.ExpectLog("No guest is made");
        game.ExpectLog("Cannot write");
        game.Tap("tapToStart");
        // The second attempt shows that the first left no half-made guest behind for a later tap
        // to log in.
        for (int attempt = 0; attempt < 2; ++attempt) {
          game.Tap("guest");
          game.ConfirmError(GameText::GUEST_NOT_KEPT);
        }
        EXPECT_FALSE(Player::CurrentPlayer());
        EXPECT_TRUE(game.IsShown("loginForm"));
      },
      ReadOnly::FolderAlone));
  game.Restart();
  game.Tap("tapToStart");
  game.Tap("guest");
  // The prompt for a name shows that this guest is new.
  game.EnterName("Wren");
  EXPECT_TRUE(Files::Read(game.DataFolder() + "/device-id"));
  LogOut(game);
  game.Tap("tapToStart");
  game.Tap("guest");
  // No prompt this time: the identifier on the disk led back to the same guest.
  game.WaitForScene("manage");
  EXPECT_EQ(Player::CurrentPlayer()->ProfileName(), "Wren");
}

TEST(ChosenBackEnd, IsTheOnlyOneToTouchTheDisk) {
  for (const std::string name : {"", "sqlite", "docdb"}) {
    const Game game(LocalBackEnd::SQLite, [&] {
      // Drops the back end given to the constructor, so that the one chosen by name is the one
      // that opens a file.
      GameInstance::ReplaceBackEnd({});
      ChooseBackEnd(name, "");
    });
    EXPECT_EQ(Files::Exists(game.DataFolder() + "/vornicDb.sqlite3"), name != "docdb") << name;
    EXPECT_EQ(Files::Exists(game.DataFolder() + "/vornicDb.db"), name == "docdb") << name;
  }
}

TEST(TitleScreen, HoldsInBothLanguagesAndRemembersTheChoice) {
  Game game;
  game.CheckScreen("title");
  game.Tap("tapToStart");
  Submit(game, "register", "ann", "secret");
  game.CheckScreen("login");
  game.Tap("chinese");
  EXPECT_EQ(game.TextOf("guest"), "游客登录");
  game.CheckScreen("login_chinese");

  game.Restart();
  game.WaitForScene("login");
  // Nobody has logged in yet, so the language must be remembered without a player.
  EXPECT_EQ(game.TextOf("tapToStart"), "点击开始");
  game.Tap("tapToStart");
  game.Tap("guest");
  game.CheckScreen("name_prompt_chinese");
  game.EnterName("小雀");
  game.Tap("settings");
  game.Tap("english");
  EXPECT_EQ(LanguageManager::CurrentLanguageKey(), "ENG");
}

/// A web service with one player who owns nothing.
class OnlineLogin : public testing::Test {
 protected:
  WebResponse Answer(const WebRequest& request) {
    const std::string action = request.url.substr(request.url.rfind('/') + 1);
    // Counted before the outcome is decided, so failed and refused requests are in the totals too.
    ++requests[action];
    if (failing.contains(action)) return {WebOutcome::ConnectionError, 0, "", "no route"};
    // A refusal arrives as a successful response with an error in its body, unlike the connection
    // error above, which has no status or body.
    if (refused.contains(action)) return Json(R"({"error": "ERROR_NOT_AVAILABLE"})");
    if (action == "server") return Json(R"({"server": {"id": "main", "servercode": ")" + serverCode + "\"}}");
    if (action == "validate-login-token" || action == "set-profile-name")
      return Json(R"({"player": {"id": "7", "profileName": ")" + (action == "set-profile-name" ? "Ann" : profileName) +
                  R"(", "loginToken": "t"}})");
    return Json("{}");
  }
  static WebResponse Json(std::string text) { return {WebOutcome::Success, 200, std::move(text), ""}; }

  std::string serverCode;
  /// The name of the remembered player.
  std::string profileName = "Ann";
  // Actions whose requests end in a connection error; checked before the refused ones.
  std::set<std::string> failing;
  /// Lists that the service does not offer.
  std::set<std::string> refused;
  std::map<std::string, int> requests;
  // Declared last because members are built in order: the game sends requests while it starts, and
  // the responder reads the fields above.
  Game game{WebBackEnd{"http://127.0.0.1/service"},
            [this] { Web::SetResponder([this](const WebRequest& request) { return Answer(request); }); }};
};

TEST_F(OnlineLogin, AnOutdatedClientQuitsWhateverTheAnswer) {
  serverCode = "100000";
  for (const bool yes : {false, true}) {
    // Restarting in each round also clears the quitting state that the previous answer left.
    game.Restart();
    game.WaitFor("confirmDialog");
    EXPECT_THAT(game.TextsOf("confirmDialog"), Contains("Update Needed"));
    EXPECT_FALSE(game.CanTap("tapToStart"));
    EXPECT_FALSE(Engine::IsQuitting());
    if (yes) game.CheckScreen("forced_update");
    game.Confirm(yes);
    EXPECT_TRUE(Engine::IsQuitting());
  }
}

TEST_F(OnlineLogin, EachFailedRequestIsRetriedAloneUntilItSucceeds) {
  game.ExpectLog("[GET->Error]");
  failing = {"server", "items", "staminas"};
  game.Restart();
  // Mended before the dialog is confirmed, since confirming sends the request again.
  failing.erase("server");
  game.ConfirmError("ERROR_NETWORK");

  game.Tap("tapToStart");
  game.WaitFor("messageDialog");
  game.CheckScreen("error_dialog");
  // The staminas now succeed at their retry while the items fail once more, which leaves one
  // dialog after these two confirmations.
  failing = {"items"};
  game.ConfirmError("ERROR_NETWORK");
  game.ConfirmError("ERROR_NETWORK");
  EXPECT_EQ(Scenes::ActiveName(), "login");
  failing = {};
  game.ConfirmError("ERROR_NETWORK");
  game.WaitForScene("manage");

  // One request at the fixture's start, one that failed after the restart and one retry make
  // three.
  EXPECT_EQ(requests["server"], 3);
  EXPECT_EQ(requests["items"], 3);
  EXPECT_EQ(requests["staminas"], 2);
  // A list that arrived is not asked for again when others are retried.
  EXPECT_EQ(requests["currencies"], 1);
}

// Unlike a screen, the title has nothing else to offer: each confirmation asks again.
TEST_F(OnlineLogin, AListThatTheServiceRefusesIsAskedForAgainAtLogin) {
  refused = {"advs"};
  game.Restart();
  LanguageManager::ChangeLanguage("CHS");
  game.Tap("tapToStart");
  game.ConfirmError("ERROR_NOT_AVAILABLE");
  game.WaitFor("messageDialog");
  game.CheckScreen("login_refused_list_chinese");
  LanguageManager::ChangeLanguage("ENG");
  game.Tap("messageDialog/ok");
  game.WaitFor("messageDialog");
  game.CheckScreen("login_refused_list");
  // One request from tapToStart and one from each of the two confirmations.
  EXPECT_EQ(requests["advs"], 3);
  EXPECT_EQ(Scenes::ActiveName(), "login");

  refused = {};
  game.ConfirmError("ERROR_NOT_AVAILABLE");
  game.WaitForScene("manage");
  EXPECT_EQ(requests["advs"], 4);
  EXPECT_EQ(requests["items"], 1);
}

TEST_F(OnlineLogin, ASettingOrANameThatTheServiceRefusesIsAskedForAgain) {
  refused = {"server"};
  // Forgets the request that the fixture's own start made, so the count below begins at the
  // restart.
  requests.clear();
  game.Restart();
  game.ConfirmError("ERROR_NOT_AVAILABLE");
  game.ConfirmError("ERROR_NOT_AVAILABLE");
  refused = {};
  game.ConfirmError("ERROR_NOT_AVAILABLE");
  game.RunFrames(2);
  EXPECT_FALSE(game.IsShown("messageDialog"));
  // The restart asks once and the three confirmations once each; the last is answered.
  EXPECT_EQ(requests["server"], 4);

  profileName = "";
  refused = {"set-profile-name"};
  game.Tap("tapToStart");
  game.WaitFor("inputDialog");
  game.Type("inputDialog/input", "Ann Reed");
  game.Tap("inputDialog/ok");
  game.ConfirmError("ERROR_NOT_AVAILABLE");
  refused = {};
  // The refused name comes back to be sent again or mended.
  game.WaitFor("inputDialog");
  EXPECT_EQ(game.Get<InputField>("inputDialog/input").GetText(), "Ann Reed");
  game.Tap("inputDialog/ok");
  game.WaitForScene("manage");
  EXPECT_EQ(requests["set-profile-name"], 2);
}

}  // namespace
}  // namespace vornic
