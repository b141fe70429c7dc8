/*
 * Drives the home and the screens reached from it: choosing a profile's looks, leaving each screen
 * by Back, keeping settings over a restart and changing the language. Another part measures the
 * camp by rendering heroes one at a time into pixel masks, then comparing those masks for overlap
 * and for contact with the window's edges. The helpers for this build on each other: one fills the
 * places and hangs gear on the heroes, the next renders them. They change the live camp and
 * camera, so what was hidden for a measurement is switched back on before it returns.
 */
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <numeric>

#include "battle/base_character_entity.h"
#include "battle/game_play_formation.h"
#include "data/item.h"
#include "data/player/player.h"
#include "data/player/player_item.h"
#include "data/player/unlocks.h"
#include "platform/content/content.h"
#include "platform/render/camera.h"
#include "platform/render/pixel_image.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "presentation/audio/audio_manager.h"
#include "service/game_service_error_code.h"
#include "support/game/play_test.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using testing::Contains;

std::string PictureOf(Game& game, const std::string& path) { return game.Get<Image>(path).GetPicture().Name(); }

class Home : public LocalPlayTest {};
VORNIC_ON_BOTH_BACK_ENDS(Home);

TEST_P(Home, IconFrameAndTitleChangeAtOnceAndAreKept) {
  game.CheckScreen("home");
  game.Tap("header/player");
  // The button that opened the profile is off while the profile is open.
  EXPECT_FALSE(game.CanTap("header/player"));
  EXPECT_TRUE(game.IsShown("icon_pip/selected"));
  game.Tap("icon_pyrrhax");
  // A locked icon can be looked at, but it shows the lock notice in place of the use button.
  EXPECT_TRUE(game.IsShown("icons/locked"));
  EXPECT_FALSE(game.IsShown("icons/use"));
  game.Tap("icon_sorrel");
  // The second tap checks that choosing is not a toggle: the icon must stay selected.
  game.Tap("icon_sorrel");
  EXPECT_TRUE(game.IsShown("icon_sorrel/selected"));
  game.Tap("use");
  game.CheckScreen("profile_icons");
  game.Tap("frameTab");
  game.Tap("frame_tide");
  game.Tap("use");
  game.CheckScreen("profile_frames");
  game.Tap("titleTab");
  game.Tap("title_firebrand");
  game.Tap("use");
  game.CheckScreen("profile_titles");

  const auto expectWorn = [&] {
    EXPECT_EQ(PictureOf(game, "header/avatar/icon"), "portraits/sorrel");
    EXPECT_EQ(PictureOf(game, "header/avatar/frame"), "decorations/frame_tide");
    EXPECT_EQ(PictureOf(game, "header/ribbon"), "decorations/ribbon_red");
  };
  expectWorn();
  // Choosing a formation replaces the player's record with the back end's.
  game.Tap("back");
  game.Tap("home/team");
  expectWorn();

  // Loading the save anew shows that the choices were stored and not just held in memory.
  game.RestartAndResume();
  expectWorn();
  game.Tap("home/profile");
  EXPECT_TRUE(game.IsShown("icon_sorrel/selected"));
  EXPECT_FALSE(game.IsShown("icon_pip/selected"));
}

// A screen that the local back end cannot serve says so once, and Back leaves every screen for the home.
TEST_P(Home, EveryScreenOfTheMenuLeadsBackHome) {
  // The shop's gem packages have no store to ask for their price.
  game.ExpectLog("Cannot get the product price");
  std::vector<std::string> opened;
  for (const std::string button :
       {"settings",  "header/player", "profile", "friends", "clan",         "chat",     "mail",   "shop",
        "lootBoxes", "randomStore",   "wheel",   "daily",   "achievements", "team",     "heroes", "bag",
        "craft",     "collection",    "arena",   "raid",    "clanBoss",     "adventure"}) {
    // A plain name such as "shop" becomes "home/shop", while "header/player" already holds a slash
    // and is used as it stands.
    const std::string path = button.find('/') == std::string::npos ? "home/" + button : button;
    // Buttons that are off are passed over here. The check on the opened names after the loop
    // keeps this from hiding a button that ought to work.
    if (!game.CanTap(path)) continue;
    game.Tap(path);
    game.RunFrames(3);
    if (game.IsShown("messageDialog")) game.ConfirmError(GameServiceErrorCode::NOT_AVAILABLE);
    game.RunSeconds(1);
    // A second after the error was confirmed, no further dialog may have appeared.
    EXPECT_FALSE(game.IsShown("messageDialog")) << button;
    // The daily gifts open as a dialog over the home, closed by its own button.
    EXPECT_EQ(game.IsShown("home"), button == "daily") << button;
    game.Tap(game.IsShown("back") ? "back" : "dailyRewards/close");
    EXPECT_TRUE(game.IsShown("home")) << button;
    opened.push_back(button);
  }
  EXPECT_THAT(opened, testing::IsSupersetOf({"settings", "header/player", "profile", "friends", "team", "heroes", "bag",
                                             "craft", "collection", "arena", "raid", "clanBoss", "adventure"}));
}

class HomeScreens : public PlayTest {};

/// Where one of the camp's heroes is drawn by the home's camera, over a moment of its idling.
struct Silhouette {
  // One flag for each pixel, row after row, set to 1 if the hero covered it at either moment.
  std::vector<char> covered;
  // The start values lie beyond any pixel, so the first covered one replaces both. A hero that
  // draws nothing keeps them.
  int left = std::numeric_limits<int>::max();
  int right = -1;
  // The screen x of the hero's node, from which its reach to either side is measured.
  int feet = 0;
};

/// Draws each hero of the camp alone, on nothing, at the present window size.
std::vector<Silhouette> CampSilhouettes(Game& game) {
  auto& camp = game.Get<GamePlayFormation>("campTeam");
  auto& backdrop = game.Get<Backdrop>("campsite");
  Camera& camera = *Camera::Main();
  const Color background = camera.backgroundColor;
  // With the backdrop off and a clear colour of zero opacity, whatever is opaque in the render
  // belongs to the hero.
  backdrop.SetEnabled(false);
  camera.backgroundColor = {0, 0, 0, 0};
  std::vector<Silhouette> shapes;
  for (const auto& [position, shown] : camp.Characters()) {
    // The others are switched off, so that the mask also holds the parts which a neighbour would
    // have hidden.
    for (const auto& [other, hero] : camp.Characters()) hero->GetNode().SetActive(other == position);
    Silhouette& shape = shapes.emplace_back();
    shape.feet = static_cast<int>(camera.WorldToScreenPoint(shown->GetNode().Position()).x);
    // Two renders half a second apart are merged, since idling moves the outline.
    for (int moment = 0; moment < 2; ++moment) {
      game.RunSeconds(0.5F);
      const PixelImage picture = camera.Render();
      const auto pixels = picture.Pixels();
      // The first pass fills this with zeros. On the second the size is unchanged, so the flags
      // already set remain.
      shape.covered.resize(pixels.size());
      for (size_t i = 0; i < pixels.size(); ++i) {
        // The shift is done before the comparison, so the top byte is tested as opacity, and faint
        // edge pixels below 128 do not count.
        if (pixels[i] >> 24 < 128) continue;
        shape.covered[i] = 1;
        // Pixels are stored row by row, so the remainder is the column: in a picture 1024 wide,
        // index 2050 lies in column 2.
        const int x = static_cast<int>(i % picture.Width());
        shape.left = std::min(shape.left, x);
        shape.right = std::max(shape.right, x);
      }
    }
  }
  // The caller takes screenshots between measurements, so heroes, backdrop and clear colour must
  // all be back in place.
  for (const auto& [position, hero] : camp.Characters()) hero->GetNode().SetActive(true);
  backdrop.SetEnabled(true);
  camera.backgroundColor = background;
  return shapes;
}

/// Hangs every piece of gear on each socket that it may be worn on, so that a hero reaches as far as it ever can.
void WearAllGear(BaseCharacterEntity& hero) {
  for (const EquipmentItem* piece : Content::AllAssets<EquipmentItem>()) {
    for (const auto& [slotId, model] : piece->equipModelTemplates) {
      for (const auto& socket : hero.equipModelContainers) {
        // The models are hung straight on the sockets without equipping anything, so several
        // pieces can share a slot and no item record changes. Empty models and sockets without a
        // transform are skipped.
        if (model && socket.transform && socket.slotId == slotId) model.InstantiateNode(socket.transform.Get());
      }
    }
  }
}

/// Puts these forms in the camp's places, from the leftmost on, wearing all gear.
void StandInCamp(Game& game, const std::vector<const CharacterItem*>& forms) {
  auto& camp = game.Get<GamePlayFormation>("campTeam");
  std::vector<int> places(camp.containers.size());
  std::iota(places.begin(), places.end(), 0);
  const auto x = [&](int place) { return Camera::Main()->WorldToScreenPoint(camp.containers[place]->Position()).x; };
  // Place numbers need not run from left to right, so they are sorted by where the camera sees
  // them. Containers at x 300, 100 and 200 give the order 1, 2, 0.
  std::ranges::sort(places, {}, x);
  camp.ClearCharacters();
  // Forms beyond the number of places are left out without a message.
  for (size_t i = 0; i < forms.size() && i < places.size(); ++i) {
    // A hero that could not be placed comes back as null and gets no gear.
    if (auto* hero = camp.SetCharacter(places[i], PlayerItem::CreateActorItemWithLevel(forms[i], 1)))
      WearAllGear(*hero);
  }
  game.RunFrames(2);
}

TEST_F(HomeScreens, TheCampsLargestHeroesStandApartAtEverySize) {
  // The form that reaches furthest to its right and the one that reaches furthest to its left, side by side, are the
  // closest that two heroes can come.
  std::vector<const CharacterItem*> heroes;
  for (const CharacterItem* form : Content::AllAssets<CharacterItem>()) {
    if (form->category == "hero") heroes.push_back(form);
  }
  // With a handful of forms the search for the widest would prove little, so the test stops here.
  ASSERT_GE(heroes.size(), 10U);
  const CharacterItem* furthestRight = nullptr;
  const CharacterItem* furthestLeft = nullptr;
  int mostRight = 0;
  int mostLeft = 0;
  for (const CharacterItem* form : heroes) {
    StandInCamp(game, {form});
    // Each form stands alone, and its reach is counted from its own node, so the place it stands
    // in does not matter.
    const Silhouette shape = CampSilhouettes(game).at(0);
    // Ties keep the earlier form. A form that drew nothing has right at -1 and left at its
    // maximum, so neither difference can win.
    if (shape.right - shape.feet > mostRight)
      std::tie(furthestRight, mostRight) = std::pair(form, shape.right - shape.feet);
    if (shape.feet - shape.left > mostLeft) std::tie(furthestLeft, mostLeft) = std::pair(form, shape.feet - shape.left);
  }

  // The shapes are 4:3, 16:9 and 20:9, from nearly square to very wide.
  for (const auto& [width, height] : {std::pair(1024, 768), std::pair(1280, 720), std::pair(2400, 1080)}) {
    game.Resize(width, height);
    for (const bool rightFirst : {true, false}) {
      std::vector<const CharacterItem*> team;
      // With R and L for the two forms, the orders are R L R L R and L R L R L. Between them, each
      // pair of neighbours stands once with R on the left, which is where they reach towards each
      // other.
      for (int place = 0; place < 5; ++place)
        team.push_back((place % 2 == 0) == rightFirst ? furthestRight : furthestLeft);
      StandInCamp(game, team);
      // Taken before the measuring, which hides the backdrop and all heroes but one in turn.
      game.Screenshot(fmt::format("camp_{}x{}_{}", width, height, rightFirst ? "a" : "b"));
      const std::vector<Silhouette> shapes = CampSilhouettes(game);
      ASSERT_EQ(shapes.size(), 5U);
      const std::string size = fmt::format("{}x{}", width, height);
      for (size_t i = 0; i < shapes.size(); ++i) {
        // The outermost columns must stay empty, because a hero touching one may continue outside
        // the window.
        EXPECT_GT(shapes[i].left, 0) << size << ": hero " << i << " is cut off";
        EXPECT_LT(shapes[i].right, width - 1) << size << ": hero " << i << " is cut off";
        // Starting at i + 1 compares each pair once, ten pairs for five heroes. The masks share
        // one size, as the window does not change between them.
        for (size_t j = i + 1; j < shapes.size(); ++j) {
          size_t both = 0;
          for (size_t pixel = 0; pixel < shapes[i].covered.size(); ++pixel)
            both += shapes[i].covered[pixel] & shapes[j].covered[pixel];
          EXPECT_EQ(both, 0U) << size << ": heroes " << i << " and " << j << " overlap";
        }
      }
    }
  }
}

TEST_F(HomeScreens, TheStartingTeamStandsInTheMiddleOfTheCamp) {
  const auto& camp = game.Get<GamePlayFormation>("campTeam");
  // The average below divides by this 4, so another team size must stop the test.
  ASSERT_EQ(camp.Characters().size(), 4U);
  for (const auto& [width, height] : {std::pair(1024, 768), std::pair(2400, 1080)}) {
    game.Resize(width, height);
    float middle = 0;
    for (const auto& [position, hero] : camp.Characters())
      middle += Camera::Main()->WorldToScreenPoint(hero->GetNode().Position()).x / 4;
    // The tolerance is 4% of the width: about 41 pixels around 512, and 96 around 1200.
    EXPECT_NEAR(middle, width / 2.0F, 0.04F * width) << width << "x" << height;
  }
}

TEST_F(HomeScreens, APickerFollowsLateUnlocksAndFailsSilently) {
  auto unlock = std::make_shared<PlayerUnlockIcon>();
  unlock->playerId = Player::CurrentPlayerId();
  unlock->dataId = "icon_pyrrhax";
  UnlockIconListResult unlocks;
  unlocks.list = {unlock};
  // The answers are scripted before the profile opens, since opening it is what asks for the
  // unlocks.
  game.Script().Answer("GetUnlockIconList", unlocks);
  game.Script().Fail("SetPlayerIcon", "ERROR_UNKNOW");
  game.Tap("home/profile");
  game.Tap("icon_pyrrhax");
  EXPECT_FALSE(game.IsShown("icon_pyrrhax/lock"));
  EXPECT_EQ(game.Script().CountCalls("GetUnlockIconList"), 1);

  game.Tap("use");
  EXPECT_EQ(game.Script().CountCalls("SetPlayerIcon"), 1);
  // The failure shows no dialog, and the header keeps the old portrait.
  EXPECT_FALSE(game.IsShown("messageDialog"));
  EXPECT_EQ(PictureOf(game, "header/avatar/icon"), "portraits/pip");
}

TEST_F(HomeScreens, VolumesAreKept) {
  game.Tap("settings");
  game.Tap("music/level");
  game.Tap("effects/switch");
  game.CheckScreen("settings");

  game.RestartAndResume();
  // The level set by a tap on the slider is compared with a small tolerance, whereas the switch
  // must give exactly zero.
  EXPECT_NEAR(AudioManager::Singleton().GetVolumeLevel("BGM"), 0.5, 0.02);
  EXPECT_EQ(AudioManager::Singleton().GetVolumeLevel("SFX"), 0);
  game.Tap("settings");
  EXPECT_EQ(game.TextOf("music/percent"), "50%");
}

TEST_F(HomeScreens, ScreensSeenBeforeALanguageChangeFollowIt) {
  const std::vector<std::vector<std::string>> routes = {
      {"home/adventure", "meadow", "meadow_1"}, {"home/arena"}, {"home/profile"}, {"home/team"}, {"home/friends"}};
  const auto visitAll = [&](const std::function<void(const std::string&)>& look) {
    for (const auto& route : routes) {
      for (const std::string& step : route) {
        game.Tap(step);
        // For "home/arena" this leaves "arena". Without a slash, find gives npos, and adding one
        // wraps to 0, so "meadow" stays whole.
        look(step.substr(step.find('/') + 1));
      }
      // Each step opened one screen, so as many taps on Back lead home again.
      for (size_t i = 0; i < route.size(); ++i) game.Tap("back");
      EXPECT_TRUE(game.IsShown("home"));
    }
  };
  // The first round shows each screen in English, so that the second can catch texts left over
  // from it.
  visitAll([](const std::string&) {});
  game.Tap("settings");
  game.Tap("chinese");
  game.CheckScreen("settings_chinese");
  game.Tap("back");
  game.CheckScreen("home_chinese");

  visitAll([&](const std::string& name) {
    // One sample each of a stage, a rank and a hero's name, looked for on every screen visited.
    for (const char* english : {"Turnip Lane", "Bronze", "Pip Acorncap"}) {
      EXPECT_THAT(game.TextsOf(), testing::Not(Contains(english))) << name;
    }
    game.CheckScreen(name + "_chinese");
  });
}

}  // namespace
}  // namespace vornic
