/*
 * Plays small battles to check who can be targeted, whom an action reaches and in what order its
 * effects follow. A case sets up both teams with Fight, acts by tap, by DoAction or by auto play,
 * lets the battle run on, and then reads hit points, buffs, marks or combat texts. Random picks
 * spare the last candidate while others are left, and several expected results rest on that.
 */
#include "battle/battlefield.h"
#include "battle/game_play_formation.h"
#include "platform/render/camera.h"

namespace vornic {
namespace {

using testing::ElementsAre;
constexpr int kAttack = CharacterEntity::ACTION_ATTACK;

class Actions : public BattleTest {
 protected:
  /// One character for each combatant, team A first.
  template <class Mark>
  std::string Row(Mark mark) const {
    std::string row;
    // The mark becomes one digit, so it has to lie between 0 and 9.
    for (const CharacterEntity* character : Manager().Everyone()) row += static_cast<char>('0' + mark(*character));
    return row;
  }
  std::string Marks() const {
    return Row([](const CharacterEntity& character) { return character.Selectable(); });
  }
  void Tap(const CharacterEntity& character) {
    game.TapAt(Camera::Main()->WorldToScreenPoint(character.GetNode().Position()));
  }
};

TEST_F(Actions, OnlyThoseWhoAreMarkedCanBeTargeted) {
  using enum SkillUsageScope;
  std::vector<Skill> skills;
  for (const auto scope : {Self, Ally, Enemy, All, DeadAlly}) skills.push_back(SkillOf(scope, {}));
  Fight({Swift(1, skills), {}, {}}, {{{}, {}}});
  Hero(2).SetHp(0);
  Foe(1).SetHp(0);

  // The row is three heroes, then two foes, with the third hero and the second foe dead. Ally
  // takes in the caster, and DeadAlly marks the dead hero alone.
  const std::pair<int, std::string> cases[] = {{kAttack, "00010"}, {0, "10000"}, {1, "11000"},
                                               {2, "00010"},       {3, "11010"}, {4, "00100"}};
  for (const auto& [action, marks] : cases) {
    Hero().SetAction(action);
    EXPECT_EQ(Marks(), marks) << action;
    // Selectable ones are passed over before DoAction is reached, since an accepted action would
    // use up the turn.
    for (CharacterEntity* other : Manager().Everyone()) EXPECT_FALSE(!other->Selectable() && Hero().DoAction(other));
  }
}

TEST_F(Actions, ATapStartsTheActionAndASecondDoesNotChangeItsTarget) {
  Fight({{Swift().stats, {}, "slow_melee"}}, {{{}, {}}});
  Hero().SetAction(kAttack);
  // The hero is no valid target for its own attack, so this tap leaves the marks as they are.
  Tap(Hero());
  EXPECT_EQ(Marks(), "011");
  Tap(Foe(1));
  EXPECT_EQ(Marks(), "000");
  Tap(Foe(0));
  game.RunSeconds(1);
  EXPECT_LT(glm::distance(Hero().GetNode().Position(), Foe(1).GetNode().Position()), 1.5F);

  WaitForChoice();
  EXPECT_THAT(FoeHps(), ElementsAre(100, 90));
  EXPECT_EQ(Hero().GetNode().Position(), Hero().Container()->Position());
  EXPECT_GT(Hero().GetNode().Forward().x, 0.99F);
}

TEST_F(Actions, AutoPlayTakesOverAWaitingTurnAndSparesTheLastFoe) {
  Fight({Swift(1)}, {{{}, {}, {}}});
  Hero().SetAction(kAttack);
  Manager().SetIsAutoPlay(true);
  game.RunFrames();
  EXPECT_TRUE(Hero().IsDoingAction());
  EXPECT_EQ(Marks(), "0000");
  EXPECT_FALSE(game.IsShown("actionPanel"));

  // A blow takes 1, so 20 damage means twenty blows, and not one of them has hit the third foe.
  game.WaitUntil([] { return BattleContext::TotalDamage() == 20; }, "twenty blows", 60);
  EXPECT_THAT(FoeHps(), ElementsAre(testing::Lt(100), testing::Lt(100), 100));
}

TEST_F(Actions, AnAttackScopeHitsAsManyAsItNames) {
  using enum AttackScope;
  const std::tuple<AttackScope, int, int> cases[] = {
      // The selected foe is the last of five, whom a pick takes only when nobody else is left.
      {SelectedTarget, 0, 1}, {SelectedAndOneRandomTargets, 1, 1}, {SelectedAndThreeRandomTargets, 3, 1},
      {OneRandomEnemy, 1, 0}, {FourRandomEnemies, 4, 0},           {AllEnemies, 4, 1}};
  for (const auto& [scope, others, selected] : cases) {
    Fight({Swift(1, {SkillOf(SkillUsageScope::Enemy, {}, {AttackOf(scope, "arrow")})})}, {Team(5)});
    Act(0, Foe(4));
    const std::vector<float> hps = FoeHps();
    // 99 means hit exactly once; a foe picked twice would have 98 and be missing from the count.
    EXPECT_EQ(std::count(hps.begin(), hps.end() - 1, 99), others) << static_cast<int>(scope);
    EXPECT_EQ(100 - hps.back(), selected) << static_cast<int>(scope);
    EXPECT_EQ(BattleContext::TotalDamage(), others + selected);
  }
}

TEST_F(Actions, ABuffScopeReachesThoseItNames) {
  using enum BuffScope;
  // Three heroes and three foes. The first hero casts, on the combatant at that place in the row.
  const std::tuple<BuffScope, int, std::string> cases[] = {{Self, 4, "100000"},
                                                           {SelectedTarget, 4, "000010"},
                                                           {SelectedAndOneRandomTargets, 3, "000110"},
                                                           {SelectedAndOneRandomTargets, 2, "101000"},
                                                           {SelectedAndThreeRandomTargets, 1, "111000"},
                                                           {OneRandomAlly, 0, "010000"},
                                                           {FourRandomAllies, 0, "011000"},
                                                           {AllAllies, 0, "111000"},
                                                           {TwoRandomEnemies, 4, "000101"},
                                                           {AllEnemies, 4, "000111"},
                                                           {All, 4, "111111"}};
  // For the random scopes, two candidates remain on a side once the selected one is left out. A
  // pick of two or more takes both, and a pick of one takes the first, as the last is spared.
  for (const auto& [scope, selected, holders] : cases) {
    Fight({Swift(1, {SkillOf(SkillUsageScope::All, {BuffOf(scope, 9)})}), {}, {}}, {Team(3)});
    Act(0, *Manager().Everyone()[selected]);
    EXPECT_EQ(Row([](const CharacterEntity& character) { return character.Buffs().size(); }), holders)
        << static_cast<int>(scope);
  }
}

TEST_F(Actions, ASkillRevivesThenBuffsThenAttacksThenNerfs) {
  auto strength = BuffOf(BuffScope::Self, 1);
  strength.attributes.pAtk = 5;
  auto exposed = BuffOf(BuffScope::AllEnemies, 1, -0.1F);
  exposed.attributes.pDef = -50;
  Skill skill = SkillOf(SkillUsageScope::DeadAlly, {exposed, BuffOf(BuffScope::SelectedTarget, 0, 2), strength},
                        {AttackOf(AttackScope::AllEnemies, "arrow")});
  skill.reviveCharacter = true;
  Fight({Swift(10, {skill}), {}}, {{{}}});
  Hero(1).SetHp(-40);
  Act(0, Hero(1));
  // The heal is 2 times the attack of 10, as strength is listed after it; the blow then deals 10 +
  // 5. The loss of defence has to follow the blow, or it would add to those 15.
  EXPECT_THAT(CombatTexts(), ElementsAre("heal 20", "damage 15", "poison 1"));
  // The revived hero starts from 1, whatever its -40 was, and the heal adds 20.
  EXPECT_EQ(Hero(1).Hp(), 21);
}

TEST_F(Actions, AProvokedFoeAttacksItsProvokerForThatManyTurns) {
  SkillAttack taunt = AttackOf(AttackScope::SelectedTarget);
  taunt.provokingChance = 1;
  taunt.provokingTurns = 2;
  const CalculatedAttributes even{.hp = 100, .pAtk = 10, .spd = 10};
  Fight({{}, {even, {SkillOf(SkillUsageScope::Enemy, {}, {taunt})}}}, {{{even}}});
  Act(0, Foe());
  Act(kAttack, Foe());
  Act(kAttack, Foe());
  WaitForChoice();
  // The foe strikes three times. A free pick would spare the second hero as the last of two, so
  // its 20 lost points come from the two provoked turns.
  EXPECT_THAT(HeroHps(), ElementsAre(90, 80));
}

TEST_F(Actions, TheTurnWaitsForCountersWhichComeOneAfterTheOther) {
  const auto hit = AttackOf(AttackScope::SelectedTarget);
  const Fighter avenger{{.hp = 20, .pAtk = 50, .counterChance = 1, .counterDamageRate = 1}, {}, "slow_melee"};
  Fight({Swift(10, {SkillOf(SkillUsageScope::Enemy, {}, {hit, hit})})}, {{avenger}});
  Hero().DoAction(0, &Foe());
  // A hit costs the avenger 10 of its 20 and earns a counter of 50. By now the first counter has
  // landed and the second is still to come, so the turn is not over.
  game.RunSeconds(3);
  EXPECT_THAT(FoeHps(), ElementsAre(0));
  EXPECT_THAT(HeroHps(), ElementsAre(50));
  EXPECT_TRUE(Hero().IsActiveCharacter());
  EXPECT_TRUE(Hero().IsDoingAction());

  // Both sides fall, and that is a loss.
  game.WaitFor("losePanel");
  // The loss goes unreported while a revival is still possible; with the foe already dead, the
  // revived hero wins.
  EXPECT_THAT(Reports(), ElementsAre());
  Manager().Revive();
  game.WaitFor("winPanel");
}

TEST_F(Actions, WithoutAnySpeedTheWalksTakeNoTime) {
  Fight({Swift(100)}, {{{}}, {{}}});
  // A speed of 0 has to mean instant arrival, as a walk at that speed would never get there. The
  // two waves take in the walk from one to the next.
  Manager().formationMoveSpeed = Manager().doActionMoveSpeed = Manager().actionDoneMoveSpeed = 0;
  Manager().SetIsAutoPlay(true);
  game.WaitFor("winPanel");
}

}  // namespace
}  // namespace vornic
