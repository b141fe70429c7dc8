/*
 * Makes calls on an online client, answers them from a scripted peer and checks what the callbacks
 * and the log receive. Outcomes arrive later than the calls, so tests wait through Outcome or
 * RunUntil before they compare. The first tests cover how JSON becomes records, the next ones
 * failed, late or reordered answers, and the last ones what may be sent or logged.
 */
#include "data/player/player_item.h"
#include "data/player/player_progress.h"
#include "web_fixture.h"

namespace vornic {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// "RATING" still fills rating, the unknown "news" is passed over, a null list reads as empty, and
// null elements are dropped from the other two lists. An item with only an id gets the amount 1.
TEST_F(OnlineClient, AnAnswerIsReadInAnyLetterCaseAndWhatItLacksKeepsItsDefault) {
  std::optional<FinishStageResult> result;
  service.FinishStage("session", {}, 0, 0, [&](const FinishStageResult& answer) { result = answer; });
  Serve(R"({"error":null,"RATING":3,"news":[1],"Player":{"ID":"ann","clanrole":2,"clanId":null},"updateItems":null,
            "createItems":[null,{"id":"sword","randomedAttributes":{"PATK":1.5}}],"deleteItemIds":["a",null]})");
  RunUntil([&] { return result.has_value(); });

  EXPECT_EQ(result->rating, 3);
  EXPECT_EQ(result->player->Id(), "ann");
  EXPECT_EQ(result->player->ClanRole(), 2);
  // An ASSERT, since the next lines read element 0 and must not run on an empty list.
  ASSERT_EQ(result->createItems.size(), 1U);
  EXPECT_EQ(result->createItems[0]->Amount(), 1);
  EXPECT_EQ(result->createItems[0]->RandomedAttributes().pAtk, 1.5F);
  EXPECT_THAT(result->deleteItemIds, ElementsAre("a"));
  EXPECT_THAT(result->updateItems, IsEmpty());
  EXPECT_EQ(result->clearStage, nullptr);
}

TEST_F(OnlineClient, AWrittenRecordReadsBackWithTheFieldsOfItsBases) {
  FinishStageResult sent;
  sent.player = Player::CurrentPlayer();
  sent.rewardItems = {std::make_shared<PlayerItem>()};
  sent.clearStage = std::make_shared<PlayerClearStage>();
  sent.clearStage->SetBestRating(2);
  const std::string json = WriteValue(sent).ToJson();
  // The round trip alone would still pass if writing left these fields out, as both texts would
  // lack them.
  EXPECT_THAT(json, testing::AllOf(HasSubstr(R"("clanRole":0)"), HasSubstr(R"("bestRating":2)"),
                                   HasSubstr(R"("rewardItems":[{)")));

  service.FinishStage("session", {}, 0, 0, [&](const auto& read) { outcomes.push_back(WriteValue(read).ToJson()); });
  Serve(json);
  EXPECT_EQ(Outcome(), json);
}

TEST_F(OnlineClient, AnUnusableAnswerGivesAFreshRecordWithTheUnknownError) {
  // Several bodies put a good "deleteItemIds" ahead of the fault, so a half-filled record would
  // show as a list that is not empty. 2147483648 is one more than a 32-bit int holds, and 256 one
  // more than a byte. Even the error named in the 500 answer is replaced.
  const std::pair<std::string, int> answers[] = {
      {R"({"error":"ERROR_NOT_ENOUGH_ITEMS"})", 500},
      {"<html>Maintenance</html>", 200},
      {"", 200},
      {"null", 200},
      {"[]", 200},
      {R"({"deleteItemIds":["a"],"store":{)", 200},
      {R"({"deleteItemIds":["a"],"createItems":7})", 200},
      {R"({"deleteItemIds":["a"],"player":{"exp":"7"}})", 200},
      {R"({"deleteItemIds":["a"],"player":{"exp":2147483648}})", 200},
      {R"({"deleteItemIds":["a"],"player":{"clanRole":256}})", 200},
      {R"({"deleteItemIds":["a"],"store":{"randomedItems":[{"id":"no such item"}]}})", 200},
      {R"({"deep":)" + std::string(10000, '[') + std::string(10000, ']') + "}", 200},
  };
  service.debug = true;
  for (const auto& [body, status] : answers) {
    // Cut short because the deeply nested body is over 20,000 characters long.
    SCOPED_TRACE(body.substr(0, 80));
    service.GetAsDecodedJSON<PurchaseRandomStoreItemResult>("any", [&](const WebResponse&, const auto& result) {
      EXPECT_THAT(result.deleteItemIds, IsEmpty());
      outcomes.push_back(result.error);
    });
    Serve(body, status);
    EXPECT_EQ(Outcome(), "ERROR_UNKNOW");
  }
}

TEST_F(OnlineClient, ABodyThatBreaksOffIsUnknown) {
  service.GetItemList(onSuccess, onError);
  NextRequest();
  // The header promises 99 bytes and two arrive. Those two are valid JSON, so the failure has to
  // be noticed by length.
  peer.AnswerRaw(0, "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n{}");
  EXPECT_EQ(Outcome(), "ERROR_UNKNOW");
}

TEST_F(OnlineClient, APeerThatNeverAnswersOrRefusesTheConnectionIsANetworkError) {
  WebRequest::defaultTimeoutSeconds = 0.1F;
  service.GetItemList(onSuccess, onError);
  EXPECT_EQ(Outcome(), "ERROR_NETWORK");
  EXPECT_THAT(log, Contains(testing::StartsWith("[GET->Error] items Timeout")));

  peer.StopListening();
  service.ClanExit(onSuccess, onError);
  EXPECT_EQ(Outcome(), "ERROR_NETWORK");
  EXPECT_THAT(log, Contains(testing::StartsWith("[POST->Error] clan-exit ")));
}

TEST_F(OnlineClient, AnswersOutOfOrderReachTheirOwnCallers) {
  for (const std::string store : {"first", "second"}) {
    // Captures the name by value, because the loop variable is gone when the answer comes.
    service.GetRandomStore(store, [this, store](const RandomStoreResult& result) {
      outcomes.push_back(store + " " + std::to_string(result.endsIn));
    });
    NextRequest();
  }
  peer.Answer(1, R"({"endsIn":2})");
  // Waits for the second caller before the first is answered; otherwise the order of the outcomes
  // would not be fixed.
  RunUntil([&] { return outcomes.size() == 1; });
  peer.Answer(0, R"({"endsIn":1})");
  RunUntil([&] { return Web::PendingCount() == 0; });
  EXPECT_THAT(outcomes, ElementsAre("second 2", "first 1"));
}

TEST_F(OnlineClient, NoCallbackComesOnceTheClientIsGone) {
  service.RegisterOrLogin("a", "b", onSuccess, onError);
  service.Destroy();
  Serve("{}");
  RunUntil([&] { return Web::PendingCount() == 0; });
  EXPECT_THAT(outcomes, IsEmpty());
  // The request did go out, so the silence comes from the destroyed client and not from a call
  // that was never made.
  EXPECT_EQ(peer.Requests().size(), 1U);
}

TEST_F(OnlineClient, ATokenWithAControlCharacterNeverReachesAHeader) {
  LogIn("a\r\nHost: elsewhere");
  service.GetItemList(onSuccess, onError);
  // The refusal arrives after the call has returned, with no request pending. In a header, the CR
  // LF would end the line and make the rest a "Host" header.
  EXPECT_THAT(outcomes, IsEmpty());
  EXPECT_EQ(Web::PendingCount(), 0);
  EXPECT_EQ(Outcome(), "ERROR_INVALID_LOGIN_TOKEN");
}

TEST_F(OnlineClient, OnlyFailuresAreLoggedUnlessDebuggingIsOn) {
  const auto linesOf = [&](int status) {
    service.ReadMail("7", onSuccess, onError);
    // Cleared between call and answer, so the returned copy holds just what the answer caused.
    log.clear();
    Serve(R"({"n":1})", status);
    Outcome();
    return log;
  };
  EXPECT_THAT(linesOf(200), IsEmpty());
  service.debug = true;
  EXPECT_THAT(linesOf(500),
              ElementsAre(R"([POST->Error] read-mail HTTP 500 {"n":1})", R"([POST->Result] read-mail {"n":1})"));
}

// Every secret contains the word "secret", so one search covers them all. The bodies vary its
// form: under field names in odd case, in JSON cut off midway, percent-encoded in both letter
// cases, and with an escaped slash.
TEST_F(OnlineClient, NoLogLineHoldsASecret) {
  LogIn("secret/token");
  service.debug = true;
  service.sendLoginTokenViaRequestQuery = true;

  service.Login("ann", "secret word");
  Serve(R"({"player":{"id":"ann","LOGINTOKEN":"secret-new"},"auths":[{"Password":"secret-old","type":"NORMAL"}]})");
  service.Login("ann", "secret word");
  Serve("<p>Cannot parse secret%20word</p>", 500);
  service.GuestLogin("secret-device");
  Serve(R"({"player":{"id":"ann","loginToken":"secret-new","ex)");
  service.GetItemList();
  Serve("<p>No page items?logintoken=secret%2ftoken or secret%2Ftoken</p>", 404);
  service.GetItemList();
  Serve(R"({"hint":"secret\/token is stale"})", 401);
  RunUntil([&] { return Web::PendingCount() == 0; });

  EXPECT_THAT(log, Each(Not(HasSubstr("secret"))));
  // Each also passes on an empty log; these lines prove that logging took place and kept the
  // harmless rest.
  EXPECT_THAT(log, testing::IsSupersetOf({R"([POST->Data] login {"username":"ann"})",
                                          R"([POST->Result] login {"player":{"id":"ann"},"auths":[{"type":"NORMAL"}]})",
                                          "[GET->Error] items HTTP 404 <p>No page items?logintoken= or </p>"}));
}

}  // namespace
}  // namespace vornic
