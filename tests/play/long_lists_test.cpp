#include <algorithm>
#include <memory>
#include <vector>

#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/item.h"
#include "localserver/local_game_service.h"
#include "localserver/local_rules.h"
#include "platform/core/guid.h"
#include "platform/ui/scroll_view.h"
#include "screens/items/ui_item.h"
#include "screens/items/ui_item_list.h"
#include "support/game/item_steps.h"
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

/// A long-played bag: two thousand stacks of the equipment and materials that the game has, most of them far from the
/// view, where a few tiles draw the rows that come near it.
class LongBag : public PlayTest {
 protected:
  static constexpr int kStacks = 2000;

  void SetUp() override {
    std::vector<const BaseItem*> kinds;
    for (const auto& [id, item] : GameInstance::GameDatabase()->Items) {
      if (dynamic_cast<const MaterialItem*>(item) && !dynamic_cast<const CharacterItem*>(item)) kinds.push_back(item);
    }
    // In one go, as a long game has gathered them.
    const auto* service = dynamic_cast<LocalGameService*>(GameInstance::GameService().Get());
    ASSERT_TRUE(service && service->Rules());
    const auto player = Player::CurrentPlayer();
    const auto stored = service->Rules()->RunAs({player->Id(), player->LoginToken()}, [&](const DbPlayer& owner) {
      for (int stack = 0; stack < kStacks; ++stack) {
        const BaseItem& kind = *kinds[stack % kinds.size()];
        auto item = NewEntry<PlayerItem>(owner.id, kind.Id());
        item.id = NewGuid();
        item.amount = std::min(kind.MaxStack(), 1 + stack % 9);
        service->Rules()->colPlayerItem.Insert(item);
      }
      return GameServiceResult();
    });
    ASSERT_TRUE(stored.Success());
    game.ReloadPlayerData();
  }

  UIItemList& List(const std::string& list) { return game.Get<UIItemList>(list); }
  /// Brings the row into the list's view, as its scroll view does for a row that it is asked for.
  void ScrollTo(const std::string& list, const std::string& id) {
    game.Get<ScrollView>(list + "/tiles").ScrollTo(&game.Find(list + "/" + id));
    game.RunFrames(2);
  }
  void ScrollToStart(const std::string& list) {
    game.Get<ScrollView>(list + "/tiles").ScrollToStart();
    game.RunFrames(2);
  }
  /// The item that the tile on the row draws, or null while no tile draws it.
  PlayerItem::Ptr DrawnOn(const std::string& list, const std::string& id) {
    for (const Node* child : game.Find(list + "/" + id).Children()) {
      const auto* tile = child->GetComponent<UIItem>();
      if (tile && child->ActiveSelf()) return tile->data;
    }
    return nullptr;
  }
};

TEST_F(LongBag, EachRowIsDrawnWithItsOwnItemAndChoiceWhereverTheListIsScrolledSortedOrCut) {
  game.Tap("home/bag");
  auto rows = List("items").UIEntries();
  ASSERT_GT(rows.size(), static_cast<size_t>(kStacks));
  const std::string first = rows.front().first;
  const std::string middle = rows[rows.size() / 2].first;
  const std::string last = rows.back().first;
  EXPECT_EQ(ShownOn(game, "detail")->id, first);
  EXPECT_EQ(DrawnOn("items", first)->id, first);
  EXPECT_FALSE(DrawnOn("items", middle));

  // A row chosen far down keeps its choice while the list is scrolled away and back.
  game.Tap("items/" + middle);
  EXPECT_EQ(ShownOn(game, "detail")->id, middle);
  EXPECT_EQ(DrawnOn("items", middle)->id, middle);
  EXPECT_TRUE(game.IsShown("items/" + middle + "/selected"));
  game.Screenshot("long_bag_middle");
  ScrollToStart("items");
  EXPECT_FALSE(game.IsShown("items/" + first + "/selected"));
  ScrollTo("items", middle);
  EXPECT_EQ(DrawnOn("items", middle)->id, middle);
  EXPECT_TRUE(game.IsShown("items/" + middle + "/selected"));

  // A row whose item changes while it lies far from the view draws the change when it comes near.
  ScrollToStart("items");
  auto changed = std::make_shared<PlayerItem>(*List("items").GetListItem(last)->data);
  changed->amount = 1 + changed->amount % 9;
  List("items").SetListItem(changed);
  ScrollTo("items", last);
  EXPECT_EQ(DrawnOn("items", last), changed);
  EXPECT_EQ(game.TextOf("items/" + last + "/count"), "×" + std::to_string(changed->amount));

  // The last row sold: the bag shown again lists one row fewer, in order, and its new last row is drawn and chosen.
  game.Tap("items/" + last);
  game.Tap("detail/sell");
  game.Tap("confirm");
  game.RunSeconds(0.4F);
  EXPECT_FALSE(PlayerItem::DataMap().Get(last));
  game.Tap("back");
  rows = List("items").UIEntries();
  EXPECT_FALSE(List("items").GetListItem(last));
  const std::string newLast = rows.back().first;
  game.Tap("items/" + newLast);
  EXPECT_EQ(ShownOn(game, "detail")->id, newLast);
  EXPECT_EQ(DrawnOn("items", newLast)->id, newLast);
  game.Screenshot("long_bag_end");
  game.ExpectStoresMatchBackEnd();
}

TEST_F(LongBag, TheEquipmentListPutsOnAPieceFromFarDownAndSortsItFirst) {
  const auto hero = Owned("pip");
  OpenItem(game, "heroes", hero->id, "equip");
  const auto pieces = List("pieces").UIEntries();
  ASSERT_GT(pieces.size(), static_cast<size_t>(kStacks / 10));
  // The last sword of the list, far below the view.
  std::string sword;
  for (const auto& [id, row] : pieces) {
    if (row->data->dataId == "wooden_sword") sword = id;
  }
  ASSERT_FALSE(sword.empty());
  game.Tap("pieces/" + sword);
  EXPECT_EQ(DrawnOn("pieces", sword)->id, sword);
  game.Tap("weapon/slot");
  EXPECT_EQ(PlayerItem::DataMap().Get(sword)->equipItemId, hero->id);
  // Worn, it comes first, and the tile at the top of the list draws it.
  ScrollToStart("pieces");
  EXPECT_EQ(List("pieces").UIEntries().front().first, sword);
  EXPECT_EQ(DrawnOn("pieces", sword)->id, sword);
  game.Screenshot("long_equipment");
  game.ExpectStoresMatchBackEnd();
}

}  // namespace
}  // namespace vornic
