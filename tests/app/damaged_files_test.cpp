#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "app/game_instance.h"
#include "localserver/local_game_service.h"
#include "localserver/local_rules.h"
#include "main/game_types.h"
#include "platform/content/scenes.h"
#include "platform/content/value.h"
#include "platform/core/build_info.h"
#include "platform/core/files.h"
#include "platform/core/wall_clock.h"
#include "platform/net/web_request.h"
#include "support/damaged_records.h"
#include "support/game/online_play_test.h"
#include "support/game/play_test.h"
#include "support/game/test_back_end.h"

// The shipped game on damaged preferences, save records, content and web answers. Each case must be refused with a
// message, or be played on; a crash, a sanitizer's report or a hang fails. More cases: set VORNIC_MUTATIONS.

namespace vornic {
namespace {

namespace fs = std::filesystem;

/// Whether the engine had to catch an exception that escaped the game's code.
bool CaughtAnException(const GameDriver& game) {
  return std::ranges::any_of(game.LogLines(),
                             [](const std::string& line) { return line.find("Unhandled") != std::string::npos; });
}

/// Damage may be reported in the log in any words: an empty part matches every line, and here is one.
void AllowAnyComplaint(GameDriver& game) {
  game.ExpectLog("");
  Log::Info("Playing on damaged input");
}

/// Taps from the title screen into the manage scene: with the remembered login, or else as a new guest.
void EnterTheGame(Game& game, const std::string& name = "Wren") {
  game.Tap("tapToStart");
  game.WaitUntil([&] { return Scenes::ActiveName() == "manage" || game.IsShown("loginForm"); }, "a way in");
  if (Scenes::ActiveName() != "manage") {
    // A guest who has played on this device before comes straight in.
    game.Tap("loginForm/guest");
    game.WaitUntil([&] { return Scenes::ActiveName() == "manage" || game.IsShown("inputDialog"); }, "a name prompt");
    if (Scenes::ActiveName() != "manage") game.EnterName(name);
  }
  game.WaitForScene("manage");
}

TEST(DamagedPreferences, NeverKeepAPlayerOutOfTheGame) {
  Game game;
  game.LogInAsGuest();
  game.Tap("settings");
  game.Tap("chinese");
  game.Restart();
  const std::string file = game.DataFolder() + "/preferences.json";
  const std::string saved = *Files::Read(file);
  AllowAnyComplaint(game);
  const auto playOn = [&](const std::string& damaged, const std::string& name) {
    SCOPED_TRACE(damaged.substr(0, 1000));
    const CaseDeadline deadline(name, 60);
    Files::Write(file, damaged);
    game.Restart();
    EnterTheGame(game);
    EXPECT_FALSE(CaughtAnException(game));
  };
  playOn("{\"KEPT_FOR_LATER\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}", "deep preferences");
  for (int seed = 0; seed < MutationCount(4); ++seed) {
    playOn(Mutator(seed).Any(saved, file), fmt::format("damaged preferences, seed {}", seed));
  }
}

/// Records of the save damaged while the game is away, one more in each case.
class DamagedSaveRecords : public testing::TestWithParam<LocalBackEnd> {};
VORNIC_ON_BOTH_BACK_ENDS(DamagedSaveRecords);

TEST_P(DamagedSaveRecords, AreShownOrReported) {
  Game game(GetParam());
  game.LogInAsGuest();
  AllowAnyComplaint(game);
  for (int seed = 0; seed < MutationCount(3); ++seed) {
    const CaseDeadline deadline(fmt::format("damaged save record, seed {}", seed), 60);
    Mutator mutator(seed);
    Storage& storage = dynamic_cast<LocalGameService&>(*GameInstance::GameService()).Rules()->storage;
    Transaction transaction(storage);
    DamageARecord(storage, mutator);
    transaction.Commit();
    game.Restart();
    try {
      EnterTheGame(game);
      for (const char* place : {"home/bag", "back", "home/heroes", "back", "home/team", "back", "home/profile"}) {
        game.Tap(place);
      }
    } catch (const PlayFailure&) {
      // A record that the damage made unusable may take away a way on.
    }
  }
}

/// A copy of the shipped content, of which one file at a time is damaged.
class DamagedContent : public testing::Test {
 protected:
  DamagedContent() {
    fs::copy(BuildInfo::SourceDir() + "/content", folder.Path(), fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
      const auto extension = entry.path().extension();
      if (extension == ".json" || extension == ".xml" || extension == ".svg") files.push_back(entry.path());
    }
    std::ranges::sort(files);
  }

  TempFolder folder;
  std::vector<fs::path> files;
};

TEST_F(DamagedContent, IsRefusedWithAMessageOrPlayedOn) {
  for (int seed = 0; seed < MutationCount(6); ++seed) {
    Mutator mutator(seed);
    const fs::path& file = files[mutator.Next(0, static_cast<int>(files.size()))];
    const std::string original = *Files::Read(file);
    const std::string damaged = mutator.Any(original, file.string());
    const CaseDeadline deadline(fmt::format("damaged content, seed {}: {}", seed, file.string()), 60);
    Files::Write(file, damaged);
    try {
      GameDriver game({kFirstScene, folder.Path(), [] {
                         RegisterGameTypes();
                         UseTestBackEnd(LocalBackEnd::SQLite);
                       }});
      AllowAnyComplaint(game);
      try {
        game.Tap("tapToStart");
        game.Tap("loginForm/guest");
        game.Type("inputDialog/input", "Wren");
        game.Tap("inputDialog/ok");
        game.WaitUntil([] { return Scenes::ActiveName() == "manage"; }, "the manage scene");
        for (const char* place : {"home/adventure", "meadow", "meadow_1", "team/start"}) game.Tap(place);
        game.WaitUntil([] { return Scenes::ActiveName() == "battle"; }, "the battle");
        game.Tap("auto");
        game.Tap("speed");
        game.RunSeconds(10);
      } catch (const PlayFailure&) {
        // The damage took away the way on, which a start cannot always see.
      }
    } catch (const ContentError& error) {
      // Refused at the start, with one message that names a file.
      EXPECT_THAT(error.what(), testing::ContainsRegex("\\.(json|xml|svg)")) << file;
    }
    Files::Write(file, original);
  }
}

/// The real service, whose answers are damaged on the way.
class DamagedAnswers : public testing::Test {
 protected:
  /// The service's answer, past the game's own way of sending, which the damage takes the place of.
  WebResponse Forward(const WebRequest& request) {
    // The service reads the game's clock from a file beside its save.
    std::ofstream(fs::path(service.SavePath()).parent_path() / "clock") << WallClock::UnixSeconds();
    const size_t path = request.url.find('/', std::string_view("http://").size());
    httplib::Client client(request.url.substr(0, path));
    const httplib::Headers headers(request.headers.begin(), request.headers.end());
    const std::string target = request.url.substr(path);
    const auto answer =
        request.body ? client.Post(target, headers, *request.body, "application/json") : client.Get(target, headers);
    if (!answer) return {WebOutcome::ConnectionError, 0, "", "no answer"};
    const WebOutcome outcome = answer->status >= 400 ? WebOutcome::ProtocolError : WebOutcome::Success;
    return {outcome, answer->status, answer->body, ""};
  }

  ServiceProcess service;
};

TEST_F(DamagedAnswers, AreReadOrReportedWhilePlayingOnline) {
  for (int seed = 0; seed < MutationCount(2); ++seed) {
    const CaseDeadline deadline(fmt::format("damaged answers, seed {}", seed), 120);
    Mutator mutator(seed);
    Game game(WebBackEnd{service.Url(), service.SavePath()}, [&] {
      Web::SetResponder([&](const WebRequest& request) {
        WebResponse response = Forward(request);
        if (mutator.Next(0, 3) == 0) response.text = mutator.Any(response.text, ".json");
        return response;
      });
    });
    AllowAnyComplaint(game);
    // An error dialog or a screen that a damaged answer left empty ends a try; the player taps on.
    for (int attempt = 0; attempt < 3 && Scenes::ActiveName() != "manage"; ++attempt) {
      try {
        EnterTheGame(game, fmt::format("Wren{}", seed));
      } catch (const PlayFailure&) {
        if (game.IsShown("messageDialog")) game.Tap("messageDialog/ok");
      }
    }
    try {
      for (const char* place : {"home/bag", "back", "home/shop", "back", "home/adventure"}) game.Tap(place);
      game.RunSeconds(2);
    } catch (const PlayFailure&) {
      // As above.
    }
    Web::SetResponder({});
  }
}

}  // namespace
}  // namespace vornic
