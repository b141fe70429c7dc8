/*
 * Pins the JSON text that a game database exports, and the extension methods that can alter it on
 * the way out. Most tests change the fixture's database, call ToJson and compare passages of the
 * text, so key order, number forms and even spacing count as part of the format. The later tests
 * call the extension registry directly, with a small chain of linked objects, to fix how results
 * are handed on, which classes a method applies to and what happens when a call fails.
 */
#include "data/boss_stage.h"
#include "data/dev_ext_utils.h"
#include "data/item.h"
#include "data/item_craft_formula.h"
#include "data/stage.h"
#include "platform/content/value.h"
#include "platform/core/object.h"
#include "support/test_database.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Export = DatabaseTest;

// The whole text is compared, so a new, renamed or moved key fails here first. After Setup the two
// currencies and two staminas named by the default ids have records of their own, although nothing
// was added to the database. An unset client version is written as the number 0.
TEST_F(Export, ANewDatabaseWritesItsDefaults) {
  GameDatabase fresh;
  fresh.Setup();
  EXPECT_EQ(fresh.ToJson(),
            R"({"softCurrencyId":"GOLD","hardCurrencyId":"GEM","stageStaminaId":"STAGE_STAMINA",)"
            R"("arenaStaminaId":"ARENA_STAMINA","achievements":{},"itemCrafts":{},"items":{},"clanDonations":{},)"
            R"("currencies":{"GOLD":{"id":"GOLD","startAmount":0},"GEM":{"id":"GEM","startAmount":0}},)"
            R"("staminas":{"STAGE_STAMINA":{"id":"STAGE_STAMINA","maxAmountTable":{"minValue":0,"maxValue":0,)"
            R"("growth":0},"refillPrices":[],"recoverUnit":0,"recoverDuration":0},)"
            R"("ARENA_STAMINA":{"id":"ARENA_STAMINA","maxAmountTable":{"minValue":0,"maxValue":0,"growth":0},)"
            R"("refillPrices":[],"recoverUnit":0,"recoverDuration":0}},"advs":{},"formations":["STAGE_FORMATION_A",)"
            R"("STAGE_FORMATION_B","STAGE_FORMATION_C","ARENA_FORMATION_A","ARENA_FORMATION_B",)"
            R"("ARENA_FORMATION_C"],"stages":{},"raidBossStages":{},"clanBossStages":{},"lootBoxes":{},)"
            R"("randomStores":{},"iapPackages":{},"inGamePackages":{},"playerIcons":{},"playerFrames":{},)"
            R"("playerTitles":{},"clanIcons":{},"clanFrames":{},"clanTitles":{},"dailyRewards":{},)"
            R"("fortuneWheels":{},"hardToSoftCurrencyConversion":0,"startItems":[],"startCharacters":[],)"
            R"("unlockStages":[],"arenaRanks":[],"arenaWinScoreIncrease":0,"arenaLoseScoreDecrease":0,)"
            R"("clientVersion":0,"playerMaxLevel":0,"playerExpTable":{"minValue":0,"maxValue":0,"growth":0},)"
            R"("clanExpTable":{"minValue":0,"maxValue":0,"growth":0},"revivePrice":5,"resetItemLevelAfterEvolve":0,)"
            R"("createClanCurrencyType":0,"createClanCurrencyAmount":0,"clanCheckinRewardClanExp":0,)"
            R"("clanCheckinRewardCurrencies":[],"maxClanDonation":5})");
}

TEST_F(Export, EachKindOfRecordKeepsItsKeysAndForms) {
  const std::string document = database.ToJson();
  // The same 45 top-level keys that a new database writes: content fills the maps and lists but
  // adds no key at this level.
  EXPECT_EQ(Value::ParseJson(document).Members().size(), 45U);
  // Each passage is a fragment cut from the document, so several start or end in the middle of a
  // record. Flags do not share one form: the useFix, hasAvailableDate and unlocked flags are
  // written as 0 or 1, but locked and consecutive as false or true. The space before "items" in
  // the daily reward belongs to the expected text as well.
  const char* const passages[] = {
      R"({"id":"potion","category":"USE","itemTier":{"id":"common","maxLevel":3,"expTable":{"minValue":100,)"
      R"("maxValue":300,"growth":1},"sellPriceTable":{"minValue":10,"maxValue":30,"growth":1},)"
      R"("levelUpPriceTable":{"minValue":5,"maxValue":15,"growth":1},"rewardExpTable":{"minValue":50,)"
      R"("maxValue":150,"growth":1},"evolvePrice":200,"sortWeight":0},"type":"MaterialItem","maxStack":10,)"
      R"("useFixSellPrice":1,"fixSellPrice":7,"useFixRewardExp":1,"fixRewardExp":100})",
      R"("type":"EquipmentItem","maxStack":1,"useFixSellPrice":0,"fixSellPrice":0,"useFixLevelUpPrice":0,)"
      R"("fixLevelUpPrice":0,"useFixRewardExp":0,"fixRewardExp":0,"evolveInfo":{"requiredMaterials":[{"id":"stone",)"
      R"("amount":1}],"evolveItem":"greatsword"},"randomAttributes":{"minType":0,"maxType":0,"minHp":0,"maxHp":0,)",
      R"("maxCounterDamageRate":0,"end":0},"equippablePositions":["RING_LEFT","RING_RIGHT"]})",
      R"({"id":"forge_sword","requirementType":0,"price":50,"resultItem":{"id":"sword","amount":1},)"
      R"("materials":[{"id":"stone","amount":3}]})",
      R"({"id":"meadow","stageType":0,"recommendBattlePoint":0,"requireStamina":2,"requireCustomStamina":"",)"
      R"("randomCustomCurrencies":[],"randomSoftCurrencyMinAmount":30,"randomSoftCurrencyMaxAmount":30,)"
      R"("rewardPlayerExp":40,"rewardClanExp":0,"rewardCharacterExp":60,"availabilities":[],"hasAvailableDate":0,)"
      R"("startYear":1,"startMonth":1,"startDay":1,"durationDays":0,"rewardItems":[{"id":"stone","amount":2,)"
      R"("randomRate":1}],"firstClearRewardCustomCurrencies":[],"firstClearRewardSoftCurrency":100,)"
      R"("firstClearRewardHardCurrency":3,"firstClearRewardPlayerExp":10,"firstClearRewardItems":[{"id":"potion",)"
      R"("amount":1}],"unlocked":0,"unlockStages":["forest"]})",
      R"([{"day":6,"startTimeHour":10,"startTimeMinute":0,"durationHour":2,"durationMinute":0,"level":0}])",
      R"("hasAvailableDate":1,"startYear":2024,"startMonth":3,"startDay":10,"durationDays":5)",
      R"({"id":"raid","recommendBattlePoint":0,"requireStamina":1,"requireCustomStamina":"","availabilities":[],)"
      R"("hasAvailableDate":0,"startYear":1,"startMonth":1,"startDay":1,"durationDays":0,"rewards":[{"rankMin":1,)"
      R"("rankMax":3,"rewardCustomCurrencies":[],"rewardSoftCurrency":0,"rewardHardCurrency":10,)"
      R"("rewardItems":[{"id":"stone","amount":5}]}],"maxHp":800})",
      R"({"damageDealtMin":1,"damageDealtMax":1000,"rewardCustomCurrencies":[{"id":"TOKEN","amount":2}],)",
      R"("duelist":{"type":9,"targetAmount":10,"rewardSoftCurrency":0,"rewardHardCurrency":5,"rewardPlayerExp":0,)"
      R"("rewardItems":[]})",
      R"({"id":"chest","requirementType":0,"startLevel":1,"endLevel":10,"lootboxPacks":[{"openAmount":1,)"
      R"("price":100},{"openAmount":3,"price":250}],"lootboxRewards":[{"id":"stone","amount":2,"randomWeight":5}]})",
      R"({"id":"market","itemsAmount":2,"refreshDuration":3600,"refreshCurrencyId":"GEM","refreshCurrencyAmount":2,)"
      R"("items":[{"id":"potion","amount":2,"requireCurrencyId":"GOLD","requireCurrencyAmount":40,)"
      R"("randomWeight":1}]})",
      R"("gems.small":{"id":"gems.small","rewardSoftCurrency":100,"rewardHardCurrency":60,)"
      R"("rewardItems":[{"id":"ring","amount":1}],"googlePlayId":"gems.small","appleAppstoreId":"gems.small"})",
      R"({"id":"gold_bag","requirementType":1,"price":10,"rewardSoftCurrency":500,"rewardHardCurrency":0,)"
      R"("rewardItems":[]})",
      R"({"id":"wheel","requirementType":0,"price":100,"rewards":[{"rewardSoftCurrency":1000,)"
      R"("rewardHardCurrency":0,"rewardItems":[],"randomWeight":0},)",
      R"({"id":"week","mode":0,"consecutive":false,"rewards":[{"currencies":[{"id":"GOLD","amount":100}],)"
      R"( "items":[]},)",
      R"({"id":"small","requireCurrencyId":"GOLD","requireCurrencyAmount":100,"rewardCurrencies":[{"id":"TOKEN",)"
      R"("amount":2}],"rewardClanExp":20})",
      R"({"id":"silver","scoreToRankUp":50,"rewardSoftCurrency":300,"rewardHardCurrency":5,"rewardItems":[]})",
      R"("playerIcons":{"plain":{"id":"plain","locked":false},"royal":{"id":"royal","locked":true}})",
      R"("refillPrices":[10,20],"recoverUnit":1,"recoverDuration":5})",
  };
  for (const char* passage : passages) EXPECT_THAT(document, HasSubstr(passage));
}

// The same three amounts, one without an item, one of zero and one usable, go into three lists
// with different rules. The start items keep one empty object for the two unusable entries, the
// evolve materials keep one for each, and the craft materials drop both. A formula left with no
// materials at all is written as an empty object under its id.
TEST_F(Export, UnsetEntriesAreLeftOutOrWrittenEmptyAsTheirListSays) {
  const BaseItem* stone = &Asset<BaseItem>("stone");
  const std::vector<ItemAmount> amounts{{nullptr, 1}, {stone, 0}, {stone, 3}};
  database.startItems = amounts;
  database.startCharacters[0] = nullptr;
  database.arenaRanks = {nullptr};
  Asset<CharacterItem>("mage").evolveInfo.requiredMaterials = amounts;
  Asset<ItemCraftFormula>("forge_sword").materials = amounts;
  Asset<ItemCraftFormula>("forge_ring").materials.clear();

  const std::string document = database.ToJson();
  // The null character is dropped from its list instead of leaving an empty object.
  EXPECT_THAT(document, HasSubstr(R"("startItems":[{},{"id":"stone","amount":3}],"startCharacters":["mage"])"));
  EXPECT_THAT(document, HasSubstr(R"("arenaRanks":[])"));
  EXPECT_THAT(document, HasSubstr(R"({"requiredMaterials":[{},{},{"id":"stone","amount":3}],"evolveItem":""})"));
  EXPECT_THAT(document, HasSubstr(R"("materials":[{"id":"stone","amount":3}]},"forge_ring":{})"));
}

TEST_F(Export, AnyIdStaysJsonAndAVersionMustBeANumber) {
  // Covers a quote, a backslash, a line break, a control character and a letter outside ASCII. The
  // slash also ends the hex escape; a digit or a letter from a to f in its place would be read as
  // part of it.
  const std::string id = "a\"b\\c\n\x01/é";
  Asset<BaseItem>("stone").id = id;
  // The item map is looked up by id below, so the changed id has to go through Setup before the
  // export.
  database.Setup();
  EXPECT_EQ(Value::ParseJson(database.ToJson()).Find("items")->Find(id)->Find("id")->AsString(), id);

  // The version is a string that is copied into the JSON without quotes, which is why it keeps its
  // trailing zero and why its form has to be checked first.
  database.clientVersion = "1.50";
  EXPECT_THAT(database.ToJson(), HasSubstr(R"("clientVersion":1.50,)"));
  // None of these is a single JSON number: one has two points, one has leading zeros, one is a
  // valid literal of another type, and the last would smuggle a second member into the object.
  for (const char* version : {"1.2.3", "007", "true", "1,\"x\":2"}) {
    database.clientVersion = version;
    EXPECT_THROW(database.ToJson(), ContentError) << version;
  }
}

// These references are required, so the export throws instead of writing a gap. A null in
// unlockStages fails, whereas a null among the start characters or arena ranks is only left out.
TEST_F(Export, AMissingReferenceFailsIt) {
  Asset<RaidBossStage>("raid").character = nullptr;
  EXPECT_THROW(database.ToJson(), MissingReference);
  EXPECT_THROW(MaterialItem().ToJson(), MissingReference);
  Stage stage;
  stage.unlockStages = {nullptr};
  EXPECT_THROW(stage.ToJson(), MissingReference);
}

// ToJson calls the methods registered under this name, handing them the database and the entries
// it is about to write. The parameter is a plain function pointer, so only lambdas without
// captures can be passed.
void ExtendExport(void (*extension)(const GameDatabase&, ExportMap&)) {
  DevExtUtils::AddInstanceMethod(DevExtMethodsAttribute("AddExportingData"), extension);
}

// Extensions run in the order they were added. What the second one changed before it threw stays
// in the export, the third one is not run, and the caller still gets a document, with the error
// going to the log. Values are raw JSON text, so "null" comes out as null and not as a string.
// Setting an existing key keeps its place at the front, while a new key goes to the end.
TEST_F(Export, ExtensionsChangeItUntilOneFails) {
  ExtendExport([](const GameDatabase&, ExportMap& entries) { entries.Set("season", "3"); });
  ExtendExport([](const GameDatabase&, ExportMap& entries) {
    entries.Set("softCurrencyId", "null");
    throw std::runtime_error("out of ink");
  });
  ExtendExport([](const GameDatabase&, ExportMap& entries) { entries.Set("late", "1"); });

  const std::string document = database.ToJson();
  EXPECT_THAT(document, testing::StartsWith(R"({"softCurrencyId":null,)"));
  EXPECT_THAT(document, testing::EndsWith(R"("maxClanDonation":5,"season":3})"));
  EXPECT_THAT(log, ElementsAre(HasSubstr("out of ink")));
}

TEST_F(Export, AnEmptiedOneIsStillJson) {
  ExtendExport([](const GameDatabase&, ExportMap& entries) { entries.Clear(); });
  EXPECT_EQ(database.ToJson(), "{}");
}

// The link is held as the base type, so a chain call has to cast each result back to the type it
// was started with.
struct Link : Extensible {
  const Extensible* next = nullptr;
};
struct LongLink : Link {};

using Extensions = DatabaseTest;

// Two methods share one name, so a single call takes two steps: the first gets the start and
// returns second, the next gets second and returns third. They are registered for Link but also
// run on the derived LongLink.
TEST_F(Extensions, AChainGoesOnWithEachResultAndStopsWhereItFails) {
  for (int i = 0; i < 2; ++i) {
    DevExtUtils::AddInstanceMethod(
        DevExtMethodsAttribute("Next"), +[](const Link& link, int) { return link.next; });
  }
  LongLink first;
  Link second;
  Link third;
  first.next = &second;
  second.next = &third;
  // Declared as Link so that the call returns a Link. Started from a LongLink pointer, the same
  // chain ends in std::bad_cast, because the links it reaches are not LongLinks.
  const Link* start = &first;

  EXPECT_EQ(DevExtUtils::InvokeInstanceDevExtMethodsLoopItself(start, "Next", 1), &third);
  // Names are matched by case, and a name without methods gives back the start. Neither this, the
  // failed cast nor the null target writes to the log.
  EXPECT_EQ(DevExtUtils::InvokeInstanceDevExtMethodsLoopItself(start, "next", 1), start);
  EXPECT_THROW(DevExtUtils::InvokeInstanceDevExtMethodsLoopItself(&first, "Next", 1), std::bad_cast);
  DevExtUtils::InvokeInstanceDevExtMethods(nullptr, "Next", 1);
  EXPECT_TRUE(log.empty());

  // A double does not match the int parameter, so the chain stops at its start. In the call after
  // it the first step yields null and the second has nothing to run on. Each call logs one line,
  // although two methods are registered, because the first failure ends the chain.
  EXPECT_EQ(DevExtUtils::InvokeInstanceDevExtMethodsLoopItself(start, "Next", 1.0), start);
  EXPECT_EQ(DevExtUtils::InvokeInstanceDevExtMethodsLoopItself(&third, "Next", 1), nullptr);
  EXPECT_EQ(log.size(), 2U);
}

// Unlike an instance method, a static one is not found through a derived class, so only the second
// call counts.
TEST_F(Extensions, AStaticOneBelongsToItsOwnClassAlone) {
  DevExtUtils::AddStaticMethod<Link>(
      DevExtMethodsAttribute("Count"), +[](int& calls) { ++calls; });
  int calls = 0;
  DevExtUtils::InvokeStaticDevExtMethods(typeid(LongLink), "Count", calls);
  DevExtUtils::InvokeStaticDevExtMethods(typeid(Link), "Count", calls);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vornic
