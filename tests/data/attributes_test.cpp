/*
 * Checks the arithmetic of growth curves and stat blocks. A curve turns a level into a value, the
 * level functions sum and walk those values as experience costs, and a set of curves is scaled,
 * extended and evaluated into a block of plain stats. Random bonuses end in the same kind of
 * block.
 */
#include "data/attributes.h"

#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "data/level.h"
#include "data/random_attributes.h"
#include "platform/content/schema.h"
#include "platform/core/random.h"

namespace vornic {
namespace {

// The part above the minimum, (max - min) * ((level - 1) / (maxLevel - 1)) ^ growth, is rounded
// before the minimum is added: 1 to 6 at level 2 of 3 gives 1 + 2.5, hence 1 + 2 = 3, where
// rounding the sum of 3.5 would give 4.
TEST(GrowthCurve, RoundsHalvesToEvenAndRunsOnPastTheTopLevel) {
  const struct {
    Int32Attribute curve;
    int level, maxLevel, value;
  } cases[] = {
      {{10, 100, 1}, -5, 10, 10},
      {{10, 100, 1}, 5, 10, 50},
      {{10, 100, 1}, 10, 10, 100},
      {{10, 100, 1}, 12, 10, 120},
      {{0, 5, 1}, 2, 3, 2},
      {{0, 7, 1}, 2, 3, 4},
      {{1, 6, 1}, 2, 3, 3},
      {{100, 1000, 2}, 5, 10, 278},
      {{10, 100, 0}, 2, 10, 100},
      {{10, 100, 1}, 1, 1, 10},
      {{10, 100, 1}, 2, 1, 100},
      {{10, 100, 1}, 7, 0, 100},
      {{10, INT_MAX, 2}, 90, 3, INT_MAX},
  };
  for (const auto& [curve, level, maxLevel, value] : cases) {
    EXPECT_EQ(curve.Calculate(level, maxLevel), value) << curve.ToJson() << " at " << level << " of " << maxLevel;
  }
  EXPECT_FLOAT_EQ((SingleAttribute{0.1F, 0.5F, 1}.Calculate(3, 5)), 0.3F);
  EXPECT_EQ((Int32Attribute{5, 15, 1.5F} * 0.5F), (Int32Attribute{2, 8, 1.5F}));
}

// A level costs the values of all levels before it: level 3 takes 100 + 111 = 211, so 210 is still
// level 2. At the top level the surplus just piles up.
TEST(Levels, TheWalkSpendsExactlyWhatALevelTakesToReach) {
  const Int32Attribute table{100, 1000, 2};
  for (int level = 2; level <= 10; ++level) {
    const int exp = ExpToReach(level, table, 10);
    EXPECT_THAT(WalkLevels(exp, table, 10), testing::FieldsAre(level, 0, table.Calculate(level, 10)));
    EXPECT_EQ(WalkLevels(exp - 1, table, 10).level, level - 1);
  }
  EXPECT_THAT(WalkLevels(ExpToReach(10, table, 10) + 5000, table, 10), testing::FieldsAre(10, 5000, 1000));
  EXPECT_EQ(ExpToReach(5, {INT_MAX, INT_MAX, 1}, 10), INT_MAX);
}

// Doubling gives 20 to 200, and that line carried on to level 20 reaches 20 + 180 * 19 / 9 = 400.
TEST(Attributes, EveryCurveGivesTheStatOfItsName) {
  for (const auto& field : TypeOf<Attributes>().Fields()) {
    const std::string& name = field.info->name;
    ReadContext context;
    Attributes curves;
    ReadValue(curves, Value::ParseJson("{\"" + name + R"(": {"minValue": 10, "maxValue": 100, "growth": 1}})"),
              context);
    CalculatedAttributes expected;
    ReadValue(expected, Value::ParseJson("{\"" + name + "\": 400}"), context);

    EXPECT_EQ((curves * 2).CreateOverrideMaxLevelAttributes(10, 20).CreateCalculationAttributes(20, 20), expected)
        << name;
  }
}

// Here 20.4 becomes 21, -2.5 becomes -2 and a reduction of 0.1 becomes a full 1.
TEST(Attributes, ScalingRoundsUpFlatValuesAndReductionsButNoRates) {
  const CalculatedAttributes block{.pAtk = 10.2F, .pDef = -1.25F, .allDmgReductionRate = 0.05F, .hpRate = 0.125F};
  const CalculatedAttributes doubled{.pAtk = 21, .pDef = -2, .allDmgReductionRate = 1, .hpRate = 0.25F};
  EXPECT_EQ(block * 2, doubled);
  EXPECT_EQ(doubled + doubled - doubled, doubled);
}

TEST(Attributes, DescriptionHasALineForEachStatThatEitherBlockRaises) {
  EXPECT_EQ(CalculatedAttributes().GetDescription({}), "");
  EXPECT_THAT(CalculatedAttributes{.hp = 1200}.GetDescription({.critChance = 0.1F}),
              testing::MatchesRegex("[^\n%]*1,200\n[^\n]*0%\\+10%\n"));
}

// An upper bound is left out unless it equals the lower one, so the stats draw 0, 1, 2 and 4 and
// each sum tells which were kept. A maxType of 3 keeps two at most, hence no 7, and hp, having
// drawn 0, takes no place.
TEST(RandomAttributes, KeepsARandomFewOfTheStatsThatDrewSomething) {
  const auto draws = [](int minType, int maxType) {
    const RandomAttributes bounds{.minType = minType,
                                  .maxType = maxType,
                                  .maxHp = 1,
                                  .minPAtk = 1,
                                  .maxPAtk = 2,
                                  .minSpd = 2,
                                  .maxSpd = 2,
                                  .minCritChance = 4,
                                  .maxCritChance = 4};
    std::set<float> sums;
    for (int i = 0; i < 200; ++i) {
      const CalculatedAttributes bonus = bounds.GetCalculatedAttributes();
      sums.insert(bonus.hp + bonus.pAtk + bonus.spd + bonus.critChance);
    }
    return sums;
  };
  Random::Seed(1);
  EXPECT_THAT(draws(-1, 0), testing::ElementsAre(0));
  EXPECT_THAT(draws(2, 2), testing::ElementsAre(3, 5, 6));
  EXPECT_THAT(draws(1, 3), testing::ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_THAT(draws(5, 5), testing::ElementsAre(7));
}

}  // namespace
}  // namespace vornic
