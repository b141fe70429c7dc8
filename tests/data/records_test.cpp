/*
 * Checks the authored game data: how content files are read, how the database builds its lookups,
 * and what records such as stages, shops and opponents derive from their fields. Most tests start
 * from the fixture's ready database and change single records in place through Asset. A change to
 * the database's lists shows in its lookups only after another Setup, while a change to a record
 * is seen through the pointers to it.
 */
#include <fmt/core.h>

#include <climits>
#include <map>

#include "data/item.h"
#include "data/item_craft_formula.h"
#include "data/player/player.h"
#include "data/player/player_item.h"
#include "data/shop.h"
#include "data/stage.h"
#include "data/weighted_randomizer.h"
#include "platform/content/schema.h"
#include "platform/core/random.h"
#include "support/temp_folder.h"
#include "support/test_database.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

using Records = DatabaseTest;

std::vector<std::string> Ids(const PlayerItem::List& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item->Id());
  return ids;
}

TEST_F(Records, AnUnknownReferenceIsReportedWithItsFileAndField) {
  const TempFolder content;
  content.Write("data/items.json", R"({"kind": "MaterialItem", "records": {"potion": {"itemTier": "mythic"}}})");
  // The message has to lead an author to the mistake, so it must name the file, the record, the
  // field and the value.
  EXPECT_THAT([&] { Content::Load(content.Path()); },
              testing::ThrowsMessage<ContentError>(testing::AllOf(HasSubstr("data/items.json"), HasSubstr("potion"),
                                                                  HasSubstr("itemTier"), HasSubstr("mythic"))));
}

TEST_F(Records, ALootBoxPurchaseDrawsAtMostAHundredRewards) {
  // Only the upper end is bounded: -5 and 0 load unchanged, 100 is the last amount accepted and
  // 101 the first refused.
  for (const int amount : {-5, 0, 100, 101, INT_MAX}) {
    const TempFolder content;
    // Braces that belong to the JSON are doubled for fmt; the single pair takes the amount.
    content.Write("data/boxes.json", fmt::format(R"({{"kind": "LootBox", "records": {{"chest": {{
                                                   "lootboxPacks": [{{"openAmount": 1}}, {{"openAmount": {}}}]}}}}}})",
                                                 amount));
    if (amount <= LootBoxPack::kMostOpenAmount) {
      Content::Load(content.Path());
      EXPECT_EQ(Content::FindAsset<LootBox>("chest")->lootboxPacks[1].openAmount, amount);
      continue;
    }
    // The message counts entries from one, so "entry 2" is lootboxPacks[1].
    EXPECT_THAT([&] { Content::Load(content.Path()); },
                testing::ThrowsMessage<ContentError>(
                    testing::AllOf(HasSubstr("data/boxes.json"), HasSubstr("chest"), HasSubstr("entry 2: openAmount"),
                                   HasSubstr(fmt::format("at most 100 draws, found {}", amount)))));
  }
}

TEST_F(Records, TheFirstAssetOfAnIdWinsAndStartListsAddTheirOwn) {
  // Gives two assets the id "potion". The one listed first must win, which its name shows below.
  Asset<MaterialItem>("stone").id = "potion";
  Asset<IapPackage>("gem_pouch").productId.clear();
  database.items = {nullptr, &Asset<BaseItem>("ring"), &Asset<BaseItem>("potion"), &Asset<BaseItem>("stone")};
  // A start item without an item, like the null above, must not become an entry.
  database.startItems.emplace_back();
  database.stages = {&Asset<Stage>("festival")};
  database.Setup();

  // The last three are not in `items`; Setup adds them from other lists, after the listed ones.
  EXPECT_THAT(database.Items.Keys(), ElementsAre("ring", "potion", "sword", "knight", "mage"));
  EXPECT_EQ(database.Items.At("potion")->name, "potion");
  EXPECT_THAT(database.Stages.Keys(), ElementsAre("festival", "meadow", "vault"));
  // A package without a product id gets no entry.
  EXPECT_TRUE(database.IapPackages.empty());
}

TEST_F(Records, ACustomCurrencyReplacesTheBuiltInOneInItsPlace) {
  database.customCurrencies.emplace_back().id = "GOLD";
  database.Setup();
  EXPECT_THAT(database.Currencies.Keys(), ElementsAre("GOLD", "GEM", "TOKEN"));
  // The custom currency replaces the built-in one as a whole, so its unset start amount of 0
  // counts.
  EXPECT_EQ(database.Currencies.At("GOLD")->startAmount, 0);
}

TEST_F(Records, AnAmountTakesOnlyKnownItemsOfItsKind) {
  CharacterItemAmount amount;
  amount.SetId("knight");
  // An unknown id throws and leaves the earlier item in place.
  EXPECT_THROW(amount.SetId("dragon"), MissingReference);
  EXPECT_EQ(amount.Id(), "knight");
  // The sword exists but is no character, so this does not throw; it leaves the amount without an
  // item.
  amount.SetId("sword");
  EXPECT_EQ(amount.item, nullptr);
  GameGlobals::SetGameDatabase(nullptr);
  EXPECT_THROW(amount.SetId("knight"), MissingReference);
}

TEST_F(Records, AStoreOfferTravelsByItemId) {
  const Value sent = WriteValue(Asset<RandomStore>("market").RandomItem());
  ReadContext context{.lenient = true};
  RandomStoreItem received;
  ReadValue(received, sent, context);
  // Compares addresses: reading must resolve the id to the database's own item instead of making a
  // new one.
  EXPECT_EQ(received.rewardItem.item, &Asset<BaseItem>("potion"));
  EXPECT_EQ(received.Amount(), 2);
  EXPECT_EQ(received.requireCurrencyAmount, 40);
}

TEST_F(Records, CraftMaterialsAreSummedOnceAndKept) {
  ItemCraftFormula& formula = Asset<ItemCraftFormula>("forge_ring");
  // Stone now occurs with 1 and 4 and sums to 5. The entry without an item is skipped, although it
  // asks for 9.
  formula.materials.insert(formula.materials.end(), {{nullptr, 9}, {&Asset<BaseItem>("stone"), 4}});
  EXPECT_THAT(formula.CacheMaterials().Values(), ElementsAre(5, 2));
  formula.materials.pop_back();
  // The sums are kept after the first call, so removing the 4 shows only once MakeCacheMaterials
  // has run.
  EXPECT_EQ(formula.CacheMaterials().Get("stone"), 5);
  formula.MakeCacheMaterials();
  EXPECT_EQ(formula.CacheMaterials().Get("stone"), 1);
}

TEST_F(Records, AStageShowsEachRewardAndFoeOnce) {
  Stage& forest = Asset<Stage>("forest");
  // The braced list copies the first reward before the insertion can move the vector's elements.
  // The empty entry and the repeated one must not show up below.
  forest.rewardItems.insert(forest.rewardItems.end(), {{}, {&Asset<BaseItem>("stone"), 5, 1}, forest.rewardItems[0]});
  forest.waves[0].foes.push_back({&Asset<CharacterItem>("knight"), 1});
  forest.waves[1].foes.emplace_back();

  EXPECT_THAT(Ids(forest.GetRewardItems()), ElementsAre("sword", "stone"));
  EXPECT_EQ(forest.GetRewardItems()[1]->Amount(), 1);
  EXPECT_THAT(Ids(Asset<Stage>("meadow").GetFirstClearRewardItems()), ElementsAre("potion"));
  // The level is part of the id, so the slime of level 2 and that of level 3 count as two foes,
  // while the foe without a character is left out.
  EXPECT_THAT(Ids(forest.GetCharacters()), ElementsAre("mage_1", "slime_2", "slime_3"));
  EXPECT_EQ(forest.GetCharacters()[2]->Level(), 3);
}

TEST_F(Records, AnOpponentStandsAtItsAuthoredLevels) {
  // A copy, so the edits below leave the database's opponent alone.
  FakePlayer rival = *database.FakePlayers.At("Fake_Rival");
  const auto player = rival.MakePlayer();
  EXPECT_EQ(player->Exp(), 250);
  EXPECT_EQ(player->Level(), 3);
  EXPECT_EQ(player->MainCharacter(), "knight");
  EXPECT_EQ(player->MainCharacterExp(), 100);

  rival.arenaCharacters.push_back({nullptr, 3});
  EXPECT_THAT(Ids(rival.MakeArenaTeam()), ElementsAre("", ""));
  EXPECT_EQ(rival.MakeArenaTeam()[0]->Level(), 2);
  // Without a main character no player can be made, and the call throws instead of returning half
  // of one.
  rival.mainCharacter = nullptr;
  EXPECT_THROW(rival.MakePlayer(), MissingReference);
}

TEST_F(Records, ValidationEndsWindowsAtMidnightAndKeepsTheDateInItsMonth) {
  // The using declaration makes ValidateData public for this test.
  struct EditedStage : Stage {
    using Stage::ValidateData;
  } stage;
  stage.availabilities = {{.startTimeHour = 20, .startTimeMinute = 30, .durationHour = 5}};
  stage.startYear = 2024;
  stage.startMonth = Month::February;
  stage.startDay = 31;
  stage.ValidateData();
  EXPECT_EQ(stage.startDay, 29);
  // From 20:30, five hours would run past midnight. The 3.5 hours that remain are written as 4
  // hours and -30 minutes. February 31 becomes the 29th, since 2024 is a leap year.
  EXPECT_THAT(stage.availabilities[0], testing::FieldsAre(DayOfWeek::Sunday, 20, 30, 4, -30, 0));

  // Starts as true to prove that the call resets it. A window already cut must pass unchanged,
  // negative minutes included.
  bool hasChanges = true;
  EXPECT_EQ(stage.availabilities[0].ValidateSetting(hasChanges).durationMinute, -30);
  EXPECT_FALSE(hasChanges);
  stage.startMonth = Month{13};
  EXPECT_THROW(stage.ValidateData(), std::out_of_range);
}

TEST_F(Records, SpinsFollowTheWeightsAndEqualSectorsStayApart) {
  Random::SetTickSeed(1);
  FortuneWheel wheel;
  wheel.rewards = {{.randomWeight = 2}, {.randomWeight = 0}, {.randomWeight = 1}, {.randomWeight = 1}};
  std::map<int, double> spins;
  // Counts by index, because the last two sectors are equal in everything else. Sector 1 has no
  // weight and must not appear as a key at all.
  for (int i = 0; i < 4000; ++i) ++spins[wheel.RandomReward().rewardIndex];
  // The fixed seed makes the run repeatable. The standard deviation is about 32 spins for the
  // first sector and 27 for the others, so 120 leaves ample room.
  const auto about = [](double count) { return testing::DoubleNear(count, 120); };
  EXPECT_THAT(spins, ElementsAre(Pair(0, about(2000)), Pair(2, about(1000)), Pair(3, about(1000))));
}

TEST_F(Records, OnlyADrawFromNothingGivesTheEmptyValue) {
  EXPECT_TRUE(LootBox().RandomReward().rewardItem.IsEmpty());
  WeightMap<int> weights;
  // The picker is made while the map is empty and must see the entries assigned later, so
  // `weights` has to outlive it.
  const auto picker = WeightedRandomizer::From(weights);
  EXPECT_EQ(picker.TakeOne(), 0);
  weights = {{-100, 0}, {4, 0}};
  // With no weight anywhere one of the entries is still drawn. Neither is 0, so the empty value
  // would be noticed.
  EXPECT_THAT(picker.TakeOne(), testing::AnyOf(-100, 4));
}

}  // namespace
}  // namespace vornic
