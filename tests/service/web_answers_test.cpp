#include "service/results.h"
#include "support/mutations.h"
#include "web_fixture.h"

namespace vornic {
namespace {

/// An answer of the service, as it comes, and the record that it is read into.
struct Answer {
  const char* body;
  std::function<void(WebServiceClient&, std::vector<std::string>&)> ask;
};

template <class Result>
Answer Of(const char* body) {
  return {body, [](WebServiceClient& service, std::vector<std::string>& outcomes) {
            service.GetAsDecodedJSON<Result>(
                "any", [&outcomes](const WebResponse&, const Result& result) { outcomes.push_back(result.error); });
          }};
}

// Each damaged answer is read, or refused with an error; a crash, a sanitizer's report or a hang fails.
// More cases: set VORNIC_MUTATIONS.
TEST_F(OnlineClient, DamagedAnswersAreReadOrRefused) {
  const Answer answers[] = {
      Of<FinishStageResult>(
          R"({"error":"","rating":3,"player":{"id":"ann","profileName":"Ann","exp":120,"clanRole":1,"clanId":"c"},
              "rewardItems":[{"id":"i1","dataId":"sword","amount":1,"exp":0,"randomedAttributes":{"pAtk":1.5}}],
              "createItems":[{"id":"i2","playerId":"ann","dataId":"potion","amount":3}],
              "updateItems":[{"id":"i3","dataId":"knight","amount":1,"exp":500,"equipItemId":"","equipPosition":""}],
              "deleteItemIds":["i4"],"updateCurrencies":[{"id":"g","dataId":"GOLD","amount":900}],
              "clearStage":{"id":"s","dataId":"meadow","bestRating":3},"rewardSoftCurrency":50,"rewardPlayerExp":10})"),
      Of<ItemListResult>(R"({"list":[{"id":"a","dataId":"knight","amount":1,"exp":70},
                                     {"id":"b","dataId":"sword","amount":1,"equipItemId":"a","equipPosition":"WEAPON"}]})"),
      Of<CurrencyListResult>(
          R"({"list":[{"id":"a","dataId":"GOLD","amount":100},{"id":"b","dataId":"GEM","amount":5}]})"),
      Of<StaminaListResult>(R"({"list":[{"id":"a","dataId":"STAGE_STAMINA","amount":20,"recoveredTime":1709985600}]})"),
      Of<ClanListResult>(R"({"list":[{"id":"c","name":"Wrens","description":"","level":2,"exp":40,
                                      "owner":{"id":"bob","profileName":"Bob"}}]})"),
      Of<MailListResult>(R"({"list":[{"id":"m","title":"Gift","content":"Hi","currencies":[{"id":"GOLD","amount":5}],
                                      "items":[{"id":"sword","amount":1}],"isRead":false,"sentTimestamp":1709985600}]})"),
      Of<SpinFortuneWheelResult>(R"({"rewardIndex":2,"rewardItems":[{"id":"i","dataId":"potion","amount":2}],
                                     "updateCurrencies":[{"id":"g","dataId":"GEM","amount":1}]})"),
  };
  for (int seed = 0; seed < MutationCount(30); ++seed) {
    for (const auto& [body, ask] : answers) {
      const std::string damaged = Mutator(seed).Any(body, ".json");
      const CaseDeadline deadline(fmt::format("damaged answer, seed {}: {}", seed, damaged.substr(0, 200)));
      ask(service, outcomes);
      Serve(damaged);
      // One answer, whichever: a damaged "error" member may name any error.
      Outcome();
    }
  }
}

}  // namespace
}  // namespace vornic
