/*
 * Fixes the numbers of the battle rules: damage with its reductions and life steal, the seeded
 * chance rolls, the factors for critical, blocked and countered hits, and the battle point. The
 * rule object holds no state of its own in these tests; it gets stats and a seed from the call and
 * the variation from the global database. The last tests cover level increases of skills and the
 * moment at which an attack animation lands its hit.
 */
#include "data/gameplay_rule.h"

#include "data/animation_data.h"
#include "data/elemental.h"
#include "data/item.h"
#include "data/player/player_item.h"
#include "data/random_number_utils.h"
#include "data/skill.h"
#include "platform/animation/animation_clip.h"
#include "platform/core/random.h"
#include "support/test_database.h"

namespace vornic {
namespace {

class GameplayRule : public DatabaseTest {
 protected:
  const BaseGameplayRule rule{};
  // Starts at a value no case expects, so a GetDamage that failed to write it would show.
  float stealHp = -1;
};

// Each attack part is attack * 100 / (100 + defence), so 100 against 100 gives 50. Reduction rates
// are added before they apply: 50 * (1 - 0.2 - 0.1) = 35. Fixed damage joins before the split over
// hits, (50 + 10) / 2 = 30, and a divisor of zero or less counts as 1. In the steal case the
// physical part is 50 * (1 - 1.5) = -25; it adds nothing to the damage of 40 but still enters the
// steal, -25 * 0.5 + 40 * 0.25 = -2.5.
TEST_F(GameplayRule, DamageFollowsDefenceReductionsVariationAndHits) {
  const struct {
    const char* what;
    float damage;
    float steal = 0;
    CalculatedAttributes atk{.pAtk = 100};
    CalculatedAttributes def{.pDef = 100};
    float variation = 0;
    int hitCount = 1;
    int fixDamage = 0;
  } cases[] = {
      {.what = "plain", .damage = 50},
      {.what = "reduced", .damage = 35, .def = {.pDef = 100, .pDmgReductionRate = 0.2F, .allDmgReductionRate = 0.1F}},
      {.what = "two hits share the fixed damage", .damage = 30, .hitCount = 2, .fixDamage = 10},
      {.what = "no hit count", .damage = 50, .hitCount = -3},
      {.what = "never negative", .damage = 0, .fixDamage = -80},
      {.what = "variation rounds up", .damage = 51, .variation = 0.01F},
      {.what = "a part reduced below zero takes from the steal alone",
       .damage = 40,
       .steal = -2.5F,
       .atk = {.pAtk = 100, .mAtk = 40, .bloodStealRateByPAtk = 0.5F, .bloodStealRateByMAtk = 0.25F},
       .def = {.pDef = 100, .pDmgReductionRate = 1.5F}},
      {.what = "defence cancels the divisor", .damage = 10000, .def = {.pDef = -100}},
      {.what = "defence would flip the sign", .damage = 10000, .def = {.pDef = -300}},
  };
  for (const auto& hit : cases) {
    // Equal bounds take the chance out of the variation, so 50 * 1.01 = 50.5 is rounded up to 51
    // whatever the seed.
    database.minAtkVaryRate = database.maxAtkVaryRate = hit.variation;
    const float damage =
        rule.GetDamage(7, nullptr, nullptr, hit.atk, hit.def, stealHp, 1, 1, hit.hitCount, hit.fixDamage);
    EXPECT_FLOAT_EQ(damage, hit.damage) << hit.what;
    EXPECT_FLOAT_EQ(stealHp, hit.steal) << hit.what;
  }
  // Without a database there is no variation to read, and the damage is the plain 10 * 2 + 100 *
  // 3.
  GameGlobals::SetGameDatabase(nullptr);
  EXPECT_EQ(rule.GetDamage(7, nullptr, nullptr, {.pAtk = 10, .mAtk = 100}, {}, stealHp, 2, 3), 320);
}

TEST_F(GameplayRule, OnlyAListedElementChangesTheDamage) {
  Elemental& fire = Asset<Elemental>("fire");
  const Elemental& leaf = Asset<Elemental>("leaf");
  // The entry without an element must not match a defender without one, which would give 90 below.
  fire.elementalEffectivenesses.insert(fire.elementalEffectivenesses.end(), {{nullptr, 9}, {&leaf, 3}});
  const auto against = [&](const Elemental* defender) {
    return rule.GetDamage(0, &fire, defender, {.pAtk = 10}, {}, stealHp);
  };
  EXPECT_EQ(against(&leaf), 30);
  EXPECT_EQ(against(&fire), 10);
  EXPECT_EQ(against(nullptr), 10);
}

TEST_F(GameplayRule, EachRollReadsItsOwnSideAndSucceedsUpToTheChanceItself) {
  // The same seed gives the same number, so a chance equal to this roll is the exact edge between
  // success and failure. Halving the chance and scaling it by 128 are exact in binary floating
  // point and do not move that edge.
  const float roll = RandomNumberUtils::RandomFloat(7, 0, 1);
  for (const float chance : {roll, roll - 0.001F}) {
    const bool succeeds = chance == roll;
    EXPECT_EQ(rule.IsCrit(7, {.critChance = chance}, {}), succeeds);
    EXPECT_EQ(rule.IsBlock(7, {}, {.blockChance = chance}), succeeds);
    EXPECT_EQ(rule.IsCounter(7, {}, {.counterChance = chance}), succeeds);
    EXPECT_EQ(rule.IsHit(7, {.acc = chance * 128}, {.eva = 128}), succeeds);
    SkillBuff buff;
    buff.applyChanceIncreaseEachLevel = chance / 2;
    EXPECT_EQ(buff.RandomToApply(7, 2), succeeds);
  }
  // An acc of zero is not taken as a chance of 0 / 100; the attack hits.
  EXPECT_TRUE(rule.IsHit(7, {}, {.eva = 100}));
}

// A block divides by its rate, 300 / 2 = 150, so a rate of zero or below is ignored.
TEST_F(GameplayRule, FactorsScaleTheDamageAndABlockWithoutARateLeavesIt) {
  EXPECT_EQ(rule.GetCritDamage(0, {.critDamageRate = 1.5F}, {}, 100), 150);
  EXPECT_EQ(rule.GetCounterDamage({.counterDamageRate = 0.5F}, {}, 100), 50);
  EXPECT_EQ(rule.GetBlockDamage({}, {.blockDamageRate = 2}, 300), 150);
  EXPECT_EQ(rule.GetBlockDamage({}, {}, 300), 300);
  EXPECT_EQ(rule.GetBlockDamage({}, {.blockDamageRate = -2}, 300), 300);
}

// The last term is mAtk + mDef + eva + acc = 1 + 2 + 4 + 8, powers of two that would reveal which
// one went missing. The critChance adds nothing.
TEST_F(GameplayRule, BattlePointCountsFlatStatsOnlyAndDropsTheFraction) {
  database.characterBaseAttributes = {.hp = 20, .mAtk = 1, .mDef = 2, .eva = 4, .acc = 8, .critChance = 1};
  EXPECT_EQ(rule.GetBattlePoint(*PlayerItem::CreateActorItemWithLevel(&Asset<CharacterItem>("knight"), 1)),
            4 + 40 + 15);
}

// Independent rolls coincide in 0.3 * 0.3 = 0.09 of the hits, whereas rolls that shared one number
// would do so in 0.3. The seeds are fixed, so the result does not vary between runs.
TEST_F(GameplayRule, TheRollsOfOneHitAreIndependent) {
  constexpr int kHits = 20000;
  for (const int offset : {16, 32, 48, 64}) {
    int both = 0;
    for (int seed = 0; seed < kHits; ++seed) {
      both += rule.IsCrit(seed, {.critChance = 0.3F}, {}) &&
              rule.IsBlock(OffsetSeed(seed, offset), {}, {.blockChance = 0.3F});
    }
    EXPECT_NEAR(static_cast<double>(both) / kHits, 0.09, 0.01) << offset;
  }
}

using Skills = DatabaseTest;

// Level 3 gets three increases and not two, just as the buff in the roll test reaches its full
// chance at level 2 with half of it for each level.
TEST_F(Skills, IncreasesCountTheFirstLevelToo) {
  const BaseSkillBuff& buff = *Asset<Skill>("rally").GetBuffs().at(0);
  EXPECT_FLOAT_EQ(buff.GetApplyChance(3), 0.8F);
  EXPECT_EQ(buff.GetAttributes(3).pAtk, 15);
  EXPECT_FLOAT_EQ(buff.GetAttributes(3).critChance, 0.06F);

  const Skill& cleave = Asset<Skill>("cleave");
  EXPECT_EQ(cleave.GetCoolDownTurns(3), 3);
  EXPECT_EQ(cleave.attacks.at(0).attackDamage.GetPAtkDamageRate(1), 1.25F);
}

TEST_F(Skills, TheHitLandsByTheStatesDurationOrTheClipsLength) {
  using BaseAttackAnimationDataExtension::GetHitDuration;
  AttackAnimationData& slash = Asset<AttackAnimationData>("slash");
  EXPECT_FLOAT_EQ(GetHitDuration(&slash), 0.6F);
  slash.type = AnimationDataType::ChangeAnimationByClip;
  EXPECT_EQ(GetHitDuration(&slash), 0);
  AnimationClip clip;
  clip.length = 3;
  slash.animationClip = &clip;
  // The clip lasts 3, so the hit lands halfway through it; with no clip or no animation data the
  // duration is 0.
  EXPECT_EQ(GetHitDuration(&slash), 1.5F);
  EXPECT_EQ(GetHitDuration(nullptr), 0);
}

}  // namespace
}  // namespace vornic
