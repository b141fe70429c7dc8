// Mail and chat: what the service and other players send, shown as it was written.
#include "app/game_instance.h"
#include "data/localization/language_manager.h"
#include "devservice/online_rules.h"
#include "platform/core/utf8.h"
#include "platform/core/wall_clock.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "screens/social/ui_chat.h"
#include "screens/social/ui_mail.h"
#include "support/game/online_play_test.h"
#include "support/game/player_stores.h"
#include "support/scripted_service.h"

namespace vornic {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// Other people's words, which must come out as they went in.
const std::string kMarkup = "<b>{0}</b> & \\n %s";
/// A cut-off character and a stray continuation byte.
const std::string kBroken = "caf\xc3 \x80nd";

// Builds a chat line from Robin with its time in Unix seconds. The id may be left empty, to see
// what the room does with such a line.
ChatMessage::Ptr Line(const std::string& id, int64_t chatTime, const std::string& message) {
  auto line = std::make_shared<ChatMessage>();
  line->id = id;
  line->profileName = "Robin";
  line->chatTime = chatTime;
  line->message = message;
  return line;
}

// The ids in the list's own order, so comparing them checks the order as well as the content.
std::vector<std::string> LineIds(Game& game) {
  std::vector<std::string> ids;
  for (const auto& [id, row] : game.Get<UIChatList>("worldChat/lines").UIEntries()) ids.push_back(id);
  return ids;
}

class MessagesOffline : public PlayTest {};

TEST_F(MessagesOffline, WithoutMailTheHomeShowsNoBadge) {
  // Gives a badge time to appear; checked at once, its absence would prove little.
  game.RunSeconds(1);
  EXPECT_FALSE(game.IsShown("home/mailCount"));
}

TEST_F(MessagesOffline, ChatAsksFromTheServicesClockMergesLinesByIdAndSendsALineOnce) {
  const int64_t now = WallClock::UnixSeconds();
  ServiceTimeResult behind;
  // Puts the service's clock an hour behind the device's, so the two cannot be mistaken for each
  // other below.
  behind.serviceTime = now - 3600;
  game.Script().Answer("GetServiceTime", behind);
  // The result is not used here: the call is made so that the game learns the service's time, and
  // the frames after it let the answer arrive.
  GameInstance::GameService()->GetServiceTime();
  game.RunFrames(2);

  ChatMessageListResult first;
  // Sent out of time order on purpose. The room shows "early" before "late" and drops the line
  // without an id, so two of the three remain.
  first.list = {Line("late", now - 3590, "second"), Line("", now - 3595, "no id"), Line("early", now - 3598, "first")};
  game.Script().Answer("GetChatMessages", first);
  game.Tap("home/chat");
  // The last argument must be the service's time, now - 3600. Asking from the device's time would
  // pass over lines the service stamped within that hour.
  EXPECT_THAT(game.Script().calls, Contains(testing::AllOf(HasSubstr("GetChatMessages("),
                                                           HasSubstr(", " + std::to_string(now - 3600) + ")"))));
  game.WaitUntil([&] { return LineIds(game).size() == 2; }, "two lines");
  EXPECT_EQ(LineIds(game), (std::vector<std::string>{"early", "late"}));

  // An old line comes after those shown, and one seen again keeps its place with its new text.
  ChatMessageListResult again;
  // "early" returns with a new text, and "older" is dated before both lines already shown. The
  // result is early, late, older: a late arrival goes to the end and is not sorted in by its time.
  again.list = {Line("early", now - 3598, "first, mended"), Line("older", now - 7200, "very old")};
  game.Script().Answer("GetChatMessages", again);
  game.WaitUntil([&] { return LineIds(game).size() == 3; }, "the old line");
  EXPECT_EQ(LineIds(game), (std::vector<std::string>{"early", "late", "older"}));
  EXPECT_THAT(game.TextsOf("worldChat/lines"), Contains("first, mended"));
  // The newest time seen stays at now - 3590; the line from now - 7200 must not pull it back.
  EXPECT_EQ(game.Get<UIChatManager>("worldChat").LastTime(), now - 3590);

  // While a line is on its way, pressing again sends nothing more.
  game.Script().Answer("EnterChatMessage", GameServiceResult());
  // Holds the answer back, so that all three attempts below fall while the first line is still on
  // its way.
  game.Script().Hold("EnterChatMessage");
  game.Type("worldChat/message", "Twice?");
  game.PressKey(KeyCode::Return);
  game.PressKey(KeyCode::Return);
  game.Tap("worldChat/send");
  EXPECT_EQ(game.Script().CountCalls("EnterChatMessage"), 1);
  EXPECT_FALSE(game.Get<InputField>("worldChat/message").Interactable());
  game.Script().Release("EnterChatMessage");
  game.RunFrames(2);
  // The field is emptied and unlocked once the service has accepted the line.
  EXPECT_EQ(game.Get<InputField>("worldChat/message").GetText(), "");
  EXPECT_TRUE(game.Get<InputField>("worldChat/message").Interactable());
}

TEST_F(MessagesOffline, ARoomThatCannotBeReadIsAskedLessAndLessOftenAndAgainOnceASecondWhenItCanBeOrIsOpenedAgain) {
  // The failure stays in force until another answer is scripted, so every poll of the next two
  // minutes meets it.
  game.Script().Fail("GetChatMessages", GameServiceErrorCode::UNKNOW);
  game.Tap("home/chat");
  game.RunSeconds(120);
  // At one poll a second there would be about 120 calls; between five and ten shows that the
  // pauses grow.
  const int asked = game.Script().CountCalls("GetChatMessages");
  EXPECT_GE(asked, 5) << "it keeps asking";
  EXPECT_LE(asked, 10) << "but not once a second";
  // A failed poll stays quiet, or the player would face a dialog again and again.
  EXPECT_FALSE(game.IsShown("messageDialog"));

  ChatMessageListResult back;
  back.list = {Line("back", WallClock::UnixSeconds(), "Back again")};
  game.Script().Answer("GetChatMessages", back);
  // Allows up to 40 seconds, because the long pause reached during the failures may have to run
  // out before the next poll.
  game.WaitUntil([&] { return LineIds(game).size() == 1; }, "the line once the room can be read", 40);
  const int before = game.Script().CountCalls("GetChatMessages");
  // The half second beyond five leaves room for five polls at one a second. Had the long pause
  // been kept after the success, there would be fewer.
  game.RunSeconds(5.5F);
  EXPECT_GE(game.Script().CountCalls("GetChatMessages") - before, 5);

  // Whoever leaves a room that cannot be read and comes back is not kept waiting for the long pause.
  game.Script().Fail("GetChatMessages", GameServiceErrorCode::UNKNOW);
  // Long enough for the pauses to grow again before the room is left.
  game.RunSeconds(70);
  game.Tap("chatScreen/back");
  ChatMessageListResult later;
  later.list = {Line("later", WallClock::UnixSeconds(), "Later")};
  game.Script().Answer("GetChatMessages", later);
  game.Tap("home/chat");
  // Short enough that the new line can be there only if reopening the room cut the pause short.
  game.RunSeconds(1.5F);
  // The line "back" from before the room was closed is still there beside "later".
  EXPECT_EQ(LineIds(game).size(), 2U);
}

class Messages : public OnlinePlayTest {
 protected:
  // Puts a mail for the current player into the service through its rules and returns its id,
  // which names its row on the screen as "rows/" and the id. Currencies and items go in as raw
  // text, so a test can send lists that do not parse.
  std::string SendMail(const std::string& title, const std::string& content, const std::string& currencies,
                       const std::string& items) {
    IMail mail;
    mail.title = title;
    mail.content = content;
    mail.currencies = currencies;
    mail.items = items;
    std::string id;
    // The id is filled in by the callback, so the return below relies on Arrange having run it by
    // then.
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

// The row shows what the reading panel shows, and the badge counts the mails that the service holds.
TEST_F(Messages, TheWelcomeMailIsReadClaimedOnceAndDeleted) {
  // Read before the claim, so the reward is checked as a difference and not against a fixed
  // balance.
  const int gold = Balance("GOLD");
  game.WaitUntil([&] { return game.IsShown("home/mailCount"); }, "the welcome's count");
  EXPECT_EQ(game.TextOf("home/mailCount"), "1");
  game.CheckScreen("home_mail_badge");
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
  // Opening the mail is enough to mark its row as read; the gift stays until it is claimed.
  EXPECT_TRUE(game.IsShown(welcome + "/read"));
  EXPECT_FALSE(game.IsShown("reading/claimed"));
  EXPECT_EQ(game.Find("reading/rewards").Children().size(), 3U);
  game.CheckScreen("mail_reading");

  // Moves the clock between the opening and the claim. A row and a panel that drew their ages at
  // different moments would then disagree, and the check below asks that they match.
  WallClock::Advance(150);
  game.Tap("reading/claim");
  game.WaitFor("reading/claimed");
  EXPECT_FALSE(game.IsShown("reading/claim"));
  EXPECT_FALSE(game.IsShown(welcome + "/gift"));
  EXPECT_EQ(game.TextOf(welcome + "/age"), game.TextOf("reading/age"));
  EXPECT_EQ(Balance("GOLD"), gold + 500);
  game.ExpectStoresMatchBackEnd();
  game.CheckScreen("mail_claimed");
  LanguageManager::ChangeLanguage("CHS");
  game.CheckScreen("mail_claimed_chinese");
  LanguageManager::ChangeLanguage("ENG");

  game.Tap("mailScreen/back");
  // Reading and claiming do not lower the count; deleting the mail does.
  game.WaitUntil([&] { return game.IsShown("home/mailCount"); }, "the count of the mail that is kept");
  EXPECT_EQ(game.TextOf("home/mailCount"), "1");
  game.Tap("home/mail");
  game.WaitFor(welcome);
  game.Tap(welcome);
  game.WaitFor("reading/delete");
  game.Tap("reading/delete");
  game.WaitFor("mailScreen/none");
  EXPECT_THAT(game.TextsOf("mailScreen/none"), Contains(LanguageManager::GetText("TEXT_MAIL_NONE_HINT")));
  EXPECT_FALSE(game.IsShown("reading"));
  EXPECT_EQ(robin.GetMailsCount().count, 1) << "only the player's own mail goes";
  game.Tap("mailScreen/back");
  // Leaves time for the count to be asked for again, so that a badge left from before would be
  // noticed.
  game.RunSeconds(1);
  EXPECT_FALSE(game.IsShown("home/mailCount")) << "no badge for an empty mailbox";
  game.CheckScreen("home_no_mail");
}

TEST_F(Messages, AClaimMarksTheMailThatWasClaimedAndOddAttachmentsLeaveTheRestDrawn) {
  // A title of 600 letters with invalid UTF-8, a long text and currencies that are not JSON,
  // beside a sound list of items: the faulty parts must not keep the two tomes from being drawn.
  const std::string parcel =
      SendMail("Broken parcel " + kBroken + " " + std::string(600, 'y'), kBroken + std::string(3000, 'x'), "not json [",
               R"([{"id":"tome_small","amount":2}])");
  // Gold comes twice and one id is unknown. The panel adds 5 and 7 into a single row of 12 and
  // draws nothing for NOPE.
  const std::string purses = SendMail(
      kMarkup, "Two purses", R"([{"id":"GOLD","amount":5},{"id":"GOLD","amount":7},{"id":"NOPE","amount":1}])", "");
  game.Tap("home/mail");
  game.WaitFor("rows/" + parcel);
  // The welcome mail and the two sent here.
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
  // Claim and change of mail are called directly, with no frame between them, so the answer about
  // the purses finds the parcel in the panel. Through taps the answer could arrive before the
  // parcel was opened.
  game.Get<UIMail>("reading").OnClickClaimMailRewards();
  game.Get<UIMailList>("mailScreen").ShowReadingMail(game.Get<UIMail>(parcel).data);
  game.WaitUntil([&] { return Balance("GOLD") == gold + 12; }, "the purses");
  game.RunFrames(2);
  EXPECT_THAT(game.TextOf("reading/title"), HasSubstr("Broken parcel"));
  // The answer belongs to the purses, so the parcel must still offer its claim. Marking whichever
  // mail is open would hide its reward from the player.
  EXPECT_TRUE(game.IsShown("reading/claim"));
  EXPECT_FALSE(game.Get<UIMail>("reading").data->isClaim);
  EXPECT_EQ(game.Find("reading/rewards").Children().size(), 1U) << "the tomes, though the currencies are unreadable";
  EXPECT_THAT(game.TextOf("reading/content"), HasSubstr("xxxx"));
  EXPECT_GT(game.Get<ScrollView>("reading/text").GetRect().Size().y, 160) << "the long title leaves room for the text";
  game.CheckScreen("mail_odd_parcel");
  LanguageManager::ChangeLanguage("CHS");
  game.CheckScreen("mail_chinese");

  // Leaving and returning shows the list anew, and there the purses must be the mail that counts
  // as claimed.
  game.Tap("mailScreen/back");
  game.Tap("home/mail");
  game.WaitFor("rows/" + purses);
  game.Tap("rows/" + purses);
  game.WaitFor("reading/claimed");
  EXPECT_FALSE(game.IsShown("reading/claim"));
}

TEST_F(Messages, ChatLinesOfBothPlayersShowLiterallyInTimeOrder) {
  robin.EnterChatMessage("Before Wren looked");
  game.Tap("home/chat");
  robin.EnterChatMessage(kMarkup);
  // The two are this line and the one sent before the room was opened, which has to appear as
  // well.
  game.WaitUntil([&] { return game.Get<UIChatManager>("worldChat").AllChats().size() == 2; }, "Robin's line");
  game.RunFrames(2);
  EXPECT_THAT(game.TextsOf("worldChat/lines"), Contains(kMarkup));
  EXPECT_THAT(game.TextsOf("worldChat/lines"), Contains("Robin"));

  // The field takes no more than the service does.
  game.Type("worldChat/message", "Hello, Robin " + std::string(400, 'w'));
  EXPECT_EQ(Utf8::Length(game.Get<UIChatManager>("worldChat").Message()), kMostChatMessageCharacters);
  game.PressKey(KeyCode::Return);
  game.PressKey(KeyCode::Return);
  game.WaitUntil([&] { return game.Get<UIChatManager>("worldChat").AllChats().size() == 3; }, "Wren's own line");
  EXPECT_EQ(game.Get<InputField>("worldChat/message").GetText(), "");
  // Gives a second post time to reach the service before its lines are counted there.
  game.RunSeconds(2);
  EXPECT_EQ(robin.GetChatMessages(0).list.size(), 3U) << "one post for two presses";
  robin.EnterChatMessage(kBroken);
  // A line of exactly the greatest length must be accepted, and the one with broken bytes before
  // it too: three lines so far and these two make five.
  robin.EnterChatMessage(std::string(kMostChatMessageCharacters, 'r'));
  game.WaitUntil([&] { return game.Get<UIChatManager>("worldChat").AllChats().size() == 5; }, "the odd lines");
  // Kept to compare with the room after it has been closed and opened again. The first text is the
  // sender of the oldest line.
  const std::vector<std::string> texts = game.TextsOf("worldChat/lines");
  EXPECT_EQ(texts.front(), "Robin");
  game.RunSeconds(1.5F);
  // Zero is the bottom end of the scroll view.
  EXPECT_EQ(game.Get<ScrollView>("worldChat/lines").VerticalNormalizedPosition(), 0) << "the newest line in sight";
  game.CheckScreen("chat_world");

  // Hidden and shown again, it keeps every line in order.
  game.Tap("chatScreen/back");
  game.Tap("home/chat");
  game.RunSeconds(2);
  EXPECT_EQ(game.TextsOf("worldChat/lines"), texts);
}

TEST_F(Messages, TheChatFieldSendsOnlyWhatShows) {
  game.Tap("home/chat");
  // The Hangul filler, a zero width space and the blank braille pattern: three characters that
  // draw nothing, though the string is not empty.
  game.Type("worldChat/message", "\u3164\u200b\u2800");
  game.PressKey(KeyCode::Return);
  game.RunSeconds(1.5F);
  EXPECT_THAT(robin.GetChatMessages(0).list, testing::IsEmpty()) << "a line of nothing visible";
  // A right-to-left override, a zero width space, a zero width joiner and a left-to-right isolate
  // are mixed in. They are taken out, while the ordinary space between the words stays, so the
  // service receives "Come along!".
  game.Type("worldChat/message", "\u202eCome\u200b al\u200dong\u2066!");
  game.PressKey(KeyCode::Return);
  game.WaitUntil([&] { return game.Get<UIChatManager>("worldChat").AllChats().size() == 1; }, "Wren's line");
  EXPECT_EQ(robin.GetChatMessages(0).list.at(0)->message, "Come along!");
}

TEST_F(Messages, OnePlayersFloodOfHugeLinesIsRefusedAndTheRoomStaysReadable) {
  game.Tap("home/chat");
  const std::string huge(900'000, 'x');
  for (int i = 0; i < 20; ++i) {
    // The refusal comes from the service itself, as Robin posts without going through the game's
    // input field and its limit.
    EXPECT_EQ(robin.EnterChatMessage(huge).error, GameServiceErrorCode::NOT_HAVE_PERMISSION);
  }
  robin.EnterChatMessage("Still readable");
  // A count of exactly one shows that none of the twenty huge lines was stored.
  game.WaitUntil([&] { return game.Get<UIChatManager>("worldChat").AllChats().size() == 1; }, "Robin's short line");
  game.RunSeconds(3);
  EXPECT_THAT(game.TextsOf("worldChat/lines"), Contains("Still readable"));
}

TEST_F(Messages, RoomsWithNothingSaidSayWhoReadsThem) {
  game.Tap("home/chat");
  // The hint is checked after the room has had time for its first answer, so it stands for an
  // empty room and not for one still loading.
  game.RunSeconds(1.5F);
  EXPECT_THAT(game.TextsOf("worldChat/none"), Contains(LanguageManager::GetText("TEXT_CHAT_WORLD_HINT")));
  EXPECT_THAT(game.TextsOf("worldChat/none"), testing::Not(Contains(HasSubstr("online service"))));
  game.CheckScreen("chat_world_empty");
  game.Tap("clanTab");
  game.RunSeconds(1.5F);
  EXPECT_THAT(game.TextsOf("clanChat/none"), Contains(LanguageManager::GetText("TEXT_CHAT_CLAN_HINT")));
  LanguageManager::ChangeLanguage("CHS");
  game.CheckScreen("chat_clan_empty_chinese");
}

TEST_F(Messages, TheClanRoomIsTheClansAloneAndOpensToAPlayerTakenInElsewhere) {
  // Robin's clan takes the player in at the service. The game's own copy of the player does not
  // know it yet, as the next check confirms, so the clan room has to cope with an outdated player.
  const std::string owls = JoinRobinsClan();
  ASSERT_FALSE(Player::CurrentPlayer()->JoinedClan());

  game.Tap("home/chat");
  game.Tap("clanTab");
  robin.EnterClanChatMessage("Owls, gather");
  robin.EnterChatMessage("Hello, world");
  game.WaitUntil([&] { return !game.Get<UIChatManager>("clanChat").AllChats().empty(); }, "the clan's line");
  // By the time the clan's line is shown, the player's copy has caught up without a new login.
  EXPECT_EQ(Player::CurrentPlayer()->clanId, owls);
  game.Type("clanChat/message", "Coming!");
  game.Tap("clanChat/send");
  game.WaitUntil([&] { return game.Get<UIChatManager>("clanChat").AllChats().size() == 2; }, "Wren's clan line");
  EXPECT_THAT(game.TextsOf("clanChat/lines"), Contains("Owls"));
  // The world line was sent right after the clan's, so a mix-up of the two rooms would show here.
  EXPECT_THAT(game.TextsOf("clanChat/lines"), testing::Not(Contains("Hello, world")));
  // Read from the service: two lines in the clan room and one in the world room, so the reply went
  // to the clan alone.
  EXPECT_EQ(robin.GetClanChatMessages(0).list.size(), 2U);
  EXPECT_EQ(robin.GetChatMessages(0).list.size(), 1U);
  LanguageManager::ChangeLanguage("CHS");
  game.CheckScreen("chat_clan_chinese");
}

TEST_F(Messages, AnOutageShowsAnErrorAndPlayGoesOnOnceTheServiceIsBack) {
  // The mail is seen once before the outage, so the empty list below shows that earlier rows are
  // not left standing when the request fails.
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
  // The service must be back before the dialog is closed, since the mail is expected to load from
  // there without another tap.
  service.Start();
  game.Tap("messageDialog/ok");
  game.WaitUntil([&] { return Mails().size() == 1; }, "the mail once the service is back", 30);
  // Opening the mail shows that the rows work again and are not merely drawn.
  game.Tap("rows/" + Mails()[0]);
  game.WaitFor("reading/claim");
}

}  // namespace
}  // namespace vornic
