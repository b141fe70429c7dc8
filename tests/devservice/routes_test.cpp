#include "service/web/routes.h"

#include "data/player/player_item.h"
#include "platform/content/schema.h"
#include "service_test.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;
using testing::HasSubstr;
using testing::Not;

class ServiceRoutes : public ServiceTest {};

/// Any value that makes a well-formed request.
template <class T>
T Sample() {
  if constexpr (std::is_same_v<T, std::string>) return "x";
  return T();
}

TEST_F(ServiceRoutes, EveryRouteAnswersAndEveryRouteWithATokenChecksIt) {
  Found(ann, {&bob});
  RemotePlayer forger = ann;
  const auto check = [&](std::string_view name, std::string_view identity, const auto& call) {
    if (name == "GetAuthList") return;
    for (const std::string& token : {std::string(), ann.id, std::string("' OR ''='")}) {
      forger.loginToken = token;
      EXPECT_EQ(call(forger).error == INVALID_LOGIN_TOKEN, identity != "Nobody") << name << " with " << token;
    }
    EXPECT_THAT(call(ann).error, Not(testing::AnyOf(UNKNOW, INVALID_LOGIN_TOKEN))) << name;
  };
#define VORNIC_SAMPLE(Type, name) Sample<Type>(),
#define VORNIC_CHECK(name, Result, identity, start, ...)                  \
  check(#name, #identity, [](RemotePlayer& player) -> GameServiceResult { \
    return player.name(VORNIC_EACH(VORNIC_SAMPLE, __VA_ARGS__) nullptr);  \
  });
  VORNIC_SERVICE_OPERATIONS(VORNIC_CHECK)
}

TEST_F(ServiceRoutes, BothAddressFormsAndBothTokenFormsGiveTheSameAnswer) {
  ann.GetRandomStore("pedlar");
  const std::string expected = ann.lastAnswer;
  for (const std::string path : {"/random-store/pedlar", "/?action=random-store&id=ped%6car"}) {
    WebRequest inHeader = WebRequest::Get(service.Url() + path);
    inHeader.headers = {{"Authorization", "Bearer " + ann.loginToken}};
    EXPECT_EQ(service.Exchange(inHeader).text, expected) << path;
    const std::string query = (path[1] == '?' ? "&logintoken=" : "?logintoken=") + ann.loginToken;
    EXPECT_EQ(service.Exchange(WebRequest::Get(service.Url() + path + query)).text, expected) << path;
  }
  const std::string url = service.Url() + "/?action=set-profile-name&logintoken=" + ann.loginToken;
  EXPECT_THAT(service.Exchange(WebRequest::Post(url, R"({"profileName":"安 +100%"})")).text, HasSubstr("安 +100%"));
}

TEST_F(ServiceRoutes, MalformedRequestsAndUnknownRoutesAreRejectedAndServingGoesOn) {
  const struct {
    std::string path;
    std::optional<std::string> body;
    int status;
  } cases[] = {
      {"/login", "", 400},
      {"/login", "{\"username\":", 400},
      {"/login", "[]", 400},
      {"/login", R"({"username":"a"})", 400},
      {"/login", R"({"username":"a","password":7})", 400},
      {"/login", std::string(100000, '['), 400},
      {"/enter-chat-message", "{\"message\":\"\xff\"}", 400},
      {"/open-lootbox", R"({"lootBoxDataId":"a","packIndex":4294967296})", 400},
      {"/clan-set-role", R"({"targetPlayerId":"a","clanRole":257})", 400},
      {"/chat-messages/soon", {}, 400},
      {"/chat-messages", {}, 400},
      {"/items/1", {}, 400},
      {"/nothing", {}, 404},
      {"/", {}, 404},
      {"/?action=nothing", {}, 404},
      {"/login", {}, 404},
      {"/items", "{}", 404},
      {"-other/items", {}, 404},
      {"/" + std::string(8000, 'a'), {}, 404},
  };
  for (const auto& [path, body, status] : cases) {
    WebRequest request = body ? WebRequest::Post(service.Url() + path, *body) : WebRequest::Get(service.Url() + path);
    request.headers = {{"Authorization", "Bearer " + ann.loginToken}, {"Content-Type", "application/json"}};
    EXPECT_EQ(service.Exchange(request).status, status) << path.substr(0, 40) << ' ' << body.value_or("").substr(0, 60);
  }
  EXPECT_TRUE(ann.GetItemList().Success());
}

TEST_F(ServiceRoutes, NoAnswerCarriesAnotherPlayersTokenAndTheLogNoSecret) {
  const std::string clanId = Found(ann, {&bob});
  cat.ClanJoinRequest(clanId);
  ann.FriendRequest(bob.id);
  bob.FriendAccept(ann.id);
  ann.FriendRequest(cat.id);
  const auto expectShownWithoutToken = [](const RemotePlayer& viewer, const GameServiceResult&,
                                          const RemotePlayer& shown) {
    EXPECT_THAT(viewer.lastAnswer, testing::AllOf(HasSubstr(shown.id), Not(HasSubstr(shown.loginToken))));
  };
  expectShownWithoutToken(bob, bob.GetFriendList(), ann);
  expectShownWithoutToken(bob, bob.GetHelperList(), ann);
  expectShownWithoutToken(cat, cat.GetFriendRequestList(), ann);
  expectShownWithoutToken(ann, ann.GetPendingRequestList(), cat);
  expectShownWithoutToken(cat, cat.FindUser("Ann"), ann);
  expectShownWithoutToken(cat, cat.FindClan(""), ann);
  expectShownWithoutToken(cat, cat.GetClanJoinPendingRequestList(), ann);
  expectShownWithoutToken(bob, bob.GetClan(), ann);
  expectShownWithoutToken(bob, bob.ClanCheckin(), ann);
  expectShownWithoutToken(bob, bob.ClanDonation("donate_coins"), ann);
  expectShownWithoutToken(bob, bob.GetClanMemberList(), ann);
  expectShownWithoutToken(bob, bob.GetClanJoinRequestList(), cat);

  const auto own = ann.SelectFormation("STAGE_FORMATION_A", EFormationType::Stage).player;
  EXPECT_EQ(own->loginToken, ann.loginToken);
  EXPECT_TRUE(own->IsClanLeader());

  ann.Login("ann", "hunter2");
  service.Exchange(WebRequest::Post(service.Url() + "/login?logintoken=" + ann.loginToken, "{\"password\":\"hunter2"));
  service.Exchange(WebRequest::Get(service.Url() + "/" + ann.loginToken));
  EXPECT_THAT(service.LogText(),
              testing::AllOf(HasSubstr(INVALID_USERNAME_OR_PASSWORD), HasSubstr("400"), HasSubstr("404")));
  EXPECT_THAT(service.LogText(), Not(testing::AnyOf(HasSubstr("hunter2"), HasSubstr(ann.loginToken))));
}

TEST_F(ServiceRoutes, ItemRulesSeeTheAskingPlayersTeam) {
  const std::string fielded = ann.GetFormationList().list.at(0)->itemId;
  bob.GetItemList();
  EXPECT_THAT(ann.SellItems({{fielded, 1}}).deleteItemIds, testing::IsEmpty());
  EXPECT_THAT(bob.SellItems({{fielded, 1}}).deleteItemIds, testing::IsEmpty());
  ann.SetFormation("", "STAGE_FORMATION_A", 0);
  ann.SetFormation("", "ARENA_FORMATION_A", 0);
  EXPECT_THAT(ann.SellItems({{fielded, 1}}).deleteItemIds, testing::ElementsAre(fielded));
}

TEST_F(ServiceRoutes, EverythingOutlivesAKill) {
  Found(ann, {&bob});
  ann.FriendRequest(cat.id);
  cat.FriendAccept(ann.id);
  ann.EnterClanChatMessage("Hello");
  ann.ClanCheckin();
  ann.ClaimDailyReward("weekly_gifts");
  ann.ReadMail(ann.GetMailList().list.at(0)->id);
  ann.PlayGemAdv(0, 0, "");
  const auto session = ann.StartRaidBossBattle(ann.GetRaidEventList().list.at(0)->id).session;
  const auto everything = [&] {
    std::string all;
    const auto add = [&](const auto&... answers) { ((all += WriteValue(answers).ToJson()), ...); };
    add(ann.GetClan(), ann.GetClanMemberList(), ann.GetFriendList(), ann.GetClanChatMessages(0), ann.GetMailList(),
        ann.GetClanCheckinStatus(), ann.GetAllDailyRewardList(), ann.GetAdvList(), ann.GetRandomStore("pedlar"),
        ann.GetRaidEventList(), ann.GetClanEventList(), ann.GetCurrencyList());
    return all;
  };
  const std::string before = everything();
  service.Stop();
  service.Start();
  EXPECT_EQ(everything(), before);
  EXPECT_EQ(ann.FinishRaidBossBattle(session, EBattleResult::Lose, 10, 4).totalDamage, 10);
}

}  // namespace
}  // namespace vornic
