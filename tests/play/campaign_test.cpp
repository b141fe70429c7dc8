/*
 * Plays the campaign from the first stage to the last with automatic battles and checks that it is
 * neither too easy nor too hard, and that healers' duels end. Each fight steps the engine until
 * the battle is ending, tells whether the team survived and adds a line to a shared diary that
 * failed checks print. Between fights, preparation claims rewards, picks a team, feeds it
 * materials and equips it through the game service. The service's callbacks update the player's
 * stores, so each step searches those stores again instead of keeping its own record.
 */
#include <fmt/format.h>

#include <algorithm>

#include "app/game_instance.h"
#include "battle/game_play_manager.h"
#include "data/game_database.h"
#include "data/item.h"
#include "data/player/player_item.h"
#include "data/player/player_progress.h"
#include "data/skill.h"
#include "data/stage.h"
#include "platform/content/content.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/wall_clock.h"
#include "platform/engine.h"
#include "service/base_game_service.h"
#include "support/game/play_test.h"
#include "support/game/player_stores.h"

namespace vornic {
namespace {

constexpr size_t kTeamSize = 5;
constexpr const char* kPositions[] = {"weapon", "armor", "charm"};
/// Long frames, because nobody watches and the blows come out the same.
constexpr float kBattleFrameSeconds = 0.1F;
// Simulated seconds, not real ones: at 0.1 s a frame this allows about 6000 frames.
constexpr float kLongestBattleSeconds = 600;

/// Plays on auto play, and between battles does the obvious with what it has won. It buys nothing.
class Campaign : public PlayTest {
 protected:
  Campaign() {
    // A new fixture is built for each test, so each one starts from the same seeds and does not
    // depend on which tests ran before it.
    Random::Seed(1);
    Random::SetTickSeed(1);
    Preferences::SetInt(BaseGameService::kAutoPlayKey, 1);
  }

  static const GameDatabase& Database() { return *GameInstance::GameDatabase(); }
  static BaseGameService& Service() { return *GameInstance::GameService(); }

  /// The chapters in order, without the stages that have opening times.
  static std::vector<const BaseStage*> Stages() {
    // Starts at the first stage open from the outset and follows only the first stage that each
    // one unlocks. The walk ends at a stage that unlocks nothing, so the data needs at least one
    // opening stage and a chain without a loop.
    std::vector<const BaseStage*> stages{Database().unlockStages.front()};
    while (!stages.back()->unlockStages.empty()) stages.push_back(stages.back()->unlockStages.front());
    return stages;
  }

  /// Whether it was won.
  bool Fight(const BaseStage* stage) {
    // Moves the clock on by the time the stage's stamina takes to recover, so that repeated fights
    // do not run out of it. A cost of 6 at 300 s a point would add 1800 s.
    WallClock::Advance(stage->requireStamina * Database().stageStamina.RecoverSeconds());
    BattleContext::StartStage(stage, nullptr);
    game.WaitForScene("battle");
    const PlayerItem::List team = PlayerItem::FindAll(IsInTeam);
    const Handle<GamePlayManager> battle = GamePlayManager::Current();
    float seconds = 0;
    // The clock and the engine advance by the same step, so timers on either one agree about how
    // long the battle has lasted.
    for (; !battle->IsEnding(); seconds += kBattleFrameSeconds) {
      if (seconds > kLongestBattleSeconds) throw PlayFailure("The battle of " + stage->Id() + " does not end");
      WallClock::Advance(kBattleFrameSeconds);
      Engine::RunFrame(kBattleFrameSeconds);
    }
    const int fallen = battle->CountDeadCharacters();
    // One survivor is enough: with five heroes, four fallen is a win and five a loss. The signed
    // size keeps the comparison with an int free of conversion.
    const bool won = fallen < std::ssize(team);
    // The win has to be reported before the caller goes on, since the next preparation spends what
    // the battle gave. A loss has no such report to wait for.
    if (won) game.WaitUntil([&] { return battle->IsOnHold(); }, "the report of the win");

    secondsFought += seconds;
    int power = 0;
    std::string names;
    for (const auto& hero : team) {
      power += hero->BattlePoint();
      names += fmt::format(" {} {}", hero->DataId(), hero->Level());
    }
    diary += fmt::format("{} {} in {:.0f} s, {} fell; power {} of {}:{}\n", stage->Id(), won ? "won" : "LOST", seconds,
                         fallen, power, stage->recommendBattlePoint, names);
    return won;
  }

  // Writes all the slots, even those past the end of the list, so that a shorter team does not
  // keep heroes from the one before. A single hero still takes five calls.
  static void SetTeam(const PlayerItem::List& heroes) {
    for (size_t slot = 0; slot < kTeamSize; ++slot) {
      Service().SetFormation(slot < heroes.size() ? heroes[slot]->Id() : "", FormationName(), static_cast<int>(slot),
                             GameInstance::OnGameServiceFormationListResult, GameInstance::ReportError);
    }
  }

  // The order matters. Rewards come first so that they can be spent at once; the team is set
  // before the heroes improve, because they are chosen by their place in the formation; gear is
  // put on before it improves, because only worn gear is chosen. Heroes therefore have first call
  // on the gold.
  static void Prepare() {
    ClaimAchievements();
    const PlayerItem::List heroes = BestHeroes();
    SetTeam(heroes);
    Improve(IsInTeam, "hero");
    Equip(heroes);
    Improve([](const PlayerItem& item) { return item.EquippedByItem() != nullptr; }, "gear");
  }

  /// One line a battle, to balance by.
  std::string diary;
  float secondsFought = 0;

 private:
  static std::string FormationName() { return BattleContext::FormationNameFor(EBattleType::Stage); }
  static bool IsInTeam(const PlayerItem& item) { return item.IsInTeamFormation(FormationName()); }

  static void ClaimAchievements() {
    Service().GetAchievementList(GameInstance::OnGameServiceAchievementListResult, GameInstance::ReportError);
    for (const auto& done : PlayerAchievement::FindAll([](const PlayerAchievement& progress) {
           return !progress.Earned() && progress.Progress() >= progress.Achievement()->targetAmount;
         })) {
      Service().EarnAchievementReward(done->DataId(), GameInstance::OnGameServiceEarnAchievementResult,
                                      GameInstance::ReportError);
    }
  }

  /// Those that can go furthest and, among equals, are strongest now; the sturdiest stand in front.
  static PlayerItem::List BestHeroes() {
    auto heroes = PlayerItem::FindAll([](const PlayerItem& item) { return item.CharacterData() != nullptr; });
    // Pairs compare by their first part first, so a hero with power 300 that can still grow comes
    // before a finished one with 900. The stable sort keeps equals in store order.
    std::ranges::stable_sort(heroes, std::greater(), [](const PlayerItem::Ptr& hero) {
      return std::pair(hero->EvolveItem() != nullptr || !hero->IsReachMaxLevel(), hero->BattlePoint());
    });
    // The smaller of the two sizes means that the list is only ever cut; growing it would add null
    // heroes.
    heroes.resize(std::min(heroes.size(), kTeamSize));
    // The position in this list becomes the formation slot in SetTeam, so this second sort decides
    // who stands where.
    std::ranges::stable_sort(heroes, std::greater(), [](const PlayerItem::Ptr& hero) { return hero->Attributes().hp; });
    return heroes;
  }

  /// Feeds the category's materials, one by one, to whichever of the chosen items is furthest behind.
  template <class Test>
  static void Improve(Test isChosen, const std::string& category) {
    // Each round spends one material and then looks everything up again, since a level or an
    // evolution changes who is behind and what is left. It ends when nobody can level, no material
    // remains or the gold falls short.
    while (true) {
      // Evolving comes before the maximum level is checked, so that an item is judged by the state
      // it has after evolving.
      for (const auto& item : PlayerItem::FindAll(isChosen)) TryEvolve(*item);
      auto pupils = PlayerItem::FindAll(isChosen);
      std::erase_if(pupils, [](const PlayerItem::Ptr& item) { return item->IsReachMaxLevel(); });
      const auto materials = PlayerItem::FindAll(
          [&](const PlayerItem& item) { return !item.ActorItemData() && item.ItemData()->category == category; });
      // Also guards the search for the minimum below, which must not be given an empty range.
      if (pupils.empty() || materials.empty()) return;
      const auto pupil = std::ranges::min(pupils, {}, &PlayerItem::Exp);
      // Only the price of the item furthest behind counts; a cheaper one further ahead is not
      // tried instead.
      if (Gold() < pupil->LevelUpPrice()) return;
      // An error has to throw here. If it were only reported, the same material and item would be
      // chosen again and the loop might never end.
      Service().LevelUpItem(pupil->Id(), {{materials.front()->Id(), 1}}, GameInstance::OnGameServiceItemResult,
                            [](const std::string& error) { throw PlayFailure(error); });
    }
  }

  // Evolves the item if it can and both gold and materials suffice. All the needs are checked
  // before the service is called, so an early return spends nothing.
  static void TryEvolve(const PlayerItem& item) {
    if (!item.CanEvolve() || Gold() < item.EvolvePrice()) return;
    AmountMap materials;
    for (const auto& [dataId, amount] : item.EvolveMaterials()) {
      const auto stacks =
          PlayerItem::FindAll([&dataId = dataId](const PlayerItem& stack) { return stack.DataId() == dataId; });
      // Only the first stack of a kind is considered: two stacks of 3 do not meet a need for 5.
      if (stacks.empty() || stacks.front()->Amount() < amount) return;
      materials.Set(stacks.front()->Id(), amount);
    }
    Service().EvolveItem(item.Id(), materials, GameInstance::OnGameServiceItemResult, GameInstance::ReportError);
  }

  /// Each hero in turn takes the best that is left and suits its kind of attack.
  static void Equip(const PlayerItem::List& heroes) {
    auto left = PlayerItem::FindAll([](const PlayerItem& item) { return item.CanBeEquipped(); });
    // Strongest first, so the first match found for a position is also the best one.
    std::ranges::stable_sort(left, std::greater(), &PlayerItem::BattlePoint);
    for (const auto& hero : heroes) {
      const bool isCaster = hero->Attributes().mAtk > 0;
      for (const char* position : kPositions) {
        const auto best = std::ranges::find_if(left, [&](const PlayerItem::Ptr& gear) {
          return std::ranges::count(gear->EquipmentData()->equippablePositions, position) > 0 &&
                 (isCaster ? gear->Attributes().pAtk : gear->Attributes().mAtk) == 0;
        });
        if (best == left.end()) continue;
        const auto worn = hero->EquippedItems().Get(position);
        if (!worn || worn->Id() != (*best)->Id()) {
          Service().EquipItem(hero->Id(), (*best)->Id(), position, GameInstance::OnGameServiceItemResult,
                              GameInstance::ReportError);
        }
        // Removed even when it was already worn, so that no later hero can take the same piece.
        left.erase(best);
      }
    }
  }
};

TEST_F(Campaign, TheStartingTeamWinsTheFirstStagesButNotTheLast) {
  const auto stages = Stages();
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Fight(stages[i])) << diary;
  // Marks the last stage but one as cleared, so the final stage can be tried with the starting
  // team, unprepared.
  game.ClearStage(stages[stages.size() - 2]->Id());
  EXPECT_FALSE(Fight(stages.back())) << diary;
}

TEST_F(Campaign, IsWonWithWhatItGivesAndLittleRepetition) {
  const auto stages = Stages();
  int repeatsLeft = 8;
  for (size_t i = 0; i < stages.size(); ++i) {
    Prepare();
    while (!Fight(stages[i])) {
      // The eight repeats are shared by the whole campaign: the ninth loss fails the test, and so
      // does any loss on the first stage, which has no earlier one to repeat.
      ASSERT_TRUE(i > 0 && repeatsLeft-- > 0) << diary;
      Fight(stages[i - 1]);
      Prepare();
    }
  }
  EXPECT_GT(PlayerClearStage::GetBestRating(stages.back()), 0);
  // It got there by growing the team with what it won, not by the levels alone.
  const auto evolved = PlayerItem::FindAll([](const PlayerItem& item) {
    return std::ranges::any_of(Content::AllAssets<CharacterItem>(), [&](const CharacterItem* earlier) {
      // An item counts as evolved if some character evolves into it. The check for character data
      // comes first so that a null on both sides cannot pass as a match.
      return item.CharacterData() && earlier->evolveInfo.GetEvolveItem() == item.CharacterData();
    });
  });
  EXPECT_FALSE(evolved.empty()) << diary;
  EXPECT_FALSE(PlayerItem::FindAll([](const PlayerItem& item) { return item.EquippedByItem() != nullptr; }).empty());
  fmt::print("{}{:.0f} minutes of battle, {} gold left\n", diary, secondsFought / 60, Gold());
}

/// Those with a skill that heals or raises the fallen.
std::vector<const CharacterItem*> Healers() {
  std::vector<const CharacterItem*> healers;
  for (const CharacterItem* character : Content::AllAssets<CharacterItem>()) {
    const bool heals = std::ranges::any_of(character->skills, [](const BaseSkill* skill) {
      // Reviving is known only to Skill, so other kinds of skill give null here and are judged by
      // their buffs alone.
      const auto* own = dynamic_cast<const Skill*>(skill);
      return (own && own->reviveCharacter) || std::ranges::any_of(skill->GetBuffs(), [](const BaseSkillBuff* buff) {
               return buff->pAtkHealRate > 0 || buff->mAtkHealRate > 0;
             });
    });
    if (heals) healers.push_back(character);
  }
  return healers;
}

// A hero that heals faster than it hurts would hold up an automatic duel for ever.
TEST_F(Campaign, NoHealerOutlastsItsOwnDouble) {
  Stage& stage = *Content::FindAsset<Stage>(Stages().front()->name);
  const auto healers = Healers();
  ASSERT_FALSE(healers.empty());
  for (const CharacterItem* hero : healers) {
    SCOPED_TRACE(hero->name);
    const int level = hero->itemTier->maxLevel;
    // Builds a sample of the hero at its highest level only to read the experience that level
    // needs, then grants a real one with that amount.
    const std::string id = game.GrantItem(hero->Id(), 1, PlayerItem::CreateActorItemWithLevel(hero, level)->Exp());
    SetTeam({PlayerItem::DataMap().Get(id)});
    stage.waves = {{.foes = {{hero, level}}}};
    // Either side may win. What counts is that Fight does not throw, which it does once the duel
    // passes 600 simulated seconds.
    EXPECT_NO_THROW(Fight(&stage));
  }
}

}  // namespace
}  // namespace vornic
