/*
 * Checks what the online client puts on the wire: method, address, headers and body of its
 * requests, and how a few special answers end. Tables pair a call with the request it must cause.
 * The call starts the exchange, Serve runs frames until the peer has the request and answers it,
 * and Outcome then waits for the callback. That order matters, because Outcome expects exactly one
 * callback and empties the list for the next row. Operations that do not fit the tables, such as
 * the time poll and the two-step registration, have tests of their own.
 */
#include <set>

#include "data/formation.h"
#include "data/player/player_battle.h"
#include "web_fixture.h"

namespace vornic {
namespace {

using testing::IsEmpty;

// Stands for a request without a login token; Bearer turns it into an empty header value.
constexpr char kNoToken[] = "";
// Names a player with an id, because the login operations refuse an answer without one. The other
// operations in the route table succeed with it as well, so one answer serves all rows.
constexpr char kPlayerAnswer[] = R"({"player":{"id":"ann"}})";
// The keys are out of alphabetical order on purpose of the comparison: the bodies must read
// {"z":2,"y":1}, so a map that sorted its keys on the way would show.
const AmountMap kAmounts = {{"z", 2}, {"y", 1}};

// A service operation with its arguments already bound, leaving the client and the two callbacks
// to be supplied. The name identifies the row in failures and in the list of unsent operations.
struct Call {
  std::string name;
  void (*make)(WebServiceClient&, const OnSuccess<GameServiceResult>&, const OnError&);
};

// Builds a Call from an operation and its arguments, taking the name from the operation itself so
// that the two cannot differ. The lambda must capture nothing, as it becomes a plain function
// pointer; arguments therefore have to be literals, constants or namespace-scope values such as
// kAmounts. __VA_OPT__ adds the comma before succeed only when there are arguments, so
// CALL(GetItemList) expands to client.GetItemList( succeed, fail).
#define CALL(operation, ...)                                                  \
  Call {                                                                      \
    .name = #operation, .make = [](auto& client, auto& succeed, auto& fail) { \
      client.operation(__VA_ARGS__ __VA_OPT__(, ) succeed, fail);             \
    }                                                                         \
  }

/// The method, the path below the service's address and the decoded body.
std::string Summary(const HttpPeer::Request& request) {
  // Drops the 6 characters of "/base/", so "/base/login" becomes "login". A target outside that
  // base is kept whole and so fails the comparison visibly.
  const std::string path = request.target.starts_with("/base/") ? request.target.substr(6) : request.target;
  // A request without a body gives no trailing space: "GET items", but "POST clan-exit {}".
  return request.method + " " + path + (request.body.empty() ? "" : " " + Web::PercentDecode(request.body));
}

// An empty token must give an empty value, not the bare word "Bearer".
std::string Bearer(const std::string& token) { return token.empty() ? "" : "Bearer " + token; }

// Sends the operations of the table one after the other through the same client and compares the
// whole request. An operation added to VORNIC_SERVICE_OPERATIONS without a row here stays in
// unsent and fails the last check.
TEST_F(OnlineClient, EveryOperationTakesItsRoute) {
  struct Row {
    Call call;
    const char* request;
    // The token of the logged-in player is the default; rows name another one where the operation
    // sends none or takes the stored login.
    const char* token = "secret-token";
  };
  // Arguments of the same type differ within a row, as in EquipItem with "a", "b" and "c", so
  // swapped ones show in the body. Enums travel as numbers, Win as 2 and Arena as 1, so
  // renumbering them changes the protocol. A POST without arguments still sends {}.
  const Row rows[] = {
      {CALL(GetAchievementList), "GET achievements"},
      {CALL(GetItemList), "GET items"},
      {CALL(GetCurrencyList), "GET currencies"},
      {CALL(GetStaminaList), "GET staminas"},
      {CALL(GetAdvList), "GET advs"},
      {CALL(GetFormationList), "GET formations"},
      {CALL(GetUnlockItemList), "GET unlock-items"},
      {CALL(GetClearStageList), "GET clear-stages"},
      {CALL(GetServerSetting), "GET server", kNoToken},
      {CALL(Login, "a", "b"), R"(POST login {"username":"a","password":"b"})", kNoToken},
      {CALL(GuestLogin, "a"), R"(POST guest-login {"deviceId":"a"})", kNoToken},
      {CALL(ValidateLoginToken, true), R"(POST validate-login-token {"refreshToken":true})", "kept"},
      {CALL(SetProfileName, "a"), R"(POST set-profile-name {"profileName":"a"})"},
      {CALL(Register, "a", "b"), R"(POST register {"username":"a","password":"b"})", kNoToken},
      {CALL(LevelUpItem, "a", kAmounts), R"(POST levelup-item {"itemId":"a","materials":{"z":2,"y":1}})"},
      {CALL(EvolveItem, "a", kAmounts), R"(POST evolve-item {"itemId":"a","materials":{"z":2,"y":1}})"},
      {CALL(SellItems, kAmounts), R"(POST sell-items {"items":{"z":2,"y":1}})"},
      {CALL(EquipItem, "a", "b", "c"), R"(POST equip-item {"characterId":"a","equipmentId":"b","equipPosition":"c"})"},
      {CALL(UnEquipItem, "a"), R"(POST unequip-item {"equipmentId":"a"})"},
      {CALL(CraftItem, "a", kAmounts), R"(POST craft-item {"itemCraftId":"a","materials":{"z":2,"y":1}})"},
      {CALL(GetAvailableLootBoxList), "GET available-lootboxes"},
      {CALL(GetAvailableIapPackageList), "GET available-iap-packages", kNoToken},
      {CALL(GetAvailableInGamePackageList), "GET available-ingame-packages", kNoToken},
      {CALL(OpenLootBox, "a", 7), R"(POST open-lootbox {"lootBoxDataId":"a","packIndex":7})"},
      {CALL(EarnAchievementReward, "a"), R"(POST earn-achievement-reward {"achievementId":"a"})"},
      {CALL(ConvertHardCurrency, 7), R"(POST convert-hard-currency {"requireHardCurrency":7})"},
      {CALL(PlayGemAdv, 7, 8, "a"), R"(POST play-gem-adv {"type":7,"isClickAd":8,"cpm":"a"})"},
      {CALL(RefillStamina, "a"), R"(POST refill-stamina {"staminaDataId":"a"})"},
      {CALL(GetRefillStaminaInfo, "a"), "GET refill-stamina-info/a"},
      {CALL(GetHelperList), "GET helpers"},
      {CALL(GetFriendList), "GET friends"},
      {CALL(GetFriendRequestList), "GET friend-requests"},
      {CALL(GetPendingRequestList), "GET pending-requests"},
      {CALL(FindUser, "a"), R"(POST find-player {"profileName":"a"})"},
      {CALL(FriendRequest, "a"), R"(POST friend-request {"targetPlayerId":"a"})"},
      {CALL(FriendAccept, "a"), R"(POST friend-accept {"targetPlayerId":"a"})"},
      {CALL(FriendDecline, "a"), R"(POST friend-decline {"targetPlayerId":"a"})"},
      {CALL(FriendDelete, "a"), R"(POST friend-delete {"targetPlayerId":"a"})"},
      {CALL(FriendRequestDelete, "a"), R"(POST friend-request-delete {"targetPlayerId":"a"})"},
      {CALL(StartStage, "a", "b"), R"(POST start-stage {"stageDataId":"a","helperPlayerId":"b"})"},
      {CALL(FinishStage, "a", EBattleResult::Win, 7, 8),
       R"(POST finish-stage {"session":"a","battleResult":2,"totalDamage":7,"deadCharacters":8})"},
      {CALL(ReviveCharacters), "POST revive-characters {}"},
      {CALL(SelectFormation, "a", EFormationType::Arena),
       R"(POST select-formation {"formationName":"a","formationType":1})"},
      {CALL(SetFormation, "a", "b", 7), R"(POST set-formation {"characterId":"a","formationName":"b","position":7})"},
      {CALL(GetAvailableStageList), "GET available-stages"},
      {CALL(GetArenaOpponentList), "GET opponents"},
      {CALL(StartDuel, "a"), R"(POST start-duel {"targetPlayerId":"a"})"},
      {CALL(FinishDuel, "a", EBattleResult::Win, 7, 8),
       R"(POST finish-duel {"session":"a","battleResult":2,"totalDamage":7,"deadCharacters":8})"},
      {CALL(OpenIapPackage_iOS, "a", "b"), R"(POST ios-buy-goods {"iapPackageDataId":"a","receipt":"b"})"},
      {CALL(OpenIapPackage_Android, "a", "b", "c"),
       R"(POST google-play-buy-goods {"iapPackageDataId":"a","data":"b","signature":"c"})"},
      {CALL(OpenInGamePackage, "a"), R"(POST open-ingame-package {"inGamePackageDataId":"a"})"},
      {CALL(CreateClan, "a"), R"(POST create-clan {"clanName":"a"})"},
      {CALL(FindClan, "a"), R"(POST find-clan {"clanName":"a"})"},
      {CALL(ClanJoinRequest, "a"), R"(POST clan-join-request {"clanId":"a"})"},
      {CALL(ClanJoinAccept, "a"), R"(POST clan-join-accept {"targetPlayerId":"a"})"},
      {CALL(ClanJoinDecline, "a"), R"(POST clan-join-decline {"targetPlayerId":"a"})"},
      {CALL(ClanMemberDelete, "a"), R"(POST clan-member-delete {"targetPlayerId":"a"})"},
      {CALL(ClanJoinRequestDelete, "a"), R"(POST clan-join-request-delete {"clanId":"a"})"},
      {CALL(GetClanMemberList), "GET clan-members"},
      {CALL(ClanOwnerTransfer, "a"), R"(POST clan-owner-transfer {"targetPlayerId":"a"})"},
      {CALL(ClanTerminate), "POST clan-terminate {}"},
      {CALL(GetClan), "GET clan"},
      {CALL(GetClanJoinRequestList), "GET clan-join-requests"},
      {CALL(GetClanJoinPendingRequestList), "GET clan-join-pending-requests"},
      {CALL(ClanExit), "POST clan-exit {}"},
      {CALL(ClanSetRole, "a", 7), R"(POST clan-set-role {"targetPlayerId":"a","clanRole":7})"},
      {CALL(ClanCheckin), "POST clan-checkin {}"},
      {CALL(GetClanCheckinStatus), "GET clan-checkin-status"},
      {CALL(ClanDonation, "a"), R"(POST clan-donation {"clanDonationDataId":"a"})"},
      {CALL(GetClanDonationStatus), "GET clan-donation-status"},
      {CALL(GetChatMessages, 7), "GET chat-messages/7"},
      {CALL(GetClanChatMessages, 7), "GET clan-chat-messages/7"},
      {CALL(EnterChatMessage, "a"), R"(POST enter-chat-message {"message":"a"})"},
      {CALL(EnterClanChatMessage, "a"), R"(POST enter-clan-chat-message {"message":"a"})"},
      {CALL(GetRaidEventList), "GET raid-events"},
      {CALL(StartRaidBossBattle, "a"), R"(POST start-raid-boss-battle {"eventId":"a"})"},
      {CALL(FinishRaidBossBattle, "a", EBattleResult::Win, 7, 8),
       R"(POST finish-raid-boss-battle {"session":"a","battleResult":2,"totalDamage":7,"deadCharacters":8})"},
      {CALL(GetMailList), "GET mails"},
      {CALL(ReadMail, "a"), R"(POST read-mail {"id":"a"})"},
      {CALL(ClaimMailRewards, "a"), R"(POST claim-mail-rewards {"id":"a"})"},
      {CALL(DeleteMail, "a"), R"(POST delete-mail {"id":"a"})"},
      {CALL(GetMailsCount), "GET mails-count"},
      {CALL(GetClanEventList), "GET clan-events"},
      {CALL(StartClanBossBattle, "a"), R"(POST start-clan-boss-battle {"eventId":"a"})"},
      {CALL(FinishClanBossBattle, "a", EBattleResult::Win, 7, 8),
       R"(POST finish-clan-boss-battle {"session":"a","battleResult":2,"totalDamage":7,"deadCharacters":8})"},
      {CALL(GetRandomStore, "a"), "GET random-store/a"},
      {CALL(PurchaseRandomStoreItem, "a", 7), R"(POST purchase-random-store-item {"id":"a","index":7})"},
      {CALL(RefreshRandomStore, "a"), R"(POST refresh-random-store {"id":"a"})"},
      {CALL(GetAllDailyRewardList), "GET all-daily-rewarding"},
      {CALL(GetDailyRewardList, "a"), "GET daily-rewarding/a"},
      {CALL(ClaimDailyReward, "a"), R"(POST daily-rewarding-claim {"id":"a"})"},
      {CALL(GetAvailableFortuneWheelList), "GET available-fortune-wheels"},
      {CALL(SpinFortuneWheel, "a"), R"(POST spin-fortune-wheel {"fortuneWheelDataId":"a"})"},
      {CALL(GetUnlockIconList), "GET unlock-icons"},
      {CALL(GetUnlockFrameList), "GET unlock-frames"},
      {CALL(GetUnlockTitleList), "GET unlock-titles"},
      {CALL(GetClanUnlockIconList), "GET clan-unlock-icons"},
      {CALL(GetClanUnlockFrameList), "GET clan-unlock-frames"},
      {CALL(GetClanUnlockTitleList), "GET clan-unlock-titles"},
      {CALL(SetPlayerIcon, "a"), R"(POST set-icon {"iconDataId":"a"})"},
      {CALL(SetPlayerFrame, "a"), R"(POST set-frame {"frameDataId":"a"})"},
      {CALL(SetPlayerTitle, "a"), R"(POST set-title {"titleDataId":"a"})"},
      {CALL(SetClanIcon, "a"), R"(POST set-clan-icon {"iconDataId":"a"})"},
      {CALL(SetClanFrame, "a"), R"(POST set-clan-frame {"frameDataId":"a"})"},
      {CALL(SetClanTitle, "a"), R"(POST set-clan-title {"titleDataId":"a"})"},
      {CALL(GetFormationCharactersAndEquipments, "a", "b"), "GET formation-characters-and-equipments/a/b", kNoToken},
      {CALL(GetArenaFormationCharactersAndEquipments, "a"), "GET arena-formation-characters-and-equipments/a",
       kNoToken},
  };
  // The stored login differs from the current player's token, which tells the two sources apart:
  // ValidateLoginToken must send "kept". The login rows before it get answers without a token, and
  // must leave both tokens as they are for the rows that follow.
  service.SetPrefsLogin("bob", "kept");

  // Starts with the names of all operations in the macro's list; a row that has been sent takes
  // its own name out.
  std::set<std::string> unsent;
// Takes the first item of a list entry as the name and ignores the rest.
#define ADD_NAME(name, ...) unsent.insert(#name);
  VORNIC_SERVICE_OPERATIONS(ADD_NAME)
  for (const auto& [call, expected, token] : rows) {
    SCOPED_TRACE(call.name);
    // Only starts the exchange. The request reaches the peer, and the callback comes, while Serve
    // and Outcome run frames.
    call.make(service, onSuccess, onError);
    const auto request = Serve(kPlayerAnswer);
    EXPECT_EQ(Summary(request), expected);
    EXPECT_EQ(request.Header("Authorization"), Bearer(token));
    EXPECT_EQ(request.Header("Accept"), "application/json");
    // Expected on GET requests too, although they carry no body.
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(Outcome(), "success");
    unsent.erase(call.name);
  }
  // These two have no single route: the first sends nothing and the second sends two requests. A
  // std::set is sorted, so the order here is alphabetical and not that of the list.
  EXPECT_THAT(unsent, testing::ElementsAre("GetAuthList", "RegisterOrLogin"));
}

// The service can be addressed by path or by an action parameter, and the token can travel in a
// header or in the address. The four combinations are tried with all rows.
TEST_F(OnlineClient, ValuesAndTokensAreEscapedInBothFormsOfTheAddress) {
  struct Row {
    Call call;
    // The address below the base when values are path segments.
    std::string path;
    // What follows "?action=" in the other form, where values become named parameters.
    std::string query;
    // False for operations that send no token in either form.
    bool hasToken = true;
  };
  // Letters, digits and -_.~ stay as they are, so ".." passes unchanged, while "/" becomes %2f
  // with lower-case hex digits. Parentheses are escaped here, though not in a request body.
  // 5000000000 does not fit 32 bits and must arrive whole.
  const Row rows[] = {
      {CALL(GetItemList), "items", "items"},
      {CALL(ClanExit), "clan-exit", "clan-exit"},
      {CALL(GetRefillStaminaInfo, "A-z_0.~"), "refill-stamina-info/A-z_0.~",
       "refill-stamina-info&staminaDataId=A-z_0.~"},
      {CALL(GetChatMessages, 0), "chat-messages/0", "chat-messages&lastTime=0"},
      {CALL(GetClanChatMessages, 5000000000), "clan-chat-messages/5000000000",
       "clan-chat-messages&lastTime=5000000000"},
      {CALL(GetRandomStore, "a/b?c#(d)"), "random-store/a%2fb%3fc%23%28d%29", "random-store&id=a%2fb%3fc%23%28d%29"},
      {CALL(GetDailyRewardList, ".."), "daily-rewarding/..", "daily-rewarding&id=.."},
      {CALL(GetFormationCharactersAndEquipments, "b&b", "A"), "formation-characters-and-equipments/b%26b/A",
       "formation-characters-and-equipments&playerId=b%26b&formationDataId=A", false},
      {CALL(GetArenaFormationCharactersAndEquipments, "bob"), "arena-formation-characters-and-equipments/bob",
       "arena-formation-characters-and-equipments&playerId=bob", false},
  };
  // An unescaped & would end the parameter early, so the address must carry t%26k, while the
  // header carries t&k as it is.
  LogIn("t&k");

  for (const bool actionInQuery : {false, true}) {
    for (const bool tokenInQuery : {false, true}) {
      service.sendActionTargetViaRequestQuery = actionInQuery;
      service.sendLoginTokenViaRequestQuery = tokenInQuery;
      for (const auto& [call, path, query, hasToken] : rows) {
        std::string expected = actionInQuery ? "/base/?action=" + query : "/base/" + path;
        // After "?action=items" the token is a further parameter and takes "&"; after the plain
        // path "items" it is the first one and takes "?".
        if (hasToken && tokenInQuery) expected += actionInQuery ? "&logintoken=t%26k" : "?logintoken=t%26k";
        call.make(service, onSuccess, onError);
        const auto request = Serve("{}");
        EXPECT_EQ(request.target, expected);
        // The token goes one way or the other: once it is in the address, the header must be
        // empty.
        EXPECT_EQ(request.Header("Authorization"), Bearer(hasToken && !tokenInQuery ? "t&k" : kNoToken)) << expected;
        EXPECT_EQ(Outcome(), "success");
      }
    }
  }
}

TEST_F(OnlineClient, TheBodyIsPercentEncodedJsonThatLeavesSlashesAndLettersAlone) {
  service.ReadMail("a b/é(+)");
  // Two steps show here. The JSON text keeps "/" and "é" without backslash escapes, and
  // percent-encoding then makes them %2f and %c3%a9. Parentheses stay, a space becomes %20 and "+"
  // becomes %2b, since form decoding would read a bare plus as a space.
  EXPECT_EQ(NextRequest().body, "%7b%22id%22%3a%22a%20b%2f%c3%a9(%2b)%22%7d");
}

TEST_F(OnlineClient, TheAuthListIsEmptyAtOnceWithoutARequest) {
  // No frame runs between the call and the check, so the callback must have come before
  // GetAuthList returned.
  service.GetAuthList([&](const AuthListResult& result) { outcomes.push_back(std::to_string(result.list.size())); });
  EXPECT_THAT(outcomes, testing::ElementsAre("0"));
  EXPECT_EQ(Web::PendingCount(), 0);
}

TEST_F(OnlineClient, RegisterOrLoginLogsInOnlyAfterARegistrationThatSucceeded) {
  service.RegisterOrLogin("a", "b", onSuccess, onError);
  // An empty object is enough for the registration to succeed; the player comes with the login
  // that follows. The caller's callback must run once, after the second answer.
  EXPECT_EQ(Summary(Serve("{}")), R"(POST register {"username":"a","password":"b"})");
  EXPECT_EQ(Summary(Serve(kPlayerAnswer)), R"(POST login {"username":"a","password":"b"})");
  EXPECT_EQ(Outcome(), "success");

  service.RegisterOrLogin("a", "b", onSuccess, onError);
  Serve(R"({"error":"ERROR_EXISTED_USERNAME"})");
  EXPECT_EQ(Outcome(), "ERROR_EXISTED_USERNAME");
  // Two requests from the first round and one from the second. Outcome has waited until nothing
  // was pending, so a login sent after the failed registration would have been counted.
  EXPECT_EQ(peer.Requests().size(), 3U);
}

TEST_F(OnlineClient, TheTimePollAsksWithoutAToken) {
  // Called by hand, because the fixture disables the service and with it the regular poll.
  service.GetServiceTime();
  const auto request = Serve(R"({"serviceTime":9000000000})");
  EXPECT_EQ(Summary(request), "GET service-time");
  EXPECT_EQ(request.Header("Authorization"), "");
  // The poll reports to no callback, so the offset is what shows that the answer was read.
  // 9000000000 lies far ahead of the present time, which makes the offset positive, and it does
  // not fit 32 bits.
  RunUntil([&] { return service.ServiceTimeOffset() > 0; });
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(OnlineClient, AnAnswerThatWouldBecomeTheCurrentPlayerMustNameOne) {
  for (const Call& call :
       {CALL(Login, "a", "b"), CALL(GuestLogin, "a"), CALL(ValidateLoginToken, true), CALL(SetProfileName, "a")}) {
    // The first answer has no player and the second has one without an id. Both are valid JSON
    // without an error, yet they must end in the error callback, so a nameless player cannot
    // become the current one.
    for (const char* answer : {"{}", R"({"player":{"profileName":"Ann"}})"}) {
      call.make(service, onSuccess, onError);
      Serve(answer);
      EXPECT_EQ(Outcome(), "ERROR_UNKNOW") << call.name << answer;
    }
  }
}

}  // namespace
}  // namespace vornic
