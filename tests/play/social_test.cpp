/*
 * Drives the store, chat, daily gifts, video reward, friends and boss fights by tapping through
 * the running game, then compares what the screens show with balances and back-end data. One
 * fixture plays without the online service and expects the screens to say so. The others play
 * online beside a second player, robin, through whom a test can answer a friend request or read
 * shared state such as a boss's hit points. A tap may start work that ends some frames later, so
 * the steps wait for a scene, a node or a balance before they read a result.
 */
#include <functional>

#include "app/game_instance.h"
#include "battle/battle_context.h"
#include "battle/game_play_manager.h"
#include "data/localization/language_manager.h"
#include "platform/ui/input_field.h"
#include "screens/shop/ui_random_store.h"
#include "support/game/battle_play.h"
#include "support/game/online_play_test.h"
#include "support/game/player_stores.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// Lands a real hit on the boss, and then the team falls: a won fight would take all that is left, and the next boss
/// would stand in its place.
void HitBossAndFall(Game& game) {
  game.WaitForScene("battle");
  WaitForChoice(game);
  game.TapAt(Vector2(game.Find("overhead/target").Position()));
  // The damage must be on record before the team falls, because the boss test needs a total above
  // zero to compare with the hit points lost.
  game.WaitUntil([] { return BattleContext::TotalDamage() > 0; }, "a hit on the boss", 60);
  Defeat(*Manager().teamAFormation);
}

class SocialOffline : public PlayTest {};

TEST_F(SocialOffline, ScreensSayThatTheyNeedTheOnlineServiceAndBackWorks) {
  struct Case {
    std::string button, screen;
    // True where opening the screen raises one error dialog to confirm; chat opens without a
    // dialog and just shows its notice.
    bool reportsOnce;
  };
  // The names are joined into paths: "mail" is opened by home/mail, its notice is read from
  // mailScreen/none, and its picture is mailScreen_offline.
  for (const auto& [button, screen, reportsOnce] :
       {Case{"randomStore", "randomStoreScreen", true}, Case{"mail", "mailScreen", true},
        Case{"chat", "chatScreen", false}}) {
    game.Tap("home/" + button);
    if (reportsOnce) game.ConfirmError(GameServiceErrorCode::NOT_AVAILABLE);
    // Gives a repeated request two seconds to raise a second dialog, which the next check would
    // catch.
    game.RunSeconds(2);
    EXPECT_FALSE(game.IsShown("messageDialog")) << screen;
    EXPECT_THAT(game.TextsOf(screen + "/none"), Contains(HasSubstr("online service"))) << screen;
    game.CheckScreen(screen + "_offline");
    game.Tap(screen + "/back");
    game.WaitFor("home");
  }

  // The calendar stands outside the loop because it has a close button instead of back and raises
  // no error dialog here.
  game.Tap("home/daily");
  game.WaitFor("calendar");
  EXPECT_THAT(game.TextsOf("calendar/none"), Contains(HasSubstr("online service")));
  game.CheckScreen("daily_offline");
  game.Tap("calendar/close");
  game.WaitFor("home");
  EXPECT_FALSE(game.IsShown("calendar"));
}

TEST_F(SocialOffline, ARedrawOrASendThatCannotBeServedAsksNothingAgain) {
  game.Tap("home/randomStore");
  game.ConfirmError(GameServiceErrorCode::NOT_AVAILABLE);
  // The redraw is a request of its own, so it brings its own error to confirm; the second of
  // silence after it shows that no retry follows.
  game.Tap("randomStoreScreen/redraw");
  game.ConfirmError(GameServiceErrorCode::NOT_AVAILABLE);
  game.RunSeconds(1);
  EXPECT_FALSE(game.IsShown("messageDialog"));
  game.Tap("randomStoreScreen/back");

  game.Tap("home/chat");
  // A failed send is reported in the log and not in a dialog, and the text field is emptied all
  // the same.
  game.ExpectLog("[EnterChatMessage] ERROR_NOT_AVAILABLE");
  game.Type("worldChat/message", "Anyone there?");
  game.Tap("worldChat/send");
  game.RunFrames(2);
  EXPECT_EQ(game.Get<InputField>("worldChat/message").GetText(), "");
  EXPECT_FALSE(game.IsShown("messageDialog"));
}

using Social = OnlinePlayTest;

TEST_F(Social, TheStoreSellsEachOfferOnceAndDrawsAnewOnlyForAPaidRedraw) {
  // The currency of the first offer is known only once the offers are drawn, so all three balances
  // are filled; the gems also pay for the redraw.
  for (const char* currency : {"GOLD", "GEM", "CLAN_COIN"}) game.SetCurrency(currency, 5000);
  game.Tap("home/randomStore");
  auto& store = game.Get<UIRandomStore>("randomStoreScreen");
  game.WaitUntil([&] { return store.RowCount() == 6; }, "six offers");
  // The label counts seconds with a thousands separator: after three seconds 14,400 must read
  // 14,397.
  EXPECT_EQ(game.TextOf("randomStoreScreen/endsIn"), "14,400");
  EXPECT_EQ(game.TextOf("redrawPrice/amount"), "10");
  // This is a copy, so it still holds the first draw when the store's event changes, and the
  // reference to the bought offer below stays valid.
  const std::vector<RandomStoreItem> offers = store.StoreEvent()->randomedItems;
  game.RunSeconds(3);
  EXPECT_EQ(game.TextOf("randomStoreScreen/endsIn"), "14,397");
  game.CheckScreen("random_store");

  // Robin's items serve as a control: a purchase booked to the wrong player would change this
  // count.
  const size_t itemsBefore = robin.GetItemList().list.size();
  const RandomStoreItem& bought = offers[0];
  const int balance = Balance(bought.requireCurrencyId);
  game.Tap("offers/0/buy");
  game.WaitFor("rewardDialog");
  game.Tap("rewardDialog/ok");
  EXPECT_TRUE(game.IsShown("offers/0/sold"));
  EXPECT_FALSE(game.IsShown("offers/0/buy"));
  EXPECT_EQ(Balance(bought.requireCurrencyId), balance - bought.requireCurrencyAmount);
  EXPECT_EQ(robin.GetItemList().list.size(), itemsBefore) << "the purchase is the buyer's";
  game.ExpectStoresMatchBackEnd();

  // Coming back, in Chinese, finds the same offers, the bought one still sold.
  game.Tap("randomStoreScreen/back");
  LanguageManager::ChangeLanguage("CHS");
  game.Tap("home/randomStore");
  // The reference taken at the first opening is read again here, so the screen object has to
  // outlive its closing.
  game.WaitUntil([&] { return store.RowCount() == 6; }, "the offers again");
  EXPECT_EQ(store.StoreEvent()->randomedItems, offers);
  game.WaitFor("offers/0/sold");
  game.CheckScreen("random_store_chinese");
  LanguageManager::ChangeLanguage("ENG");

  const int gems = Balance("GEM");
  game.Tap("randomStoreScreen/redraw");
  // The price is awaited first because six rows alone could still be the old offers.
  game.WaitUntil([&] { return Balance("GEM") == gems - 10; }, "the price of the redraw");
  game.WaitUntil([&] { return store.RowCount() == 6; }, "a new draw");
  // A random draw may repeat an offer, so the new draw is recognised by its empty purchase list
  // and not by different goods.
  EXPECT_TRUE(store.StoreEvent()->purchaseItems.empty());
  EXPECT_FALSE(game.IsShown("offers/0/sold"));
  game.ExpectStoresMatchBackEnd();
}

TEST_F(Social, PaymentsThatFailAreNotRepeatedAndAFailedRedrawBringsTheOffersBack) {
  // Three gems fall short of the redraw price of 10, yet leave a balance in which a wrong
  // deduction would show at the end.
  game.SetCurrency("GEM", 3);
  game.SetCurrency("GOLD", 0);
  game.SetCurrency("CLAN_COIN", 0);
  game.Tap("home/randomStore");
  auto& store = game.Get<UIRandomStore>("randomStoreScreen");
  game.WaitUntil([&] { return store.RowCount() == 6; }, "six offers");
  const std::vector<RandomStoreItem> offers = store.StoreEvent()->randomedItems;
  game.Tap("randomStoreScreen/redraw");
  game.ConfirmError(GameServiceErrorCode::NOT_ENOUGH_HARD_CURRENCY);
  game.WaitUntil([&] { return store.RowCount() == 6; }, "the same offers");
  // A failed redraw must bring back the same draw, in the same order, and not just six rows.
  EXPECT_EQ(store.StoreEvent()->randomedItems, offers);
  game.RunSeconds(1);
  EXPECT_FALSE(game.IsShown("messageDialog"));
  EXPECT_EQ(Balance("GEM"), 3);

  game.Tap("offers/0/buy");
  game.WaitFor("messageDialog");
  // Which currency is short depends on the offer drawn, so the log check names only the shared
  // start of the error, where ConfirmError would need one exact code.
  game.ExpectLog("OnGameServiceError: ERROR_NOT_ENOUGH");
  game.Tap("messageDialog/ok");
  game.RunSeconds(1);
  EXPECT_FALSE(game.IsShown("messageDialog"));
  EXPECT_TRUE(game.IsShown("offers/0/buy"));
}

class DailyGifts : public OnlinePlayTest {
 protected:
  // With true passed here the calendar is open from the start; the test below waits for it without
  // tapping home/daily.
  DailyGifts() : OnlinePlayTest(true) {}
};

TEST_F(DailyGifts, OpenAtTheStartAndAreClaimedOnceIntoTheBalance) {
  game.WaitFor("calendar/claim");
  // Just one day may offer a claim button, the one that is due.
  EXPECT_EQ(game.FindAll("calendar/claim").size(), 1U);
  EXPECT_TRUE(game.IsShown("calendar/due"));
  game.CheckScreen("daily");
  const int gold = Balance("GOLD");
  game.Tap("calendar/claim");
  game.WaitUntil([&] { return Balance("GOLD") == gold + 500; }, "the first day's gold");
  game.WaitFor("calendar/done");
  EXPECT_FALSE(game.IsShown("calendar/claim"));
  EXPECT_TRUE(game.IsShown("calendar/claimed"));
  game.ExpectStoresMatchBackEnd();
  game.CheckScreen("daily_claimed");
  game.Tap("calendar/close");
  game.WaitUntilGone("calendar");

  // Each start of the scene opens it again, the day claimed.
  game.ReloadPlayerData();
  game.WaitFor("calendar/done");
  EXPECT_FALSE(game.IsShown("calendar/claim"));
  // The balance is still up by 500 and not by 1,000, so opening the calendar again after a reload
  // does not pay the day twice.
  EXPECT_EQ(Balance("GOLD"), gold + 500);
  game.Tap("calendar/close");
  game.WaitUntilGone("calendar");

  // From the menu too, and in Chinese.
  LanguageManager::ChangeLanguage("CHS");
  game.Tap("home/daily");
  game.WaitFor("calendar/done");
  game.CheckScreen("daily_chinese");
  game.Tap("calendar/close");
  game.WaitFor("home");
  EXPECT_FALSE(game.IsShown("calendar"));
}

TEST_F(Social, AVideoPaysItsGems) {
  game.WaitFor("header/gemAdv");
  const int gems = Balance("GEM");
  // The label holds the number of videos left as plain digits, so it can be parsed and must drop
  // by one, say from 5 to 4.
  const std::string videos = game.TextOf("header/gemAdv");
  game.Tap("header/gemAdv");
  game.Confirm();
  game.WaitFor("adCard/completed", 20);
  game.Tap("adCard/close");
  // The gems are awaited and not read at once, as the credit may arrive some frames after the card
  // closes.
  game.WaitUntil([&] { return Balance("GEM") == gems + 100; }, "the gems");
  EXPECT_EQ(std::stoi(game.TextOf("header/gemAdv")), std::stoi(videos) - 1);
  game.ExpectStoresMatchBackEnd();
}

TEST_F(Social, AFriendLendsAHeroForAStage) {
  game.Tap("home/friends");
  game.Tap("findTab");
  game.Type("find/searchName", "Rob");
  game.Tap("find/search");
  // Typing "Rob" must be enough to bring up robin's row, whose nodes are named by the player id
  // and not by the shown name.
  game.Tap(robin.id + "/add");
  game.WaitFor(robin.id + "/asked");
  // Robin accepts directly through the service, without a screen. This is an assertion that stops
  // the test, because the friend list and the helper list below depend on it.
  ASSERT_EQ(robin.FriendAccept(Player::CurrentPlayerId()).error, "");
  game.Tap("friendsTab");
  game.WaitFor("friendList/" + robin.id);
  game.Tap("back");

  game.Tap("home/adventure");
  game.Tap("meadow");
  game.Tap("meadow_1");
  game.WaitFor("helpers/" + robin.id);
  EXPECT_EQ(game.Find("helpers/rows").Children().front()->Name(), robin.id) << "friends come first";
  game.Tap("helpers/" + robin.id);
  game.Tap("team/start");
  game.WaitForScene("battle");
  // Stops the test when no helper was set, since the lines below dereference it.
  ASSERT_NE(BattleContext::Helper(), nullptr);
  EXPECT_EQ(BattleContext::Helper()->id, robin.id);
  // The lent hero joins as the last member of the team, so its item must carry the helper's main
  // character.
  EXPECT_EQ(GamePlayManager::Current()->teamAFormation->Members().back()->Item()->dataId,
            robin.GetHelperList().list.empty() ? "" : BattleContext::Helper()->mainCharacter);
}

TEST_F(Social, BossesLoseTheHitPointsThatTheOtherPlayerSees) {
  // The clan boss belongs to a clan event, and robin can see the same one only if both players
  // share the clan.
  JoinRobinsClan();
  struct Case {
    std::string button, list, preparation, panel;
    // Asks the back end anew at each call, so the same function gives the hit points before and
    // after the fight; at(0) throws if no event is listed.
    std::function<int()> hpSeenByRobin;
  };
  for (const auto& [button, list, preparation, panel, hpSeenByRobin] :
       {Case{"raid", "raidsScreen", "raidScreen", "raidPanel",
             [&] { return robin.GetRaidEventList().list.at(0)->remainingHp; }},
        Case{"clanBoss", "clanBossesScreen", "clanBossScreen", "clanPanel",
             [&] { return robin.GetClanEventList().list.at(0)->remainingHp; }}}) {
    const int hp = hpSeenByRobin();
    game.Tap("home/" + button);
    game.WaitFor(list + "/challenge");
    game.Tap(list + "/challenge");
    game.Tap(preparation + "/team/start");
    HitBossAndFall(game);
    game.WaitFor(panel + "/home", 60);
    const int damage = BattleContext::TotalDamage();
    EXPECT_GT(damage, 0) << button;
    game.Tap(panel + "/home");
    game.WaitForScene("manage");
    // Hit points stop at zero: a boss with 50 left that takes 80 must show 0 and not -30.
    EXPECT_EQ(hpSeenByRobin(), std::max(0, hp - damage)) << button;
    // Coming back to the manage scene can open the calendar again, which would stand in the way of
    // the next boss's button.
    CloseDailyGifts();
  }
}

}  // namespace
}  // namespace vornic
