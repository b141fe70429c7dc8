// The level-up and evolve screens, and what they play when an item grows.
#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/item.h"
#include "platform/core/number_text.h"
#include "screens/items/anim_item_upgrades.h"
#include "screens/widgets/ui_level.h"
#include "support/game/item_steps.h"
#include "support/scripted_service.h"
namespace vornic {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class Upgrades : public LocalPlayTest {};
VORNIC_ON_BOTH_BACK_ENDS(Upgrades);

TEST_P(Upgrades, LevelsUpAsPredicted) {
  const auto pip = Owned("pip");
  const int gold = Gold();
  // The price is charged for each piece fed: two small tomes and three medium ones make five.
  const int price = 5 * pip->LevelUpPrice();
  const int gain = 2 * Owned("tome_small")->RewardExp() + 3 * Owned("tome_medium")->RewardExp();

  OpenItem(game, "heroes", pip->id, "levelUp");
  EXPECT_THAT(RowsOf(game, "materials"), ElementsAre("tome_medium", "nettle", "tome_small"));
  PickStack(game, "tome_small", 2);
  // This tap picks the whole stack of three and offers to change the amount. Cancelling keeps all
  // three, as the price and the experience below show.
  game.Tap(Owned("tome_medium")->id);
  EXPECT_EQ(game.TextOf("inputDialog/content"), "Field Manual: you have 3");
  game.Screenshot("level_up_amount");
  game.Tap("inputDialog/cancel");
  EXPECT_EQ(game.TextOf("upgrade/price"), FormatN0(price));
  EXPECT_EQ(ShownOn(game, "after")->exp, gain);
  game.CheckScreen("level_up");

  game.Tap("confirm");
  game.RunSeconds(0.5F);
  game.CheckScreen("level_up_feeding");
  // Half a second in, the materials are still being fed, so the old level must still be on show.
  EXPECT_EQ(game.Get<UILevel>("levelUpResult/level").level, 1);
  game.WaitFor("levelUpResult/banner");
  game.RunSeconds(0.4F);
  game.Screenshot("level_up_result");
  game.Tap("levelUpResult/done");

  EXPECT_EQ(Owned("pip")->exp, gain);
  EXPECT_EQ(Gold(), gold - price);
  // The screen must hold the record as it is after the level-up, so that the next one starts from
  // the new values.
  EXPECT_EQ(ShownOn(game, "before"), Owned("pip"));
  // The medium tomes were used up, while the small ones have some left and keep their row.
  EXPECT_THAT(RowsOf(game, "materials"), ElementsAre("nettle", "tome_small"));
  EXPECT_EQ(game.TextOf("upgrade/price"), "0");
  game.ExpectStoresMatchBackEnd();
}

TEST_P(Upgrades, EvolvesWithWholeStacksPickedForThePlayer) {
  const auto hero = game.GrantItem("tinder", 1, kMostExp);
  // Six essences in three stacks of two. The recipe needs three, so two whole stacks are picked
  // and the screen reads 4/3.
  for (int stack = 0; stack < 3; ++stack) game.GrantItem("essence_ember", 2);
  // The gold expected at the end, with the price taken off in advance.
  const int gold = Gold() - Owned("tinder")->EvolvePrice();

  OpenItem(game, "heroes", hero, "evolve");
  EXPECT_EQ(ShownOn(game, "after")->dataId, "tinder_blaze");
  EXPECT_EQ(game.TextOf("recipe/essence_ember/picked"), "4/3");
  game.CheckScreen("evolve");

  const std::string timber = "materials/" + Owned("timber")->id;
  // Tapping a picked row takes it out again, so the timber falls to 0 of 2 and the back end must
  // refuse.
  game.Tap(timber);
  EXPECT_EQ(game.TextOf("recipe/timber/picked"), "0/2");
  // One of the two back ends also logs this refusal, and the log line has to be expected before
  // the tap that causes it.
  if (GetParam() == LocalBackEnd::DocumentDb) game.ExpectLog("timber 2 vs 2");
  game.Tap("confirm");
  game.ConfirmError("ERROR_NOT_ENOUGH_ITEMS");
  // The refusal kept the other picks, so putting the timber back is enough to try again.
  game.Tap(timber);
  game.Tap("confirm");
  EXPECT_THAT(RowsOf(game, "materials"), IsEmpty());
  EXPECT_THAT(RowsOf(game, "recipe"), IsEmpty());

  game.RunSeconds(1);
  game.Screenshot("evolve_charging");
  // The old form is shown while charging, and the new one must not appear until the animation has
  // reached it.
  EXPECT_EQ(ShownOn(game, "evolveResult/item")->dataId, "tinder");
  game.WaitFor("evolveResult/done");
  EXPECT_EQ(ShownOn(game, "evolveResult/item")->dataId, "tinder_blaze");
  game.RunSeconds(0.5F);
  game.CheckScreen("evolve_result");
  game.Tap("evolveResult/done");

  EXPECT_THAT(RowsOf(game, "heroesScreen/items"), Contains("tinder_blaze"));
  // Four were picked but three are used, so three of the six remain.
  EXPECT_EQ(CountOf("essence_ember"), 3);
  EXPECT_EQ(Gold(), gold);
  game.ExpectStoresMatchBackEnd();

  game.Tap("back");
  game.Tap("home/collection");
  EXPECT_FALSE(game.IsShown("entries/tinder_blaze/locked")) << "The new form has been found";
  game.Tap("entries/tinder_blaze");
  game.Screenshot("collection_after_evolving");
}

using UpgradeScreens = PlayTest;

TEST_F(UpgradeScreens, AnItemThatTheGameNoLongerHasStaysInTheBagButIsNeverFedSoldOrWorn) {
  const std::string relic = game.GrantItemWithoutDefinition("old_relic", 4);
  // Without a category the game data's filter lets every material in.
  const_cast<GameDatabase*>(GameInstance::GameDatabase())->characterLevelUpMaterialFilter.category.clear();
  const int gold = Gold();

  game.Tap("home/bag");
  game.Tap("items/" + relic);
  // Without a definition there is no name to show, but the row can still be opened.
  EXPECT_EQ(game.TextOf("detail/title"), "");
  EXPECT_FALSE(game.CanTap("detail/sell"));
  game.CheckScreen("bag_unknown_item");
  game.Tap("items/" + Owned("wooden_sword")->id);
  game.Tap("detail/sell");
  EXPECT_THAT(RowsOf(game, "items"), Not(Contains("old_relic")));
  game.Tap("back");
  game.Tap("back");

  OpenItem(game, "heroes", Owned("pip")->id, "equip");
  EXPECT_THAT(RowsOf(game, "pieces"), Not(Contains("old_relic")));
  game.Tap("back");
  game.Tap("items/" + Owned("pip")->id);
  game.Tap("detail/levelUp");
  // Timber would not normally be food for a hero. Its row proves that the filter is wide open, so
  // the relic is kept out for having no definition.
  EXPECT_THAT(RowsOf(game, "materials"), Contains("timber"));
  EXPECT_THAT(RowsOf(game, "materials"), Not(Contains("old_relic")));
  game.CheckScreen("level_up_materials");
  // Nothing is picked, so confirming costs no gold and leaves the relic's four pieces alone.
  game.Tap("confirm");
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(PlayerItem::DataMap().Get(relic)->amount, 4);
}

TEST_F(UpgradeScreens, BrowsingToAPickedMaterialStartsOver) {
  const auto nettle = Owned("nettle");
  OpenItem(game, "heroes", Owned("pip")->id, "levelUp");
  game.Tap("materials/" + nettle->id);
  // Nettle is a hero that can also be fed to others. The limit of five steps ends the loop if
  // browsing never reaches it.
  for (int step = 0; step < 5 && ShownOn(game, "before") != nettle; ++step) game.Tap("upgrade/previous");

  EXPECT_EQ(ShownOn(game, "after")->id, nettle->id);
  // An item cannot be fed to itself, so its row goes and the earlier pick no longer counts in the
  // price.
  EXPECT_THAT(RowsOf(game, "materials"), Not(Contains("nettle")));
  EXPECT_EQ(game.TextOf("upgrade/price"), "0");
}

TEST_F(UpgradeScreens, BrowsingOnTheEvolveScreenShowsTheNextRecipe) {
  OpenItem(game, "heroes", game.GrantItem("tinder", 1, kMostExp), "evolve");
  EXPECT_THAT(RowsOf(game, "recipe"), ElementsAre("essence_ember", "timber"));
  game.Tap("upgrade/previous");

  const auto next = ShownOn(game, "before");
  std::vector<std::string> recipe;
  // The expected rows come from the next hero's own recipe, in the order in which it lists its
  // materials.
  for (const auto& [dataId, amount] : next->EvolveMaterials()) recipe.push_back(dataId);
  // Makes sure that browsing moved on, since the remaining checks would also hold for the first
  // hero.
  EXPECT_NE(next->dataId, "tinder");
  EXPECT_EQ(RowsOf(game, "recipe"), recipe);
  EXPECT_EQ(ShownOn(game, "after")->dataId, next->EvolveItem()->Id());
  EXPECT_EQ(game.TextOf("upgrade/price"), FormatN0(next->EvolvePrice()));
}

TEST_F(UpgradeScreens, ALevelUpThatFailsKeepsThePicks) {
  OpenItem(game, "bag", Owned("wooden_sword")->id, "levelUp");
  PickStack(game, "whetstone", 1);
  game.SetCurrency("GOLD", 0);
  game.Tap("confirm");
  game.ConfirmError("ERROR_NOT_ENOUGH_SOFT_CURRENCY");
  // The lack of gold is noticed before the service is called.
  EXPECT_EQ(game.Script().CountCalls("LevelUpItem"), 0);

  game.SetCurrency("GOLD", 1000);
  game.Script().Fail("LevelUpItem", "ERROR_UNKNOW");
  game.Tap("confirm");
  game.ConfirmError("ERROR_UNKNOW");
  game.Script().Restore("LevelUpItem");
  // Confirmed without picking again: one whetstone is used, so the pick outlived both failures.
  game.Tap("confirm");
  EXPECT_EQ(CountOf("whetstone"), 4);
}

TEST_F(UpgradeScreens, SkippingShowsTheFinalValuesAndTheNextLevelUpPlaysAfresh) {
  OpenItem(game, "heroes", Owned("pip")->id, "levelUp");
  PickStack(game, "tome_medium", 1);
  game.Tap("confirm");
  game.Tap("levelUpResult/skip");
  // Long enough for any animation still running after the skip to disturb the final values.
  game.RunSeconds(2);

  const auto pip = Owned("pip");
  const auto& shown = game.Get<UILevel>("levelUpResult/level");
  // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
  EXPECT_THAT((std::vector{shown.level, shown.currentExp, shown.requiredExp}),
              ElementsAre(pip->Level(), pip->CurrentExp(), pip->RequiredExp()));

  game.Tap("levelUpResult/done");
  PickStack(game, "tome_medium", 1);
  game.Tap("confirm");
  // Early in the second run, the banner and the second item of the first run must be hidden again,
  // and the first item back near its full size.
  game.RunSeconds(0.3F);
  EXPECT_FALSE(game.IsShown("levelUpResult/banner"));
  EXPECT_GT(game.Find("levelUpResult/first/pull").LocalScale().x, 0.5F);
  EXPECT_FALSE(game.IsShown("levelUpResult/second"));
  game.WaitFor("levelUpResult/done");
}

TEST_F(UpgradeScreens, TheGaugeRunsWithoutALevelUp) {
  const auto hero = game.GrantItem("sorrel", 1, 5000);
  const auto before = PlayerItem::DataMap().Get(hero);
  // One point short of the next level: with 30 of 100, adding 69 gives 99, so the gauge moves but
  // the level does not.
  const auto after = before->CreateLevelUpItem(before->RequiredExp() - before->CurrentExp() - 1);
  auto& animation = *game.Find("manage").Find("levelUpResult")->GetComponent<AnimItemLevelUp>();

  // With the same item before and after there is nothing to show, so the animation stays closed.
  animation.Play(before, before, {});
  EXPECT_FALSE(game.IsShown("levelUpResult"));
  animation.Play(before, after, {});
  // The gauge starts after the extra animation, so this moment is halfway through its run and the
  // value must lie strictly between both ends.
  game.RunSeconds(animation.extraAnimationDuration + animation.gageDuration / 2);
  EXPECT_GT(animation.uiLevel->currentExp, before->CurrentExp());
  EXPECT_LT(animation.uiLevel->currentExp, after->CurrentExp());
  game.WaitFor("levelUpResult/done");
  EXPECT_EQ(animation.uiLevel->currentExp, after->CurrentExp());
  EXPECT_FALSE(game.IsShown("levelUpResult/banner"));
}

}  // namespace
}  // namespace vornic
