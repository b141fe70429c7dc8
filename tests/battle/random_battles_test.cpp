/*
 * Plays random teams against each other on autopilot and checks that each battle ends, is reported
 * once and can be repeated from its seed. TeamMaker draws the teams, and Play runs one battle and
 * returns its course as text. A group plays its battles on one Battlefield, so what a battle
 * leaves behind carries into the next.
 */
#include "battle/battlefield.h"
#include "data/animation_data.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"

namespace vornic {
namespace {

constexpr int kGroups = 12;
constexpr int kBattlesInGroup = 25;

/// Makes teams in which damage outruns healing. Scopes and buff kinds go round, so that a group meets them all.
class TeamMaker {
 public:
  explicit TeamMaker(int seed) : random(seed) {}

  Team MakeTeam() {
    // The upper bound is excluded, so a team has one to five fighters.
    Team team(random.Next(1, 6));
    for (Fighter& fighter : team) {
      // Braces evaluate from left to right, so the draws keep a fixed order and a seed gives the
      // same team again.
      fighter.stats = {.hp = Between(20, 60), .pAtk = Between(20, 50), .spd = Between(0, 12), .eva = Between(8, 13)};
      fighter.stats += {.acc = 10, .critChance = 0.2F, .critDamageRate = 2, .blockChance = 0.2F, .blockDamageRate = 2};
      fighter.stats += {.resistanceChance = 0.2F, .bloodStealRateByPAtk = Between(0, 2) / 10};
      fighter.stats += {.counterChance = Between(0, 2) / 2, .counterDamageRate = 0.5F};
      fighter.attack = AnyAnimation();
      fighter.skills = {MakeSkill(), MakeSkill()};
    }
    return team;
  }

 private:
  float Between(int min, int max) { return static_cast<float>(random.Next(min, max)); }
  bool OneIn(int count) { return random.Next(0, count) == 0; }
  std::string AnyAnimation() { return std::array{"melee", "arrow", "instant"}[random.Next(0, 3)]; }

  Skill MakeSkill() {
    Skill skill = SkillOf(static_cast<SkillUsageScope>(made % 5), {MakeBuff()});
    skill.coolDownTurns = random.Next(2, 4);
    skill.isPassive = OneIn(10);
    skill.reviveCharacter = OneIn(2);
    if (OneIn(3)) skill.castAnimation = &Battlefield::Asset<SkillCastAnimationData>("chant");
    for (int count = random.Next(0, 3); count > 0; --count) {
      SkillAttack& attack = skill.attacks.emplace_back(AttackOf(static_cast<AttackScope>(made % 9), AnyAnimation()));
      attack.attackDamage.hitCount = random.Next(0, 3);
      attack.provokingChance = 0.3F;
      attack.provokingTurns = 2;
    }
    // Counted after the whole skill is done, so its usage, buff and attack scopes come from one
    // number.
    ++made;
    return skill;
  }

  SkillBuff MakeBuff() {
    // Kinds run over 7 and scopes over 16, which share no factor, so 112 skills in a row pair each
    // kind with each scope. A group makes at least 124: 62 teams, with two skills for each
    // fighter. As an example, 9 gives kind 2, a poison of -0.8, with scope 9.
    const int kind = made % 7;
    const float healRate = kind == 0 ? 0.1F : kind <= 2 ? -0.4F * static_cast<float>(kind) : 0;
    SkillBuff buff = BuffOf(static_cast<BuffScope>(made % 16), random.Next(0, 4), healRate);
    buff.applyChance = 0.8F;
    buff.isStun = kind == 3;
    // Their heal rate is 0, which BuffOf takes for a buff.
    if (kind == 3 || kind == 4) buff.type = BuffType::Nerf;
    if (kind == 4) buff.attributes = {.hpRate = -0.6F, .spdRate = -0.5F};
    if (kind == 5) buff.attributes = {.hpRate = 0.2F, .pAtkRate = 0.5F};
    buff.clearBuffs = buff.clearNerfs = kind == 6 ? 2 : 0;
    return buff;
  }

  SeededRandom random;
  int made = 0;
};

/// Plays one automatic battle to its end, giving a lost stage up, and tells each change of hit points with its frame.
std::vector<std::string> Play(Battlefield& field, TeamMaker& maker, bool isDuel) {
  Preferences::SetInt("G_IS_AUTO_PLAY", 1);
  Preferences::SetInt("G_IS_SPEED_MULTIPLY", 1);
  // Reports reads all recorded calls, so the counts below must start from none.
  field.script.calls.clear();
  field.SetHeroes(maker.MakeTeam());
  if (isDuel) {
    field.StartDuel(maker.MakeTeam());
  } else {
    BattleContext::StartStage(&field.SetWaves({maker.MakeTeam(), maker.MakeTeam()}), nullptr);
    field.game.RunFrames();
  }

  std::vector<std::string> story;
  std::pair<std::vector<float>, std::vector<float>> told;
  int frame = 0;
  const auto hasEnded = [&] {
    const std::pair hps(field.HeroHps(), field.FoeHps());
    // The new values are stored at each look, but told just when they differ. The first look
    // differs from the empty start and so records the opening hit points.
    if (std::exchange(told, hps) != hps) story.push_back(testing::PrintToString(std::pair(frame, hps)));
    ++frame;
    return field.Manager().IsEnding();
  };
  field.game.WaitUntil(hasEnded, "the end of the battle", 300);
  field.game.RunSeconds(0.7F);
  EXPECT_EQ(told, std::pair(field.HeroHps(), field.FoeHps())) << "a blow landed after the end";
  // A lost stage waits for the player's choice; a won stage and a duel report by themselves. The
  // give-up below then sends the missing report or, if one is out, just leaves.
  EXPECT_EQ(field.Reports().size(), field.game.IsShown("losePanel") ? 0U : 1U);

  field.Manager().Giveup();
  field.game.RunFrames();
  EXPECT_EQ(field.Reports().size(), 1U);
  return story;
}

class RandomBattles : public testing::TestWithParam<int> {};

TEST_P(RandomBattles, EachEndsAndIsReportedOnce) {
  Battlefield field(GetParam());
  TeamMaker maker(GetParam());
  for (int battle = 0; battle < kBattlesInGroup; ++battle) {
    SCOPED_TRACE(battle);
    Play(field, maker, battle % 2 == 0);
  }
}

INSTANTIATE_TEST_SUITE_P(, RandomBattles, testing::Range(0, kGroups));

TEST(SeededBattles, PlayOutTheSameTwice) {
  const auto storiesOf = [](int seed) {
    Battlefield field(seed);
    // The teams stay the same for both field seeds, so a different story has to come from the
    // battle's own rolls.
    TeamMaker maker(1);
    return std::vector{Play(field, maker, false), Play(field, maker, true)};
  };
  const auto first = storiesOf(7);
  EXPECT_EQ(storiesOf(7), first);
  EXPECT_NE(storiesOf(8), first);
}

}  // namespace
}  // namespace vornic
