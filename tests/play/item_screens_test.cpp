/*
 * Plays the screens where items are listed, sold, crafted, worn and collected, and checks both
 * what they show and what the player's records hold afterwards. Tests that change a save run on
 * the local back ends and end by comparing the client's records with the stored ones. The others
 * use a scripted service to count calls, plant odd data or call a screen's handler directly.
 * Prices and amounts are read before an action, because the action changes or removes the records
 * they come from.
 */
#include <filesystem>

#include "data/item.h"
#include "data/item_craft_formula.h"
#include "data/localization/language_manager.h"
#include "platform/core/number_text.h"
#include "platform/ui/widget.h"
#include "screens/items/anim_item_upgrades.h"
#include "screens/items/ui_global_data.h"
#include "screens/items/ui_item_craft.h"
#include "screens/items/ui_item_evolve.h"
#include "screens/items/ui_item_level_up.h"
#include "support/game/item_steps.h"
#include "support/scripted_service.h"
namespace vornic {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// Each graphic of a slot that is switched on, with its opacity.
std::vector<std::pair<std::string, float>> LookOf(Game& game, const std::string& slot) {
  // Names and opacities are kept in tree order, so two slots compare equal when the same graphics
  // are on, in the same order and equally opaque.
  std::vector<std::pair<std::string, float>> look;
  for (const Graphic* graphic : game.Find(slot).GetComponentsInChildren<Graphic>())
    look.emplace_back(graphic->GetNode().Name(), graphic->GetColor().a);
  return look;
}

class RaisingATeam : public LocalPlayTest {};
VORNIC_ON_BOTH_BACK_ENDS(RaisingATeam);

TEST_P(RaisingATeam, SellsOneRowAtATime) {
  const int each = Owned("timber")->SellPrice();
  // Read now, because selling the single nettle removes the record that knows its price.
  const int spare = Owned("nettle")->SellPrice();
  const int gold = Gold();

  OpenItem(game, "bag", Owned("wooden_sword")->id, "sell");
  EXPECT_THAT(RowsOf(game, "offer"), ElementsAre("wooden_sword"));
  EXPECT_THAT(RowsOf(game, "items"), Not(Contains("pip")));
  PickStack(game, "timber", 2);
  // Picking the timber replaces the sword in the offer, so one row is sold at a time.
  EXPECT_THAT(RowsOf(game, "offer"), ElementsAre("timber"));
  EXPECT_EQ(game.TextOf("total"), FormatN0(2 * each));
  game.CheckScreen("sell");

  game.Tap("confirm");
  game.RunSeconds(0.4F);
  game.Screenshot("sell_result");
  // Two of the five were sold, so the rest of the stack stays.
  EXPECT_EQ(CountOf("timber"), 3);
  EXPECT_EQ(game.TextOf("total"), "0");
  game.Tap("items/" + Owned("nettle")->id);
  game.Tap("confirm");
  // A row sold to the last piece leaves the list, and the offer empties with it.
  EXPECT_THAT(RowsOf(game, "items"), Not(Contains("nettle")));
  EXPECT_THAT(RowsOf(game, "offer"), IsEmpty());
  EXPECT_EQ(Gold(), gold + 2 * each + spare);
  game.ExpectStoresMatchBackEnd();
}

// The save removed while the game runs: a sale is neither paid nor kept, and the player is told why.
TEST_P(RaisingATeam, ASaleOnASaveRemovedWhilePlayingIsToldAndNotPaid) {
  const int gold = Gold();
  const int timber = CountOf("timber");
  OpenItem(game, "bag", Owned("wooden_sword")->id, "sell");
  PickStack(game, "timber", 2);
  // Removed after the offer is made, so the sale itself is what meets the lost save.
  std::filesystem::remove_all(game.DataFolder());
  game.ExpectLog("the file was removed while the game ran");
  game.Tap("confirm");
  game.WaitFor("messageDialog");
  game.CheckScreen("save_gone");
  game.ConfirmError("ERROR_SAVE_GONE");
  // Neither side of the sale may stick: the gold is not added and the timber is not taken.
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(CountOf("timber"), timber);
  game.ExpectStoresMatchBackEnd();
}

TEST_P(RaisingATeam, CraftsWhileTheMaterialsLast) {
  game.Tap("home/craft");
  // One material is short, 3 of 4, which blocks the recipe although the other is plentiful at 5 of
  // 2.
  EXPECT_FALSE(game.CanTap("craft_iron_sword/make"));
  EXPECT_THAT(game.TextsOf("craft_iron_sword/materials"), ElementsAre("3/4", "5/2"));
  game.Screenshot("craft_unchosen");
  game.Tap("craft_hunter_bow/result");
  EXPECT_EQ(ShownOn(game, "chosen/detail")->dataId, "hunter_bow");
  game.CheckScreen("craft");

  game.Tap("craft_hunter_bow/make");
  game.RunSeconds(0.5F);
  game.CheckScreen("reward_reveal");
  game.WaitFor("rewardDialog");
  game.Tap("rewardDialog/ok");
  EXPECT_EQ(CountOf("hunter_bow"), 1);
  EXPECT_EQ(CountOf("timber"), 2);
  // The bow took three of the five timber, and the two left are too few for another.
  EXPECT_FALSE(game.CanTap("craft_hunter_bow/make"));
  game.ExpectStoresMatchBackEnd();

  game.Tap("back");
  game.Tap("home/collection");
  EXPECT_FALSE(game.IsShown("entries/hunter_bow/locked")) << "What was made in this session has been found";
}

TEST_P(RaisingATeam, EquipsAndUnequips) {
  const auto pip = Owned("pip");
  OpenItem(game, "heroes", pip->id, "equip");
  game.Tap("weapon/slot");
  // Tapping an empty slot with no piece picked has nothing to put on or take off, so nothing is
  // sent.
  EXPECT_EQ(game.Script().CountCalls("UnEquipItem"), 0);

  const std::string sword = "pieces/" + Owned("wooden_sword")->id;
  game.Tap(sword);
  game.Tap("armor/slot");
  game.ConfirmError("ERROR_INVALID_EQUIP_POSITION");
  // The refused attempt also drops the pick, which is why the sword is tapped again before the
  // right slot.
  EXPECT_TRUE(game.IsShown("pickHint"));
  game.Tap(sword);
  game.Tap("weapon/slot");
  EXPECT_EQ(Owned("wooden_sword")->equipItemId, pip->id);
  game.ExpectStoresMatchBackEnd();
  game.Tap("pieces/" + Owned("acorn_charm")->id);
  game.CheckScreen("equipment");

  // Going to another hero must show that hero's own slots and forget the charm picked for the last
  // one.
  game.Tap("wearer/previous");
  EXPECT_FALSE(ShownOn(game, "weapon/slot"));
  EXPECT_TRUE(game.IsShown("pickHint"));
  game.Tap("back");
  game.Tap("items/" + pip->id);
  game.Tap("detail/equip");
  // With no piece picked, a tap on a filled slot takes its piece off.
  game.Tap("weapon/slot");
  EXPECT_THAT(pip->EquippedItems(), IsEmpty());
  game.ExpectStoresMatchBackEnd();
  // The slot needs frames to redraw before its graphics are compared.
  game.RunFrames(2);
  // The charm was picked but never put on, so its slot serves as the untouched example.
  EXPECT_EQ(LookOf(game, "weapon/slot"), LookOf(game, "charm/slot")) << "An emptied slot looks like one never filled";
  game.Screenshot("equipment_taken_off");
}

TEST_P(RaisingATeam, BrowsesTheCollection) {
  game.Tap("home/collection");
  EXPECT_EQ(ShownOn(game, "detail")->dataId, "pip");
  EXPECT_FALSE(game.IsShown("entries/pip/locked"));
  EXPECT_TRUE(game.IsShown("entries/vesper/locked"));
  // Materials have no entry in the collection, even when the player owns them.
  EXPECT_FALSE(game.IsShown("entries/timber"));
  game.Tap("entries/vesper");
  // Locked entries can be chosen too, and a second tap must not undo the choice.
  game.Tap("entries/vesper");
  EXPECT_TRUE(game.IsShown("entries/vesper/selected"));
  game.CheckScreen("collection");
  game.Tap("entries/iron_sword");
  EXPECT_EQ(ShownOn(game, "detail")->dataId, "iron_sword");
}

using ItemScreens = PlayTest;

TEST_F(ItemScreens, ListOnlyThePlayersOwnItems) {
  const auto foreign = Owned("nettle")->Clone();
  // Records are looked up by id, so the copy needs its own, or it would take the place of the
  // player's nettle.
  foreign->id = foreign->playerId = "rival";
  PlayerItem::SetData(foreign);

  game.Tap("home/bag");
  EXPECT_THAT(RowsOf(game, "items"), Not(Contains("pip")));
  game.CheckScreen("bag");
  game.Tap("back");
  game.Tap("home/heroes");
  // Nettle stands here once, for the player's own; the rival's would have added a second row.
  EXPECT_THAT(RowsOf(game, "items"), ElementsAre("pip", "burdock", "tinder", "marlo", "nettle"));
  EXPECT_FALSE(game.CanTap("detail/sell"));
  game.CheckScreen("heroes");
  game.Tap("detail/levelUp");
  EXPECT_FALSE(game.IsShown("materials/rival"));
}

TEST_F(ItemScreens, WithoutAnItemNothingIsDrawnOrSent) {
  // The hero is granted with enough experience to evolve, so that its evolve screen can be opened.
  const auto hero = game.GrantItem("tinder", 1, kMostExp);
  for (const auto& [action, item] : {std::pair("levelUp", Owned("pip")->id), std::pair("evolve", hero)}) {
    OpenItem(game, "heroes", item, action);
    UIGlobalData::SetSelectedItem(nullptr);
    game.RunFrames();
    EXPECT_FALSE(ShownOn(game, "before") || ShownOn(game, "after")) << action;
    EXPECT_THAT(RowsOf(game, "materials"), IsEmpty()) << action;
    EXPECT_FALSE(game.CanTap("confirm")) << action;
    // The button is off, so the handler is called directly to show that it refuses by itself. The
    // action is a character pointer, and making a string of it compares the text instead of the
    // address.
    if (action == std::string("levelUp")) game.Get<UIItemLevelUp>("levelUpScreen").OnClickLevelUp();
    if (action == std::string("evolve")) game.Get<UIItemEvolve>("evolveScreen").OnClickEvolve();
    game.Tap("back");
    game.Tap("back");
  }

  OpenItem(game, "heroes", hero, "equip");
  const std::string sword = "pieces/" + Owned("wooden_sword")->id;
  game.Tap(sword);
  // Losing the wearer also drops the picked sword, and picking it again must still equip nobody.
  UIGlobalData::SetSelectedItem(nullptr);
  game.RunFrames();
  EXPECT_FALSE(ShownOn(game, "wearer"));
  EXPECT_TRUE(game.IsShown("pickHint"));
  game.Tap(sword);
  game.Tap("weapon/slot");
  game.Tap("back");
  game.Tap("back");

  game.Tap("home/craft");
  // No recipe has been chosen yet, so the handler runs with nothing to craft.
  game.Get<UIItemCraft>("chosen").OnClickCraft();
  auto& levelUp = *game.Find("manage").Find("levelUpResult")->GetComponent<AnimItemLevelUp>();
  auto& evolve = *game.Find("manage").Find("evolveResult")->GetComponent<AnimItemEvolve>();
  // Each animation needs the item before and after the change. With one of them null it must not
  // open at all.
  levelUp.Play(nullptr, Owned("pip"), {});
  evolve.Play(Owned("pip"), nullptr, {});
  game.RunFrames();
  EXPECT_FALSE(game.IsShown("levelUpResult") || game.IsShown("evolveResult"));
  for (const std::string operation : {"LevelUpItem", "EvolveItem", "EquipItem", "CraftItem"}) {
    EXPECT_EQ(game.Script().CountCalls(operation), 0) << operation;
  }
}

TEST_F(ItemScreens, RewardsAreRevealedInTurnExceptMaterials) {
  auto& reveal = *game.Find("manage").Find("rewardReveal")->GetComponent<AnimItemsRewarding>();
  // An empty reward opens neither the reveal nor the dialog after it.
  reveal.Play({});
  EXPECT_FALSE(game.IsShown("rewardReveal") || game.IsShown("rewardDialog"));

  // The timber comes first but gets no reveal, so the sword is shown at once. The closing dialog
  // still lists all three.
  reveal.Play({Owned("timber"), Owned("wooden_sword"), PlayerItem::DataMap().Get(game.GrantItem("vesper"))});
  EXPECT_EQ(ShownOn(game, "rewardReveal/item")->dataId, "wooden_sword");
  game.Tap("rewardReveal");
  EXPECT_TRUE(game.IsShown("rewardReveal/epic"));
  // The graphic for the sword's rarity must be off again when the hero's comes on.
  EXPECT_FALSE(game.IsShown("rewardReveal/common"));
  game.RunSeconds(0.6F);
  game.Screenshot("reward_reveal_hero");
  game.WaitFor("rewardDialog");
  EXPECT_THAT(RowsOf(game, "rewardDialog"), ElementsAre("timber", "wooden_sword", "vesper"));
}

TEST_F(ItemScreens, TheChosenRecipeCountsAfreshAfterACraft) {
  // Three more make six hides, enough for two vests at three each. The second craft works only if
  // the chosen recipe counts again after the first.
  game.GrantItem("hide", 3);
  game.Tap("home/craft");
  game.Tap("craft_leather_vest/result");
  for (int craft = 0; craft < 2; ++craft) {
    game.Get<UIItemCraft>("chosen").OnClickCraft();
    game.Tap("rewardDialog/ok");
  }
  EXPECT_EQ(CountOf("hide"), 0);
}

TEST_F(ItemScreens, AMaterialNamedTwiceCountsOnItsSum) {
  ItemCraftFormula recipe;
  recipe.id = "twice";
  // Two entries of two hides each: either alone is covered by the three owned, but together they
  // need four.
  recipe.materials.assign(2, ItemAmount(Owned("hide")->ItemData(), 2));
  game.Tap("home/craft");
  game.Get<UIItemCraft>("craft_hunter_bow").SetData(&recipe);
  game.RunFrames();
  EXPECT_THAT(game.TextsOf("craft_hunter_bow/materials"), ElementsAre("3/4"));
  EXPECT_FALSE(game.CanTap("craft_hunter_bow/make"));
  // The screen was given the address of a recipe local to this test, so it is left while that
  // recipe still exists.
  game.Tap("back");
}

TEST_F(ItemScreens, HoldInChinese) {
  // Changed before any of these screens opens, so their texts are first built in Chinese.
  LanguageManager::ChangeLanguage("CHS");
  const auto hero = game.GrantItem("pip", 1, kMostExp);
  game.Tap("home/heroes");
  game.CheckScreen("heroes_chinese");
  for (const std::string action : {"evolve", "equip", "sell"}) {
    game.Tap("items/" + hero);
    game.Tap("detail/" + action);
    game.CheckScreen(action + "_chinese");
    game.Tap("back");
  }
  game.Tap("items/" + Owned("burdock")->id);
  game.Tap("detail/levelUp");
  game.CheckScreen("level_up_chinese");
  PickStack(game, "tome_medium", 1);
  game.Tap("confirm");
  game.Tap("levelUpResult/skip");
  game.RunSeconds(0.6F);
  game.CheckScreen("level_up_result_chinese");
  game.Tap("levelUpResult/done");
  game.Tap("back");
  game.Tap("back");
  game.Tap("home/craft");
  game.CheckScreen("craft_chinese");
}

}  // namespace
}  // namespace vornic
