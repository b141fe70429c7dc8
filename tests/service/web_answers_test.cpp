#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/player/clan.h"
#include "data/player/player.h"
#include "data/player/player_currency.h"
#include "data/player/player_item.h"
#include "data/player/player_progress.h"
#include "data/player/player_stamina.h"
#include "data/player/social.h"
#include "service/results.h"
#include "support/mutations.h"
#include "web_fixture.h"

namespace vornic {
namespace {

using Json = nlohmann::ordered_json;

/// A record as the client writes it: every field, with its value.
template <class Record>
Json Written(const Record& record) {
  return Json::parse(WriteValue(record).ToJson());
}

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::ranges::equal(a, b, {}, lower, lower);
}

/// Numbers that are written apart may still be the same float.
bool Same(const Json& expected, const Json& actual) {
  if (expected.is_number() && actual.is_number()) {
    if (expected.is_number_integer() && actual.is_number_integer()) return expected == actual;
    const auto a = expected.get<float>(), b = actual.get<float>();
    return a == b || (std::abs(a) < FLT_MIN && std::abs(b) < FLT_MIN);
  }
  if (expected.type() != actual.type() || expected.size() != actual.size()) return false;
  if (expected.is_object()) {
    return std::ranges::equal(expected.items(), actual.items(), [](const auto& e, const auto& a) {
      return e.key() == a.key() && Same(e.value(), a.value());
    });
  }
  if (expected.is_array()) return std::ranges::equal(expected, actual, Same);
  return expected == actual;
}

/// What the client must make of an answer, worked out from the fields of the records alone: members match fields in
/// any letter case and others are ignored; a text takes a string or null, a list an array or null (null elements are
/// skipped), a nested record an object or null, a number one that fits the field. Anything else refuses the answer.
class Reading {
 public:
  /// The blank record or element that each member holding one starts from.
  explicit Reading(std::map<std::string, Json> blanks) : blanks(std::move(blanks)) {}

  /// Null when the answer must be refused. An answer nested more deeply than the client reads is.
  std::optional<Json> Answer(const Json& blank, const std::string& text) const {
    if (!Json::accept(text)) return std::nullopt;
    try {
      return Record(blank, Value::ParseJson(text));
    } catch (const ContentError&) {
      return std::nullopt;
    }
  }

  /// Null when the answer must be refused.
  std::optional<Json> Record(Json record, const Value& given, bool floats = false) const {
    if (given.GetKind() != Value::Kind::Object) return std::nullopt;
    for (const auto& [name, member] : given.Members()) {
      auto field = std::ranges::find_if(record.items(), [&](const auto& item) { return SameName(item.key(), name); });
      if (field == record.items().end()) continue;
      const std::string key = field.key();
      auto value = Field(key, record[key], member, floats);
      if (!value) return std::nullopt;
      record[key] = std::move(*value);
    }
    return record;
  }

 private:
  std::optional<Json> Field(const std::string& name, const Json& now, const Value& given, bool floats) const {
    const bool null = given.IsNull();
    switch (now.is_null() ? Json::value_t::object : now.type()) {
      case Json::value_t::string:
        if (null) return "";
        if (given.GetKind() != Value::Kind::String) return std::nullopt;
        return given.Text();
      case Json::value_t::boolean:
        if (given.GetKind() != Value::Kind::Bool) return std::nullopt;
        return given.Text() == "true";
      case Json::value_t::array:
        return null ? Json::array() : List(name, given);
      case Json::value_t::object:
        // A shared record starts afresh, or stays unset. One held by value, the item's attributes of floats alone,
        // takes the members given to it again.
        if (blanks.contains(name)) return null ? Json() : Record(blanks.at(name), given);
        return null ? std::nullopt : Record(now, given, name == "randomedAttributes");
      default:
        if (given.GetKind() != Value::Kind::Number) return std::nullopt;
        return floats ? Float(given.Text()) : Whole(name, given.Text());
    }
  }

  std::optional<Json> List(const std::string& name, const Value& given) const {
    if (given.GetKind() != Value::Kind::Array) return std::nullopt;
    Json list = Json::array();
    for (const Value& element : given.AsList()) {
      if (element.IsNull()) continue;
      const Json& blank = blanks.at(name);
      auto value = blank.is_string()
                       ? (element.GetKind() == Value::Kind::String ? std::optional<Json>(element.Text()) : std::nullopt)
                       : Record(blank, element);
      if (!value) return std::nullopt;
      list.push_back(std::move(*value));
    }
    return list;
  }

  /// Whole numbers of 32 bits, but for the times and the clan role.
  static std::optional<Json> Whole(const std::string& name, const std::string& text) {
    int64_t number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end != text.data() + text.size()) {
      const double real = std::strtod(text.c_str(), nullptr);
      if (!std::isfinite(real) || real != std::floor(real) || std::abs(real) > 9e15) return std::nullopt;
      number = static_cast<int64_t>(real);
    }
    const bool time = name == "recoveredTime" || name == "lastRefillTime" || name == "sentTimestamp";
    const int64_t least = time ? INT64_MIN : name == "clanRole" ? 0 : INT32_MIN;
    const int64_t most = time ? INT64_MAX : name == "clanRole" ? 255 : INT32_MAX;
    if (number < least || number > most) return std::nullopt;
    return number;
  }

  /// A number too large for a float refuses the answer; one too small for it reads as 0.
  static std::optional<Json> Float(const std::string& text) {
    const double real = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(static_cast<float>(real))) return std::nullopt;
    return static_cast<float>(real);
  }

  std::map<std::string, Json> blanks;
};

/// An answer of the service, as it comes, and how it is asked for and read back.
struct Answer {
  const char* body;
  /// The record that it must be read into, blank.
  Json blank;
  Reading reading;
  std::function<void(WebServiceClient&, std::vector<std::string>&, Json&)> ask;
};

/// What is nested in the records of these answers, by the member that holds it.
std::map<std::string, Json> NestedBlanks() {
  const Json item = Written(PlayerItem());
  const Json player = Written(std::make_shared<Player>());
  return {{"player", player},
          {"owner", player},
          {"updateCurrencies", Written(PlayerCurrency())},
          {"rewardItems", item},
          {"createItems", item},
          {"updateItems", item},
          {"firstClearRewardItems", item},
          {"clearStage", Written(PlayerClearStage())},
          {"deleteItemIds", Json("")}};
}

template <class Result, class Element = void>
Answer Of(const char* body) {
  auto blanks = NestedBlanks();
  if constexpr (!std::is_void_v<Element>) blanks["list"] = Written(Element());
  return {body, Written(Result()), Reading(std::move(blanks)),
          [](WebServiceClient& service, std::vector<std::string>& outcomes, Json& values) {
            service.GetAsDecodedJSON<Result>("any", [&](const WebResponse&, const Result& result) {
              outcomes.push_back(result.error);
              values = Written(result);
            });
          }};
}

// Each damaged answer must end as the fields of its records say: refused with "ERROR_UNKNOW" and a blank record when
// it is not JSON or not of their shape, else read with exactly its values, its "error" member deciding the outcome. A
// crash, a sanitizer's report or a hang fails too. More cases: set VORNIC_MUTATIONS.
TEST_F(OnlineClient, DamagedAnswersAreReadExactlyOrRefused) {
  const Answer answers[] = {
      Of<FinishStageResult>(
          R"({"error":"","rating":3,"player":{"id":"ann","profileName":"Ann","exp":120,"clanRole":1,"clanId":"c"},
              "rewardItems":[{"id":"i1","dataId":"sword","amount":1,"exp":0,"randomedAttributes":{"pAtk":1.5}},null],
              "createItems":[null,{"id":"i2","playerId":"ann","dataId":"potion","amount":3}],
              "updateItems":[{"id":"i3","dataId":"knight","amount":1,"exp":500,"equipItemId":null,"equipPosition":""}],
              "deleteItemIds":["i4",null],"updateCurrencies":[{"id":"g","dataId":"GOLD","amount":900},null],
              "clearStage":{"id":"s","dataId":"meadow","bestRating":3},"rewardSoftCurrency":50,"rewardPlayerExp":10})"),
      Of<ItemListResult, PlayerItem>(R"({"list":[{"id":"a","dataId":"knight","amount":1,"exp":70},null,
                                     {"id":"b","dataId":"sword","amount":1,"equipItemId":"a","equipPosition":"WEAPON"}]})"),
      Of<CurrencyListResult, PlayerCurrency>(
          R"({"list":[null,{"id":"a","dataId":"GOLD","amount":100},{"id":"b","dataId":"GEM","amount":5}]})"),
      Of<StaminaListResult, PlayerStamina>(
          R"({"list":[{"id":"a","dataId":"STAGE_STAMINA","amount":20,"recoveredTime":1709985600}]})"),
      Of<ClanListResult, Clan>(R"({"list":[{"id":"c","name":"Wrens","description":"","level":2,"exp":40,
                                      "owner":{"id":"bob","profileName":"Bob"}}]})"),
      Of<MailListResult, Mail>(R"({"list":[{"id":"m","title":"Gift","content":"Hi",
                                            "currencies":"[{\"id\":\"GOLD\",\"amount\":5}]",
                                            "items":"[{\"id\":\"sword\",\"amount\":1}]","hasReward":true,
                                            "isRead":false,"sentTimestamp":1709985600}]})"),
      Of<SpinFortuneWheelResult>(R"({"rewardIndex":2,"rewardItems":[null,{"id":"i","dataId":"potion","amount":2}],
                                     "updateCurrencies":[{"id":"g","dataId":"GEM","amount":1}]})"),
  };
  int read = 0, refused = 0;
  for (int seed = -1; seed < MutationCount(30); ++seed) {
    for (const auto& [body, blank, reading, ask] : answers) {
      // Seed -1 leaves the answer whole, which must be read.
      const std::string damaged = seed < 0 ? body : Mutator(seed).Any(body, ".json");
      const CaseDeadline deadline(fmt::format("damaged answer, seed {}: {}", seed, damaged.substr(0, 200)));
      std::optional<Json> expected = reading.Answer(blank, damaged);
      if (seed < 0) {
        ASSERT_TRUE(expected) << damaged;
      }
      if (!expected) {
        expected = blank;
        (*expected)["error"] = GameServiceErrorCode::UNKNOW;
      }

      Json values;
      ask(service, outcomes, values);
      Serve(damaged);
      const std::string error = Outcome();
      (expected->at("error") == GameServiceErrorCode::UNKNOW ? refused : read) += 1;
      EXPECT_EQ(error, expected->at("error").get<std::string>()) << damaged.substr(0, 300);
      EXPECT_TRUE(Same(*expected, values))
          << "seed " << seed << ": " << damaged.substr(0, 300) << "\nexpected " << expected->dump().substr(0, 2000)
          << "\nread " << values.dump().substr(0, 2000);
    }
  }
  EXPECT_GT(read, std::ssize(answers)) << "some damaged answers must still be readable";
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace vornic
