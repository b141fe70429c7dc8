#include "platform/ui/scroll_view.h"
#include "screens/items/ui_item.h"
#include "screens/items/ui_item_list.h"
#include "support/game/play_test.h"

namespace vornic {
namespace {

/// A player whose bag and heroes fill several pages of their lists.
class LongLists : public PlayTest {
 protected:
  void SetUp() override {
    for (int stack = 0; stack < 120; ++stack) game.GrantItem(stack % 2 == 0 ? "timber" : "whetstone");
    for (int hero = 0; hero < 40; ++hero) game.GrantItem(hero % 2 == 0 ? "burdock" : "nettle");
    game.ReloadPlayerData();
  }

  std::string LastRowOf(const std::string& list) { return game.Get<UIItemList>(list).UIEntries().back().first; }
  void ScrollToStart(const std::string& list) {
    game.Get<ScrollView>(list + "/tiles").ScrollToStart();
    game.RunFrames();
  }
};

TEST_F(LongLists, TheLastRowIsReachedByScrollingAndKeepsItsSelectionOutOfView) {
  game.Tap("home/bag");
  const std::string last = LastRowOf("items");
  game.Tap("items/" + last);
  EXPECT_EQ(game.Get<UIItem>("detail").data->id, last);
  EXPECT_TRUE(game.IsShown("items/" + last + "/selected"));
  game.CheckScreen("bag_scrolled");

  ScrollToStart("items");
  EXPECT_TRUE(game.Get<UIItem>("items/" + last).Selected());
  game.Get<ScrollView>("items/tiles").SetVerticalNormalizedPosition(0);
  game.RunFrames();
  EXPECT_TRUE(game.IsShown("items/" + last + "/selected"));
}

TEST_F(LongLists, HeroesAndTheTeamPickerReachTheirLastHero) {
  game.Tap("home/heroes");
  const std::string last = LastRowOf("items");
  game.Tap("items/" + last);
  EXPECT_EQ(game.Get<UIItem>("detail").data->id, last);
  game.CheckScreen("heroes_scrolled");

  game.Tap("back");
  game.Tap("home/team");
  game.Tap("heroes/" + LastRowOf("heroes"));
  EXPECT_TRUE(game.IsShown("guide"));
  game.CheckScreen("team_scrolled");
}

}  // namespace
}  // namespace vornic
