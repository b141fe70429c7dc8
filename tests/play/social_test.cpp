#include "app/game_instance.h"
#include "battle/battle_context.h"
#include "battle/character_entity.h"
#include "battle/game_play_formation.h"
#include "battle/game_play_manager.h"
#include "data/localization/language_manager.h"
#include "data/player/player_currency.h"
#include "data/player/player_item.h"
#include "devservice/online_rules.h"
#include "platform/core/wall_clock.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "screens/shop/ui_random_store.h"
#include "screens/social/ui_chat.h"
#include "screens/social/ui_mail.h"
#include "support/game/online_play_test.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// Other people's words, which must come out as they went in.
const std::string kMarkup = "<b>{0}</b> & \\n %s";
/// A cut-off character and a stray continuation byte.
const std::string kBroken = "caf\xc3 \x80nd";

/// As the player's stores hold it.
int Balance(const std::string& currencyId) {
  const PlayerCurrency::Ptr currency = PlayerCurrency::TryGetData(currencyId);
  return currency ? currency->amount : -1;
}

/// Lands a real hit on the boss, and then the team falls: a won fight would take all that is left, and the next boss
/// would stand in its place.
void HitBossAndFall(Game& game) {
  game.WaitForScene("battle");
  game.WaitFor("actionPanel", 60);
  game.RunSeconds(0.4F);
  game.TapAt(Vector2(game.Find("overhead/target").Position()));
  game.WaitUntil([] { return BattleContext::TotalDamage() > 0; }, "a hit on the boss", 60);
  for (CharacterEntity* member : GamePlayManager::Current()->teamAFormation->Members()) member->SetHp(0);
}

class SocialOffline : public PlayTest {};

TEST_F(SocialOffline, ScreensSayThatTheyNeedTheOnlineServiceAndBackWorks) {
  struct Case {
    std::string button, screen;
    bool reportsOnce;
  };
  for (const auto& [button, screen, reportsOnce] :
       {Case{"randomStore", "randomStoreScreen", true}, Case{"mail", "mailScreen", true},
        Case{"chat", "chatScreen", false}}) {
    game.Tap("home/" + button);
    if (reportsOnce) game.ConfirmError(GameServiceErrorCode::NOT_AVAILABLE);
    game.RunSeconds(2);
    EXPECT_FALSE(game.IsShown("messageDialog")) << screen;
    EXPECT_THAT(game.TextsOf(screen + "/none"), Contains(HasSubstr("online service"))) << screen;
    game.CheckScreen(screen + "_offline");
    game.Tap(screen + "/back");
    game.WaitFor("home");
  }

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
  game.Tap("randomStoreScreen/redraw");
  game.ConfirmError(GameServiceErrorCode::NOT_AVAILABLE);
  game.RunSeconds(1);
  EXPECT_FALSE(game.IsShown("messageDialog"));
  game.Tap("randomStoreScreen/back");

  game.Tap("home/chat");
  game.ExpectLog("[EnterChatMessage] ERROR_NOT_AVAILABLE");
  game.Type("worldChat/message", "Anyone there?");
  game.Tap("worldChat/send");
  game.RunFrames(2);
  EXPECT_EQ(game.Get<InputField>("worldChat/message").GetText(), "");
  EXPECT_FALSE(game.IsShown("messageDialog"));
}

ChatMessage::Ptr Line(const std::string& id, int64_t chatTime, const std::string& message) {
  auto line = std::make_shared<ChatMessage>();
  line->id = id;
  line->profileName = "Robin";
  line->chatTime = chatTime;
  line->message = message;
  return line;
}

std::vector<std::string> LineIds(Game& game) {
  std::vector<std::string> ids;
  for (const auto& [id, row] : game.Get<UIChatList>("worldChat/lines").UIEntries()) ids.push_back(id);
  return ids;
}

TEST_F(SocialOffline, ChatAsksFromTheServicesClockMergesLinesByIdAndSendsALineOnce) {
  const int64_t now = WallClock::UnixSeconds();
  ServiceTimeResult behind;
  behind.serviceTime = now - 3600;
  game.Script().Answer("GetServiceTime", behind);
  GameInstance::GameService()->GetServiceTime();
  game.RunFrames(2);

  ChatMessageListResult first;
  first.list = {Line("late", now - 3590, "second"), Line("", now - 3595, "no id"), Line("early", now - 3598, "first")};
  game.Script().Answer("GetChatMessages", first);
  game.Tap("home/chat");
  EXPECT_THAT(game.Script().calls, Contains(testing::AllOf(HasSubstr("GetChatMessages("),
                                                           HasSubstr(", " + std::to_string(now - 3600) + ")"))));
  game.WaitUntil([&] { return LineIds(game).size() == 2; }, "two lines");
  EXPECT_EQ(LineIds(game), (std::vector<std::string>{"early", "late"}));

  // An old line comes after those shown, and one seen again keeps its place with its new text.
  ChatMessageListResult again;
  again.list = {Line("early", now - 3598, "first, mended"), Line("older", now - 7200, "very old")};
  game.Script().Answer("GetChatMessages", again);
  game.WaitUntil([&] { return LineIds(game).size() == 3; }, "the old line");
  EXPECT_EQ(LineIds(game), (std::vector<std::string>{"early", "late", "older"}));
  EXPECT_THAT(game.TextsOf("worldChat/lines"), Contains("first, mended"));
  EXPECT_EQ(game.Get<UIChatManager>("worldChat").LastTime(), now - 3590);

  // While a line is on its way, pressing again sends nothing more.
  game.Script().Answer("EnterChatMessage", GameServiceResult());
  game.Script().Hold("EnterChatMessage");
  game.Type("worldChat/message", "Twice?");
  game.PressKey(KeyCode::Return);
  game.PressKey(KeyCode::Return);
  game.Tap("worldChat/send");
  EXPECT_EQ(game.Script().CountCalls("EnterChatMessage"), 1);
  EXPECT_FALSE(game.Get<InputField>("worldChat/message").Interactable());
  game.Script().Release("EnterChatMessage");
  game.RunFrames(2);
  EXPECT_EQ(game.Get<InputField>("worldChat/message").GetText(), "");
  EXPECT_TRUE(game.Get<InputField>("worldChat/message").Interactable());
}

class Social : public OnlinePlayTest {
 protected:
  /// Robin's clan, which Wren has joined.
  std::string JoinRobinsClan() {
    const std::string clanId = robin.CreateClan("Owls").clan->id;
    bool asked = false;
    GameInstance::GameService()->ClanJoinRequest(clanId, [&](const GameServiceResult&) { asked = true; });
    game.WaitUntil([&] { return asked; }, "the request to join");
    EXPECT_EQ(robin.ClanJoinAccept(Player::CurrentPlayerId()).error, "");
    // As the clan home does when it finds the clan.
    Player::CurrentPlayer()->clanId = clanId;
    return clanId;
  }

  std::string SendMail(const std::string& title, const std::string& content, const std::string& currencies,
                       const std::string& items) {
    IMail mail;
    mail.title = title;
    mail.content = content;
    mail.currencies = currencies;
    mail.items = items;
    std::string id;
    service.Arrange([&](OnlineRules& rules) { id = rules.SendMail(Player::CurrentPlayerId(), mail); });
    return id;
  }

  /// The ids of the mails on the screen, from the top.
  std::vector<std::string> Mails() {
    std::vector<std::string> ids;
    for (const auto& [id, row] : game.Get<UIMailList>("mailScreen").UIEntries()) ids.push_back(id);
    return ids;
  }
};

TEST_F(Social, TheWelcomeMailIsReadClaimedOnceAndDeleted) {
  const int gold = Balance("GOLD");
  game.Tap("home/mail");
  game.WaitUntil([&] { return Mails().size() == 1; }, "the welcome");
  const std::string welcome = "rows/" + Mails()[0];
  game.WaitFor(welcome + "/title");
  EXPECT_EQ(game.TextOf(welcome + "/title"), "Welcome, traveller!");
  EXPECT_EQ(game.TextOf(welcome + "/age"), "Just now");
  EXPECT_TRUE(game.IsShown(welcome + "/unread"));
  EXPECT_TRUE(game.IsShown(welcome + "/gift"));

  game.Tap(welcome);
  game.WaitFor("reading/claim");
  EXPECT_TRUE(game.IsShown(welcome + "/read"));
  EXPECT_FALSE(game.IsShown("reading/claimed"));
  EXPECT_EQ(game.Find("reading/rewards").Children().size(), 3U);
  game.CheckScreen("mail_reading");

  game.Tap("reading/claim");
  game.WaitFor("reading/claimed");
  EXPECT_FALSE(game.IsShown("reading/claim"));
  EXPECT_EQ(Balance("GOLD"), gold + 500);
  game.ExpectStoresMatchBackEnd();

  game.Tap("reading/delete");
  game.WaitFor("mailScreen/none");
  EXPECT_FALSE(game.IsShown("reading"));
  EXPECT_EQ(robin.GetMailsCount().count, 1) << "only the player's own mail goes";
  game.Tap("mailScreen/back");
  game.WaitUntil([&] { return game.TextOf("home/mailCount") == "0"; }, "the emptied mailbox's count");
}

TEST_F(Social, AClaimMarksTheMailThatWasClaimedAndOddAttachmentsLeaveTheRestDrawn) {
  const std::string parcel =
      SendMail("Broken parcel " + kBroken + " " + std::string(600, 'y'), kBroken + std::string(3000, 'x'), "not json [",
               R"([{"id":"tome_small","amount":2}])");
  const std::string purses = SendMail(
      kMarkup, "Two purses", R"([{"id":"GOLD","amount":5},{"id":"GOLD","amount":7},{"id":"NOPE","amount":1}])", "");
  game.Tap("home/mail");
  game.WaitFor("rows/" + parcel);
  ASSERT_EQ(Mails().size(), 3U);
  EXPECT_EQ(Mails()[0], purses) << "newest first";
  EXPECT_EQ(game.TextOf("rows/" + purses + "/title"), kMarkup);

  game.Tap("rows/" + purses);
  game.WaitFor("reading/claim");
  EXPECT_EQ(game.TextOf("reading/title"), kMarkup);
  ASSERT_EQ(game.Find("reading/rewards").Children().size(), 1U) << "one row for the summed gold";
  game.WaitUntil([&] { return game.TextOf("reading/rewards/amount") == "12"; }, "the summed gold");

  // The parcel is open by the time the service answers the claim of the purses.
  const int gold = Balance("GOLD");
  game.Get<UIMail>("reading").OnClickClaimMailRewards();
  game.Get<UIMailList>("mailScreen").ShowReadingMail(game.Get<UIMail>(parcel).data);
  game.WaitUntil([&] { return Balance("GOLD") == gold + 12; }, "the purses");
  game.RunFrames(2);
  EXPECT_THAT(game.TextOf("reading/title"), HasSubstr("Broken parcel"));
  EXPECT_TRUE(game.IsShown("reading/claim"));
  EXPECT_FALSE(game.Get<UIMail>("reading").data->isClaim);
  EXPECT_EQ(game.Find("reading/rewards").Children().size(), 1U) << "the tomes, though the currencies are unreadable";
  EXPECT_THAT(game.TextOf("reading/content"), HasSubstr("xxxx"));
  EXPECT_GT(game.Get<ScrollView>("reading/text").GetRect().Size().y, 160) << "the long title leaves room for the text";
  game.CheckScreen("mail_odd_parcel");
  LanguageManager::ChangeLanguage("CHS");
  game.CheckScreen("mail_chinese");

  game.Tap("mailScreen/back");
  game.Tap("home/mail");
  game.WaitFor("rows/" + purses);
  game.Tap("rows/" + purses);
  game.WaitFor("reading/claimed");
  EXPECT_FALSE(game.IsShown("reading/claim"));
}

TEST_F(Social, TheStoreSellsEachOfferOnceAndDrawsAnewOnlyForAPaidRedraw) {
  for (const char* currency : {"GOLD", "GEM", "CLAN_COIN"}) game.SetCurrency(currency, 5000);
  game.Tap("home/randomStore");
  auto& store = game.Get<UIRandomStore>("randomStoreScreen");
  game.WaitUntil([&] { return store.RowCount() == 6; }, "six offers");
  EXPECT_EQ(game.TextOf("randomStoreScreen/endsIn"), "14,400");
  EXPECT_EQ(game.TextOf("redrawPrice/amount"), "10");
  const std::vector<RandomStoreItem> offers = store.StoreEvent()->randomedItems;
  game.RunSeconds(3);
  EXPECT_EQ(game.TextOf("randomStoreScreen/endsIn"), "14,397");
  game.CheckScreen("random_store");

  const size_t itemsBefore = robin.GetItemList().list.size();
  const RandomStoreItem bought = offers[0];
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
  game.WaitUntil([&] { return store.RowCount() == 6; }, "the offers again");
  EXPECT_EQ(store.StoreEvent()->randomedItems, offers);
  game.WaitFor("offers/0/sold");
  game.CheckScreen("random_store_chinese");
  LanguageManager::ChangeLanguage("ENG");

  const int gems = Balance("GEM");
  game.Tap("randomStoreScreen/redraw");
  game.WaitUntil([&] { return Balance("GEM") == gems - 10; }, "the price of the redraw");
  game.WaitUntil([&] { return store.RowCount() == 6; }, "a new draw");
  EXPECT_TRUE(store.StoreEvent()->purchaseItems.empty());
  EXPECT_FALSE(game.IsShown("offers/0/sold"));
  game.ExpectStoresMatchBackEnd();
}

TEST_F(Social, PaymentsThatFailAreNotRepeatedAndAFailedRedrawBringsTheOffersBack) {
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
  EXPECT_EQ(store.StoreEvent()->randomedItems, offers);
  game.RunSeconds(1);
  EXPECT_FALSE(game.IsShown("messageDialog"));
  EXPECT_EQ(Balance("GEM"), 3);

  game.Tap("offers/0/buy");
  game.WaitFor("messageDialog");
  game.ExpectLog("OnGameServiceError: ERROR_NOT_ENOUGH");
  game.Tap("messageDialog/ok");
  game.RunSeconds(1);
  EXPECT_FALSE(game.IsShown("messageDialog"));
  EXPECT_TRUE(game.IsShown("offers/0/buy"));
}

class DailyGifts : public OnlinePlayTest {
 protected:
  DailyGifts() : OnlinePlayTest(true) {}
};

TEST_F(DailyGifts, OpenAtTheStartAndAreClaimedOnceIntoTheBalance) {
  game.WaitFor("calendar/claim");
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
  const std::string videos = game.TextOf("header/gemAdv");
  game.Tap("header/gemAdv");
  game.Confirm();
  game.WaitFor("adCard/completed", 20);
  game.Tap("adCard/close");
  game.WaitUntil([&] { return Balance("GEM") == gems + 100; }, "the gems");
  EXPECT_EQ(std::stoi(game.TextOf("header/gemAdv")), std::stoi(videos) - 1);
  game.ExpectStoresMatchBackEnd();
}

TEST_F(Social, ChatLinesOfBothPlayersShowLiterallyInTimeOrder) {
  robin.EnterChatMessage("Before Wren looked");
  game.Tap("home/chat");
  robin.EnterChatMessage(kMarkup);
  game.WaitUntil([&] { return game.Get<UIChatManager>("worldChat").AllChats().size() == 2; }, "Robin's line");
  game.RunFrames(2);
  EXPECT_THAT(game.TextsOf("worldChat/lines"), Contains(kMarkup));
  EXPECT_THAT(game.TextsOf("worldChat/lines"), Contains("Robin"));

  game.Type("worldChat/message", "Hello, Robin " + std::string(400, 'w'));
  game.PressKey(KeyCode::Return);
  game.PressKey(KeyCode::Return);
  game.WaitUntil([&] { return game.Get<UIChatManager>("worldChat").AllChats().size() == 3; }, "Wren's own line");
  EXPECT_EQ(game.Get<InputField>("worldChat/message").GetText(), "");
  game.RunSeconds(2);
  EXPECT_EQ(robin.GetChatMessages(0).list.size(), 3U) << "one post for two presses";
  robin.EnterChatMessage(kBroken);
  robin.EnterChatMessage(std::string(2000, 'r'));
  game.WaitUntil([&] { return game.Get<UIChatManager>("worldChat").AllChats().size() == 5; }, "the odd lines");
  const std::vector<std::string> texts = game.TextsOf("worldChat/lines");
  EXPECT_EQ(texts.front(), "Robin");
  game.RunSeconds(1.5F);
  EXPECT_EQ(game.Get<ScrollView>("worldChat/lines").VerticalNormalizedPosition(), 0) << "the newest line in sight";
  game.CheckScreen("chat_world");

  // Hidden and shown again, it keeps every line in order.
  game.Tap("chatScreen/back");
  game.Tap("home/chat");
  game.RunSeconds(2);
  EXPECT_EQ(game.TextsOf("worldChat/lines"), texts);
}

TEST_F(Social, TheClanRoomIsTheClansAlone) {
  JoinRobinsClan();

  game.Tap("home/chat");
  game.Tap("clanTab");
  robin.EnterClanChatMessage("Owls, gather");
  robin.EnterChatMessage("Hello, world");
  game.WaitUntil([&] { return !game.Get<UIChatManager>("clanChat").AllChats().empty(); }, "the clan's line");
  game.Type("clanChat/message", "Coming!");
  game.Tap("clanChat/send");
  game.WaitUntil([&] { return game.Get<UIChatManager>("clanChat").AllChats().size() == 2; }, "Wren's clan line");
  EXPECT_THAT(game.TextsOf("clanChat/lines"), Contains("Owls"));
  EXPECT_THAT(game.TextsOf("clanChat/lines"), testing::Not(Contains("Hello, world")));
  EXPECT_EQ(robin.GetClanChatMessages(0).list.size(), 2U);
  EXPECT_EQ(robin.GetChatMessages(0).list.size(), 1U);
  LanguageManager::ChangeLanguage("CHS");
  game.CheckScreen("chat_clan_chinese");
}

TEST_F(Social, AFriendLendsAHeroForAStage) {
  game.Tap("home/friends");
  game.Tap("findTab");
  game.Type("find/searchName", "Rob");
  game.Tap("find/search");
  game.Tap(robin.id + "/add");
  game.WaitFor(robin.id + "/asked");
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
  ASSERT_NE(BattleContext::Helper(), nullptr);
  EXPECT_EQ(BattleContext::Helper()->id, robin.id);
  EXPECT_EQ(GamePlayManager::Current()->teamAFormation->Members().back()->Item()->dataId,
            robin.GetHelperList().list.empty() ? "" : BattleContext::Helper()->mainCharacter);
}

TEST_F(Social, BossesLoseTheHitPointsThatTheOtherPlayerSees) {
  JoinRobinsClan();
  const int raidHp = robin.GetRaidEventList().list.at(0)->remainingHp;
  const int clanHp = robin.GetClanEventList().list.at(0)->remainingHp;

  game.Tap("home/raid");
  game.WaitFor("raidsScreen/challenge");
  game.Tap("raidsScreen/challenge");
  game.Tap("raidScreen/team/start");
  HitBossAndFall(game);
  game.WaitFor("raidPanel/home", 60);
  const int raidDamage = BattleContext::TotalDamage();
  game.Tap("raidPanel/home");
  game.WaitForScene("manage");
  EXPECT_EQ(robin.GetRaidEventList().list.at(0)->remainingHp, std::max(0, raidHp - raidDamage));
  CloseDailyGifts();

  game.Tap("home/clanBoss");
  game.WaitFor("clanBossesScreen/challenge");
  game.Tap("clanBossesScreen/challenge");
  game.Tap("clanBossScreen/team/start");
  HitBossAndFall(game);
  game.WaitFor("clanPanel/home", 60);
  const int clanDamage = BattleContext::TotalDamage();
  game.Tap("clanPanel/home");
  game.WaitForScene("manage");
  EXPECT_EQ(robin.GetClanEventList().list.at(0)->remainingHp, std::max(0, clanHp - clanDamage));
  CloseDailyGifts();
  EXPECT_GT(raidDamage, 0);
  EXPECT_GT(clanDamage, 0);
}

TEST_F(Social, AnOutageShowsAnErrorAndPlayGoesOnOnceTheServiceIsBack) {
  game.Tap("home/mail");
  game.WaitUntil([&] { return Mails().size() == 1; }, "the welcome");
  game.Tap("mailScreen/back");

  service.Stop();
  game.ExpectLog("OnGameServiceError: " + std::string(GameServiceErrorCode::NETWORK));
  game.ExpectLog("Couldn't connect to server");
  game.Tap("home/mail");
  game.WaitFor("messageDialog", 30);
  EXPECT_EQ(game.TextOf("messageDialog/content"), LanguageManager::GetText(GameServiceErrorCode::NETWORK));
  EXPECT_TRUE(Mails().empty());
  service.Start();
  game.Tap("messageDialog/ok");
  game.WaitUntil([&] { return Mails().size() == 1; }, "the mail once the service is back", 30);
  game.Tap("rows/" + Mails()[0]);
  game.WaitFor("reading/claim");
}

}  // namespace
}  // namespace vornic
