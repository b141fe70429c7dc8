/*
 * Plays the loot boxes, the shop, the fortune wheel, the achievements and the random store through
 * their screens. ShopsAndRewards runs on both local back ends and compares balances before and
 * after a purchase or prize. ShopScreens covers the edges: it holds back, replaces or fails the
 * service's answers, and calls the screens' handlers directly where a tap would not get through.
 * ExpectStoresMatchBackEnd then checks that the game's own records agree with those of the back
 * end.
 */
#include <cmath>

#include "app/game_instance.h"
#include "data/localization/language_manager.h"
#include "data/player/player.h"
#include "data/player/player_currency.h"
#include "data/player/player_progress.h"
#include "data/shop.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "presentation/ui/ui_base.h"
#include "screens/rewards/ui_achievement.h"
#include "screens/rewards/ui_fortune_wheel_manager.h"
#include "screens/shop/ui_loot_box.h"
#include "screens/shop/ui_packages.h"
#include "screens/shop/ui_random_store.h"
#include "service/results.h"
#include "support/game/play_test.h"
#include "support/game/player_stores.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using testing::ElementsAre;

UIFortuneWheelManager& Wheel(Game& game) { return game.Get<UIFortuneWheelManager>("wheelScreen"); }

/// An angle as a part of a turn, from 0 up to 360.
float Turn(float degrees) { return std::fmod(std::fmod(degrees, 360.0F) + 360.0F, 360.0F); }

/// Where the pointer stands on the wheel, in slices from slice 0, as a fraction of a slice.
float SliceAtPointer(Game& game) {
  const auto& wheel = Wheel(game);
  // The wheel ends on a negative angle after several whole turns. For an end of -3465, turned is
  // 225, and 360 - 225 = 135 degrees; with slices of 45 degrees that is slice 3, exactly in its
  // middle.
  const float turned = std::fmod(-wheel.EndAngle(), 360.0F);
  return std::fmod(360.0F - turned, 360.0F) / wheel.IconAngle();
}

class ShopsAndRewards : public LocalPlayTest {};
VORNIC_ON_BOTH_BACK_ENDS(ShopsAndRewards);

TEST_P(ShopsAndRewards, OpensLootBoxesForEitherCurrency) {
  const int gold = Gold();
  const int gems = Gems();
  game.Tap("home/lootBoxes");
  EXPECT_EQ(game.TextOf("supply_chest/onePrice/amount"), "300");
  EXPECT_EQ(game.TextOf("supply_chest/tenPrice/amount"), "2,700");
  game.CheckScreen("loot_boxes");

  game.Tap("supply_chest/openOne");
  game.WaitFor("rewardDialog");
  game.Tap("rewardDialog/ok");
  EXPECT_EQ(Gold(), gold - 300);
  game.ExpectStoresMatchBackEnd();

  // A hero comes out of its box before the list of winnings.
  game.Tap("hero_chest/openOne");
  // Long enough for the reveal to be on screen, but too short for the reward dialog that follows
  // it.
  game.RunSeconds(0.6F);
  EXPECT_TRUE(game.IsShown("rewardReveal/item"));
  game.CheckScreen("loot_box_reveal");
  game.WaitFor("rewardDialog");
  game.Tap("rewardDialog/ok");
  EXPECT_EQ(Gems(), gems - 100);
  game.ExpectStoresMatchBackEnd();

  // Counted before the two refusals below, to show that the game turns them down itself without
  // asking the service.
  const int calls = game.Script().CountCalls("OpenLootBox");
  game.Tap("armory_chest/openTen");
  game.ConfirmError("ERROR_NOT_ENOUGH_HARD_CURRENCY");
  // One short of the price of 300. The exact price is tried further down and must be enough,
  // leaving 0.
  game.SetCurrency("GOLD", 299);
  game.Tap("supply_chest/openOne");
  game.ConfirmError("ERROR_NOT_ENOUGH_SOFT_CURRENCY");
  EXPECT_EQ(game.Script().CountCalls("OpenLootBox"), calls);

  game.SetCurrency("GOLD", 300);
  game.Tap("supply_chest/openOne");
  game.Tap("rewardDialog/ok");
  EXPECT_EQ(Gold(), 0);
  game.ExpectStoresMatchBackEnd();
}

TEST_P(ShopsAndRewards, BuysPackagesAndStartsAStorePurchase) {
  game.ExpectLog("Cannot get the product price");
  const int gold = Gold();
  const int gems = Gems();
  game.Tap("home/shop");
  EXPECT_EQ(game.TextOf("smith_bundle/price/amount"), "800");
  game.CheckScreen("shop");

  game.Tap("smith_bundle/buy");
  game.WaitFor("rewardDialog");
  game.Tap("rewardDialog/ok");
  EXPECT_EQ(CountOf("iron_ore"), 3 + 3);
  EXPECT_EQ(Gold(), gold - 800);

  // Currency alone is merged without a dialog.
  game.Tap("gold_sack/buy");
  // A dialog that should not come cannot be waited for, so some time is let pass before looking.
  game.RunSeconds(0.5F);
  EXPECT_FALSE(game.IsShown("rewardDialog"));
  EXPECT_EQ(Gems(), gems - 100);
  EXPECT_EQ(Gold(), gold - 800 + 6000);
  game.ExpectStoresMatchBackEnd();

  game.Tap("gemsTab");
  EXPECT_EQ(game.TextOf("vornic.gems.pile/price"), "N/A");
  game.CheckScreen("shop_gems");
  game.ExpectLog("vornic.gems.pile");
  game.Tap("vornic.gems.pile/buy");
  // The purchase was merely started, so no gems are added; the 100 missing went on the gold sack.
  EXPECT_EQ(Gems(), gems - 100);
  game.ExpectStoresMatchBackEnd();
}

TEST_P(ShopsAndRewards, SpinsTheWheelAndPaysWhenItStops) {
  const int gold = Gold();
  game.Tap("home/wheel");
  game.CheckScreen("wheel");

  game.Tap("spin");
  game.RunSeconds(1);
  EXPECT_TRUE(Wheel(game).IsPlaying());
  // A refill bought in the header meanwhile would be undone by the spin's older balance when it stops.
  EXPECT_FALSE(game.CanTap("back"));
  for (const char* path : {"header/stamina", "header/arenaStamina", "header/player"}) EXPECT_FALSE(game.CanTap(path));
  // The prize is already decided, but the balance must not give it away while the wheel is still
  // turning.
  EXPECT_EQ(Gold(), gold);
  // The prizes turn round the wheel, but stay upright.
  const auto prizes = game.FindAll("wheelScreen/rewards/prize");
  EXPECT_EQ(prizes.size(), 8U);
  // Adding 180 before Turn and taking it off afterwards brings the angle into the range from -180
  // to 180. An upright prize at 359.995 then reads as -0.005 and passes, where the plain angle
  // would look far from 0.
  for (const Node* prize : prizes) EXPECT_NEAR(Turn(prize->EulerAngles().z + 180) - 180, 0, 0.01F);
  game.Screenshot("wheel_spinning");

  // With the second above this makes 2.2 seconds, just past the 2 that a spin lasts.
  game.RunSeconds(1.2F);
  EXPECT_FALSE(Wheel(game).IsPlaying());
  EXPECT_NE(Gold(), gold);
  game.ExpectStoresMatchBackEnd();
  const float slice = SliceAtPointer(game);
  // A spin may stop up to 0.375 of a slice to either side of the middle, which is 16.875 of 45
  // degrees. The rest leaves a margin to the neighbouring slice.
  EXPECT_LT(std::abs(slice - std::round(slice)), 0.375F + 1e-3F);
  game.Screenshot("wheel_stopped");

  game.Tap("spin");
  game.RunSeconds(0.5F);
  // Leaving the screen in the middle of a spin must still settle the prize, or the game would fall
  // behind the back end.
  game.Get<UIBase>("wheelScreen").Hide();
  game.ExpectStoresMatchBackEnd();
}

TEST_P(ShopsAndRewards, ClaimsAnAchievement) {
  const auto hero = game.GrantItem("tinder", 1, kMostExp);
  for (int stack = 0; stack < 3; ++stack) game.GrantItem("essence_ember", 2);
  game.Tap("home/heroes");
  game.Tap("items/" + hero);
  game.Tap("detail/evolve");
  game.Tap("confirm");
  game.WaitFor("evolveResult/done");
  game.Tap("evolveResult/done");
  while (game.CanTap("back")) game.Tap("back");

  game.Tap("home/achievements");
  // A row is named after the player and the achievement. Without a record the player's part is
  // empty, as in the "_veteran" used further down.
  const std::string row = Player::CurrentPlayerId() + "_growth_spurt";
  EXPECT_EQ(game.Get<UIAchievementList>("goals").UIEntries().front().first, row);
  EXPECT_EQ(game.TextOf(row + "/gauge/label"), "1/1");
  game.Tap(row);
  game.CheckScreen("achievements");

  const int gold = Gold();
  game.Tap(row + "/claim");
  EXPECT_GT(Gold(), gold);
  // Goals ready to be claimed stand first and claimed ones last, so the claim moves the row from
  // one end to the other.
  EXPECT_EQ(game.Get<UIAchievementList>("goals").UIEntries().back().first, row);
  EXPECT_FALSE(game.CanTap("chosen/claim"));
  EXPECT_FALSE(game.CanTap(row + "/claim"));
  game.ExpectStoresMatchBackEnd();
  game.Screenshot("achievements_claimed");
}

using ShopScreens = PlayTest;

std::vector<std::string> RowIdsOf(Game& game, const std::string& list) {
  std::vector<std::string> ids;
  for (const auto& [id, row] : game.Get<UILootBoxList>(list).UIEntries()) ids.push_back(id);
  return ids;
}

TEST_F(ShopScreens, ListOnlyTheOffersOnSaleInTheirCategories) {
  GameInstance::AvailableLootBoxes = {"hero_chest", "supply_chest"};
  game.Tap("home/lootBoxes");
  // The shown order differs from the order in which the offers were made available, so that list
  // decides what is on sale and not where it stands.
  EXPECT_THAT(RowIdsOf(game, "boxes"), ElementsAre("supply_chest", "hero_chest"));
  auto& card = game.Get<UILootBox>("supply_chest");
  card.SetData(nullptr);
  EXPECT_EQ(game.TextOf("supply_chest/title"), "");
  EXPECT_EQ(game.TextOf("supply_chest/description"), "");
  card.OnClickOpen(0);
  EXPECT_EQ(game.Script().CountCalls("OpenLootBox"), 0);

  // A pack that the box does not have buys the first one, at its price.
  for (const int pack : {2, -1}) {
    // Exactly the price of the first pack, so a balance of 0 at the end shows that this price was
    // charged.
    game.SetCurrency("GEM", 100);
    game.Get<UILootBox>("hero_chest").OnClickOpen(pack);
    game.WaitFor("rewardDialog");
    game.Tap("rewardDialog/ok");
    EXPECT_TRUE(game.Script().calls.back().ends_with("\"hero_chest\", 0)")) << game.Script().calls.back();
    EXPECT_EQ(Gems(), 0);
  }
  game.Tap("back");

  // Changed while the screen is closed; the new categories count from the next time it opens.
  game.Find("manage").Find("lootBoxesScreen")->GetComponent<UILootBoxManager>()->categories = {"seasonal"};
  game.Tap("home/lootBoxes");
  EXPECT_THAT(RowIdsOf(game, "boxes"), ElementsAre());
  game.CheckScreen("loot_boxes_none");
  game.Tap("back");

  // A package that the game does not sell starts no purchase, so nothing warns.
  game.ExpectLog("Cannot get the product price");
  game.Tap("home/shop");
  game.Tap("gemsTab");
  IapPackage unknown;
  unknown.productId = "vornic.unknown";
  auto& store = game.Get<UIIapPackage>("vornic.gems.pile");
  store.SetData(&unknown);
  store.OnClickOpen();
}

/// The wheel's turn as the player sees it, from 0 up to a whole turn.
float WheelAngle(Game& game) { return game.Find("wheelScreen/wheel").LocalEulerAngles().z; }

TEST_F(ShopScreens, TheWheelTurnsByTheClockAndStopsInsideTheWonSlice) {
  game.Tap("home/wheel");
  auto& wheel = Wheel(game);
  wheel.testRewardIndex = 3;
  // Slice 3 of 45 degrees lies at 135, and 3600 is ten whole turns. A draw of 0 moves the end
  // 16.875 degrees one way and a draw of 1 the same distance the other way.
  for (const auto& [draw, end] : {std::pair{0.0, 135 + 16.875F - 3600}, {1.0, 135 - 16.875F - 3600}}) {
    // The source is kept beyond this pass of the loop, so it holds its own copy of the draw.
    Random::SetSource([draw = draw] { return draw; });
    wheel.TestSpin();
    EXPECT_FLOAT_EQ(wheel.EndAngle(), end);
  }

  // Each frame places the wheel afresh from the time gone, and the end test is strictly later than the duration.
  game.RunSeconds(2.5F);
  // The last test spin ended at 135 - 16.875 - 3600 = -3481.875, so the next one starts from
  // -241.875, which is the same place without the nine whole turns.
  const float start = std::fmod(wheel.EndAngle(), 360.0F);
  Random::SetSource([] { return 0.5; });
  const int gold = Gold();
  wheel.OnClickSpin();
  const float end = wheel.EndAngle();
  // Eight frames of a quarter second cover the 2 seconds evenly. These fractions are exact in
  // floating point, so the eighth frame lands on the duration itself: the wheel is at its end but
  // nothing is paid yet, and it takes the ninth frame to finish.
  for (const float turned : {0.125F, 0.25F, 0.375F, 0.5F, 0.625F, 0.75F, 0.875F, 1.0F}) {
    Engine::RunFrame(0.25F);
    EXPECT_NEAR(Turn(WheelAngle(game)), Turn(start + (end - start) * turned), 0.01F);
  }
  EXPECT_EQ(Gold(), gold);
  Engine::RunFrame(0.25F);
  EXPECT_FALSE(wheel.IsPlaying());
  game.ExpectStoresMatchBackEnd();

  // The next spin starts where this one stopped.
  Random::SetSource({});
  wheel.TestSpin();
  // A frame of no length places the wheel without turning it, which shows the angle the new spin
  // starts from.
  Engine::RunFrame(0);
  EXPECT_NEAR(Turn(WheelAngle(game)), Turn(end), 0.01F);
}

TEST_F(ShopScreens, AnswersThatOvertakeASpinAreEachPaidOnce) {
  game.Tap("home/wheel");
  game.Script().Hold("SpinFortuneWheel");
  // Both spins are asked for before either is answered, so on release the second answer arrives
  // while the first is still being shown. Each prize has to reach the balance once.
  Wheel(game).OnClickSpin();
  Wheel(game).OnClickSpin();
  game.Script().Release("SpinFortuneWheel");
  game.RunSeconds(2.5F);
  EXPECT_FALSE(Wheel(game).IsPlaying());
  game.ExpectStoresMatchBackEnd();

  // A test spin has no answer of its own: it pays nothing, and not the last spin again.
  game.SetCurrency("GOLD", 777);
  Wheel(game).TestSpin();
  game.RunSeconds(2.5F);
  EXPECT_EQ(Gold(), 777);

  // An answer that finds the wheel gone from the screen is paid at once.
  game.Script().Hold("SpinFortuneWheel");
  Wheel(game).OnClickSpin();
  game.Get<UIBase>("wheelScreen").Hide();
  game.Script().Release("SpinFortuneWheel");
  game.ExpectStoresMatchBackEnd();
}

TEST_F(ShopScreens, AWheelPaysAnAnswerOffItsSlicesAndHasNoSlicesWithoutRewards) {
  game.Tap("home/wheel");
  SpinFortuneWheelResult answer;
  answer.rewardIndex = 99;
  // The amount is set on a clone, so the player's own balance stays as it is until the answer is
  // paid.
  answer.updateCurrencies.push_back(PlayerCurrency::SoftCurrency()->Clone()->SetAmount(12345, 0));
  game.Script().Answer("SpinFortuneWheel", answer);
  game.Tap("spin");
  game.RunSeconds(2.5F);
  EXPECT_EQ(Gold(), 12345);

  FortuneWheel empty;
  empty.id = "empty";
  auto& wheel = Wheel(game);
  wheel.fortuneWheel = &empty;
  wheel.TestSpin();
  game.RunSeconds(2.5F);
  EXPECT_TRUE(game.Find("wheelScreen/rewards").Children().empty());
  // Without rewards there is no slice angle to aim for, and the wheel has to come to rest at 0
  // instead of at an undefined angle.
  EXPECT_NEAR(Turn(WheelAngle(game)), 0, 0.01F);
  game.Tap("back");
}

TEST_F(ShopScreens, AFailedClaimLeavesTheAchievementAsItWas) {
  auto record = std::make_shared<PlayerAchievement>();
  record->playerId = Player::CurrentPlayerId();
  record->dataId = "veteran";
  record->progress = 1234;
  PlayerAchievement::SetData(record);
  game.Tap("home/achievements");
  const std::string row = record->Id();
  // Progress beyond the target is shown in full and not cut down to 25.
  EXPECT_EQ(game.TextOf(row + "/gauge/label"), "1,234/25");

  game.Script().Fail("EarnAchievementReward", "ERROR_UNKNOW");
  game.Tap(row + "/claim");
  game.ConfirmError("ERROR_UNKNOW");
  EXPECT_FALSE(record->earned);
  // The row keeps its place at the front and its button, so the player can try the claim again.
  EXPECT_EQ(game.Get<UIAchievementList>("goals").UIEntries().front().first, row);
  EXPECT_TRUE(game.CanTap(row + "/claim"));
}

TEST_F(ShopScreens, AClaimOfAnAchievementWithoutARecordIsKeptAsThePlayersOwn) {
  game.Tap("home/achievements");
  // The answer is empty and brings no record, so the game has to make one itself. It must carry
  // the player's id, because TryGetData finds it as the player's own and the row is then listed
  // under the record's id.
  game.Script().Answer("EarnAchievementReward", EarnAchievementResult());
  game.Get<UIAchievement>("_veteran").OnClickEarn();
  const auto record = PlayerAchievement::TryGetData("veteran");
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->earned);
  EXPECT_EQ(game.Get<UIAchievementList>("goals").UIEntries().back().first, record->Id());
}

TEST_F(ShopScreens, AnEmptyAchievementCardShowsNothingAndClaimsNothing) {
  game.Tap("home/achievements");
  auto& card = game.Get<UIAchievement>("chosen");
  // Gives the card frames to update in while no achievement has been chosen.
  game.RunFrames();
  EXPECT_TRUE(game.IsShown("chosen/hint"));
  EXPECT_EQ(game.TextOf("chosen/gauge/label"), "");
  EXPECT_FALSE(game.CanTap("chosen/claim"));
  card.OnClickEarn();
  EXPECT_EQ(game.Script().CountCalls("EarnAchievementReward"), 0);
}

TEST_F(ShopScreens, AStorePurchaseWithoutRewardsEndsTheRevealAtOnceOrOpensTheRewardDialogEmpty) {
  RandomStoreResult shown;
  shown.store = std::make_shared<RandomStoreEvent>();
  shown.store->dataId = "pedlar";
  for (const std::string item : {"timber", "hide"}) {
    RandomStoreItem& offer = shown.store->randomedItems.emplace_back();
    offer.SetId(item);
    offer.SetAmount(2);
    offer.requireCurrencyId = "GOLD";
    offer.requireCurrencyAmount = 50;
  }
  game.Script().Answer("GetRandomStore", shown);
  // Both purchases succeed but bring nothing, which is the case that the reveal and the dialog
  // each have to cope with.
  game.Script().Answer("PurchaseRandomStoreItem", PurchaseRandomStoreItemResult());
  game.Tap("home/randomStore");
  game.WaitFor("offers/1/buy");

  game.Tap("offers/0/buy");
  game.RunSeconds(1);
  EXPECT_TRUE(game.IsShown("offers/0/sold"));
  EXPECT_FALSE(game.IsShown("rewardReveal"));
  EXPECT_FALSE(game.IsShown("rewardDialog"));

  // With no reveal to play, the result goes straight to the reward dialog, which opens and says
  // that there is nothing in it.
  game.Get<UIRandomStore>("randomStoreScreen").animItemsRewarding = nullptr;
  game.Tap("offers/1/buy");
  game.WaitFor("rewardDialog");
  EXPECT_TRUE(game.IsShown("rewardDialog/none"));
  game.CheckScreen("random_store_bought_nothing");
  game.Tap("rewardDialog/ok");
  EXPECT_TRUE(game.IsShown("offers/1/sold"));
}

TEST_F(ShopScreens, HoldInChinese) {
  LanguageManager::ChangeLanguage("CHS");
  // Needed here as well, because the shop is among the screens and asks for store prices when it
  // opens.
  game.ExpectLog("Cannot get the product price");
  for (const std::string screen : {"shop", "lootBoxes", "wheel", "achievements", "collection"}) {
    game.Tap("home/" + screen);
    game.CheckScreen(screen + "_chinese");
    game.Tap("back");
  }
}

}  // namespace
}  // namespace vornic
