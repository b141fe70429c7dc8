/*
 * Checks a combatant on its own: what a blow takes and shows, which seeds its rolls use, how its
 * totals are put together, how buffs run and how skills cool down. A test sets up a battle, then
 * either calls the entity directly, without regard to turns, or plays whole turns with Act. The
 * expected numbers follow from the 100 hp and 10 pAtk of a plain fighter unless the test sets
 * others.
 */
#include "battle/battlefield.h"
#include "battle/character_buff.h"
#include "battle/character_skill.h"
#include "data/game_database.h"
#include "data/random_number_utils.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class Combatant : public BattleTest {
 protected:
  void Give(int buffIndex, CharacterEntity& receiver, int seed = 0) {
    // The hero is the giver, so heal rates work on its pAtk, and the buff is picked by index from
    // its first skill. A foe can be given a Self buff this way.
    receiver.ApplyBuff(Hero(), 1, Hero().Skills()[0]->Skill(), buffIndex, seed);
  }
  std::vector<int> BuffsOn(const CharacterEntity& holder) const {
    std::vector<int> indexes;
    for (const auto& [id, buff] : holder.Buffs()) indexes.push_back(buff->BuffIndex());
    return indexes;
  }
  size_t CountAuras() {
    game.RunFrames(2);
    return game.FindAll("aura").size();
  }
};

TEST_F(Combatant, EachKindOfBlowTakesAndShowsItsAmount) {
  struct Case {
    CalculatedAttributes attacker;
    CalculatedAttributes defender;
    Strike strike;
    float taken;
    std::vector<std::string> texts;
  };
  // Worked from a pAtk of 10: a rate of 3.79 gives 37.9, cut to 37; a critical of 30 blocked at
  // rate 2 gives 15; a steal of 0.25 gives 2.5, shown as 2. A hit count of 0 still takes the 10
  // but shows no text. A defender with a counter chance of 1 does not answer a blow that is itself
  // a counter.
  const Case cases[] = {
      {{}, {}, {.pAtkRate = 3.79F}, 37, {"damage 37"}},
      {{}, {}, {.fixDamage = 1490}, 1500, {"damage 1,500"}},
      {{}, {}, {.pAtkRate = 3, .hitCount = 3}, 10, {"damage 10", "damage 10", "damage 10"}},
      {{}, {}, {.hitCount = -1}, 10, {"damage 10"}},
      {{}, {}, {.hitCount = 0}, 10, {}},
      {{.critChance = 1, .critDamageRate = 3}, {}, {}, 30, {"critical 30"}},
      {{.critChance = 1, .critDamageRate = 3}, {.blockChance = 1, .blockDamageRate = 2}, {}, 15, {"block 15"}},
      {{.counterDamageRate = 0.5F}, {.counterChance = 1}, {.fromCounter = true}, 5, {"damage 5"}},
      {{.bloodStealRateByPAtk = 0.25F}, {}, {}, 10, {"damage 10", "heal 2"}},
      {{.acc = 1, .bloodStealRateByPAtk = 1}, {.eva = 1e6, .counterChance = 1}, {}, 0, {"miss Miss"}},
  };
  for (const Case& blow : cases) {
    SCOPED_TRACE(testing::PrintToString(blow.texts));
    Fight({{Swift().stats + blow.attacker}}, {{{Fighter().stats + blow.defender}}});
    Hero().Attack(&Foe(), blow.strike);
    game.RunSeconds(1.5F);
    EXPECT_EQ(Foe().Hp(), 100 - blow.taken);
    EXPECT_EQ(BattleContext::TotalDamage(), blow.taken);
    EXPECT_EQ(Hero().Hp(), 100) << "no counter follows, and stolen blood stops at the maximum";
    EXPECT_THAT(CombatTexts(), ElementsAreArray(blow.texts));
  }
}

TEST_F(Combatant, EachRollHasItsOwnSeed) {
  Fight({{{.hp = 100, .pAtk = 10, .spd = 9, .acc = 1, .critChance = 0.5F, .critDamageRate = 3}}},
        {{{{.hp = 100, .spd = 1, .eva = 2, .blockChance = 0.5F, .blockDamageRate = 2}}}});
  const auto comesUp = [](int seed) { return RandomNumberUtils::RandomFloat(seed, 0, 1) <= 0.5F; };
  for (int seed = 0; seed < 40; ++seed) {
    // Back to full hit points, so that the difference below is this blow's alone.
    Foe().Revive();
    Hero().Attack(&Foe(), {.seed = seed});
    // Hit, critical and block each come up half the time: acc 1 against eva 2, and two chances of
    // 0.5. A critical that is blocked takes 30 / 2 = 15. If two rolls shared a seed, they would
    // come up together and some of the seeds would disagree.
    const int expected = comesUp(seed + 64) ? (comesUp(seed + 32) ? 30 : 10) / (comesUp(seed + 48) ? 2 : 1) : 0;
    EXPECT_EQ(100 - Foe().Hp(), expected) << seed;
  }
}

TEST_F(Combatant, TheSlainStrikeBackButStealNoBlood) {
  const Fighter vampire{{.hp = 5, .pAtk = 30, .bloodStealRateByPAtk = 1, .counterChance = 1, .counterDamageRate = 1}};
  // The blow of 10 takes 5 to -5 and the counter of 30 takes the hero to 70; stolen blood would
  // have lifted the -5. The second foe keeps the wave alive.
  Fight({Swift()}, {{vampire, {}}});
  Act(CharacterEntity::ACTION_ATTACK, Foe());
  EXPECT_EQ(Hero().Hp(), 70);
  EXPECT_EQ(Foe().Hp(), -5);
  EXPECT_EQ(BattleContext::TotalDamage(), 10) << "what heroes take does not count";
}

TEST_F(Combatant, TotalsFoldTheRatesOfPassiveSkillsEquipmentAndBuffs) {
  Skill active = SkillOf(SkillUsageScope::Self, {BuffOf(BuffScope::Self, 2)});
  active.buffs[0].attributes.pAtkRate = -0.5F;
  Skill passive = active;
  passive.isPassive = true;
  passive.buffs[0].attributes = {.hp = 0.9F, .pAtkRate = 0.25F};

  EquipmentItem sword;
  sword.extraAttributes.hp = 50;
  sword.skills = {&passive, nullptr};
  sword.equipModelTemplates = {{"hand", Content::FindTemplate("aura")}, {"tail", Content::FindTemplate("aura")}};
  Asset<GameDatabase>("database").Items.Set("sword", &sword);
  SetHeroes({Swift(10, {active})});
  const auto worn = std::make_shared<PlayerItem>();
  worn->SetId("worn");
  worn->SetDataId("sword");
  worn->SetEquipItemId(PlayerFormation::TryGetData("stage", 0)->ItemId());
  PlayerItem::SetData(worn);
  StartDuel({{}});

  EXPECT_EQ(Hero().Hp(), 150);
  // The passive rate makes 10 times 1.25, 12.5, expected as 13. With the active skill's buff the
  // rates add up to -0.25, and 7.5 becomes 8. The rate itself then reads 0, since it is folded
  // into pAtk.
  EXPECT_EQ(Hero().GetTotalAttributes().pAtk, 13);
  EXPECT_EQ(game.FindAll("aura"), std::vector{&game.Find("a0/hand/aura")});
  Give(0, Hero());
  EXPECT_EQ(Hero().GetTotalAttributes().pAtk, 8);
  EXPECT_EQ(Hero().GetTotalAttributes().pAtkRate, 0);
  EXPECT_FALSE(Hero().DoAction(1, &Hero())) << "a passive skill is never ready";

  // The totals are kept between changes; each of these must reach them.
  Hero().Dead();
  EXPECT_EQ(Hero().GetTotalAttributes().pAtk, 13) << "the buff is gone";
  // A clone, so that worn itself still names the hero and can be put on again below.
  const auto takenOff = worn->Clone();
  takenOff->SetEquipItemId("");
  PlayerItem::SetData(takenOff);
  EXPECT_EQ(Hero().MaxHp(), 100) << "the sword came off";
  Hero().Item()->SetDataId(Define({{.hp = 300, .pAtk = 1}})->Id());
  EXPECT_EQ(Hero().MaxHp(), 300) << "the record became another character";
  PlayerItem::SetData(worn);
  EXPECT_EQ(Hero().MaxHp(), 350) << "the sword went on again";

  // Records are shared, and may be changed in place.
  worn->randomedAttributes.hp = 20;
  EXPECT_EQ(Hero().MaxHp(), 370) << "the sword's own roll";
  Hero().Item()->randomedAttributes.hp = 30;
  EXPECT_EQ(Hero().MaxHp(), 400) << "the hero's own roll";
  EquipmentItem heavier = sword;
  // The sword now brings 80 in place of 50, so 400 becomes 430. Once the base is restored and the
  // sword is off, 300 and the hero's own roll of 30 remain.
  heavier.extraAttributes.hp = 80;
  Asset<GameDatabase>("database").Items.Set("sword", &heavier);
  EXPECT_EQ(Hero().MaxHp(), 430) << "the game data's sword";
  auto& base = Asset<GameDatabase>("database").characterBaseAttributes;
  const CalculatedAttributes before = base;
  base.hp += 5;
  EXPECT_EQ(Hero().MaxHp(), 435) << "every character's base";
  base = before;
  worn->equipItemId.clear();
  EXPECT_EQ(Hero().MaxHp(), 330) << "the sword taken off in place";
  Asset<GameDatabase>("database").Items.Set("sword", &sword);
}

TEST_F(Combatant, ABuffOfTwoTurnsHealsThreeTimesAndAgainWhenRenewed) {
  Fight({Swift(42, {SkillOf(SkillUsageScope::Self, {BuffOf(BuffScope::Self, 2, 0.25F)})})}, {{{}}});
  Hero().SetHp(1);
  Give(0, Hero());
  Hero().DecreaseBuffsTurn();
  Give(0, Hero());
  EXPECT_EQ(CountAuras(), 1U);
  Hero().DecreaseBuffsTurn();
  EXPECT_THAT(BuffsOn(Hero()), ElementsAre(0));
  Hero().DecreaseBuffsTurn();
  Hero().DecreaseBuffsTurn();
  // Each heal is 42 times 0.25, 10.5, counted as 11. A buff heals as it is given, so the first
  // give and turn make two heals, the renewal a third, the next turn a fourth, and the last two
  // turns just one more.
  EXPECT_EQ(Hero().Hp(), 1 + 5 * 11);
  EXPECT_THAT(BuffsOn(Hero()), IsEmpty());
  EXPECT_EQ(CountAuras(), 0U);
}

TEST_F(Combatant, APoisonThatKillsLeavesNothingOnTheCorpse) {
  const auto regen = BuffOf(BuffScope::Self, 5, 0.1F);
  Fight({Swift(10, {SkillOf(SkillUsageScope::Enemy, {regen, BuffOf(BuffScope::SelectedTarget, 5, -6)})})}, {{{}, {}}});
  Foe(0).SetHp(50);
  for (const int slot : {0, 1}) {
    Give(0, Foe(slot));
    Give(1, Foe(slot));
  }
  Foe(1).DecreaseBuffsTurn();
  Give(0, Foe(1));

  // Each poisoning takes 10 times 6, 60. Foe 0 is healed from 50 to 51, then falls to -9. Foe 1 is
  // full, so healing adds nothing, and two poisonings make -20; a healing point in between would
  // have made it -19. Three poisonings make the 180 below.
  EXPECT_THAT(FoeHps(), ElementsAre(-9, -20));
  EXPECT_EQ(BattleContext::TotalDamage(), 180);
  EXPECT_THAT(BuffsOn(Foe(0)), IsEmpty());
  EXPECT_THAT(BuffsOn(Foe(1)), IsEmpty());
  EXPECT_EQ(CountAuras(), 0U);
}

TEST_F(Combatant, ClearingTakesTheOldestOfItsKindAndOnlyNerfsAreResisted) {
  const auto buff = BuffOf(BuffScope::Self, 3);
  auto dispel = BuffOf(BuffScope::Self, 0);
  dispel.clearBuffs = 1;
  const auto nerf = BuffOf(BuffScope::Self, 3, -0.1F);
  Fight({Swift(10, {SkillOf(SkillUsageScope::All, {buff, nerf, buff, dispel})})},
        {{{}, {{.hp = 100, .resistanceChance = 1}}}});

  // Index 3 is the dispel: it removes one buff, the 2 given before the 0, passes over the nerf 1,
  // and with 0 turns does not stay itself. Indexes 4 and -1 lie outside the list and do nothing.
  for (const int index : {1, 2, 0, 3, 4, -1}) Give(index, Foe(0));
  EXPECT_THAT(BuffsOn(Foe(0)), ElementsAre(1, 0));
  for (const int index : {0, 1}) Give(index, Foe(1));
  EXPECT_THAT(BuffsOn(Foe(1)), ElementsAre(0));
  EXPECT_THAT(CombatTexts(), ElementsAre("poison 1", "resist "));
  EXPECT_EQ(CountAuras(), 3U);
}

TEST_F(Combatant, ASkillCoolsDownInItsHoldersTurns) {
  Skill skill = SkillOf(SkillUsageScope::Self, {});
  EXPECT_EQ(CharacterSkill(1, skill).GetCoolDownDurationRate(), 1);
  skill.coolDownTurns = 2;
  skill.coolDownIncreaseEachLevel = 1.5F;
  Fight({Swift(1, {skill})}, {{{}}});

  Act(0, Hero());
  for (const int remaining : {2, 1}) {
    // A cooling skill can be selected but not used. It starts at 2 turns, so at level 1 the
    // increase for each level adds nothing, and two attacks make it ready again.
    EXPECT_TRUE(Hero().SetAction(0));
    EXPECT_EQ(Hero().SelectedSkill()->RemainsTurns(), remaining);
    EXPECT_FALSE(Hero().DoAction(&Hero()));
    Act(CharacterEntity::ACTION_ATTACK, Foe());
  }
  EXPECT_FALSE(Hero().SetAction(1));
  EXPECT_FALSE(Hero().DoAction(-1, &Foe()));
  EXPECT_TRUE(Hero().DoAction(0, &Hero()));
}

}  // namespace
}  // namespace vornic
