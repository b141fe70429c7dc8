/*
 * Plays the arena through the service as clients do: a player lists opponents, starts a duel, and
 * finishes it with the session received. Scores and names that no request here sets are written
 * straight to the stored players through Arrange.
 */
#include "devservice/online_rules.h"
#include "service_test.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;
using testing::ElementsAreArray;

class ServiceArena : public ServiceTest {
 protected:
  // Loads, edits and stores the player within one Arrange call. The player must exist, as value()
  // throws otherwise.
  template <class Edit>
  void Change(const RemotePlayer& player, const Edit& change) const {
    service.Arrange([&](OnlineRules& rules) {
      DbPlayer stored = rules.colPlayer.FindById(player.id).value();
      change(stored);
      rules.colPlayer.Update(stored);
    });
  }

  void SetScore(const RemotePlayer& player, int score) const {
    Change(player, [&](DbPlayer& stored) { stored.arenaScore = score; });
  }

  /// Empties the arena team.
  static void Disband(RemotePlayer& player) {
    for (const auto& slot : player.GetFormationList().list) {
      // Setting an empty item id clears a slot; slots that are already empty are skipped.
      if (slot->dataId == "ARENA_FORMATION_A" && !slot->itemId.empty())
        player.SetFormation("", slot->dataId, slot->position);
    }
  }

  static std::vector<std::string> IdsIn(const PlayerItem::List& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item->id);
    return ids;
  }
};

TEST_F(ServiceArena, NamedRivalsWithATeamNearestInScoreComeFirstThenTheAuthoredOpponents) {
  SetScore(ann, 100);
  SetScore(bob, 160);
  SetScore(cat, 90);
  RemotePlayer teamless(service, "Dan");
  Disband(teamless);
  RemotePlayer nameless(service, "Eve");
  Change(nameless, [](DbPlayer& stored) { stored.profileName.clear(); });
  // Cat is 10 points away from Ann's 100 and Bob 60, so Cat comes first although her score is
  // lower.
  std::vector<std::string> expected = {"Cat", "Bob"};
  for (int far = 0; far < 9; ++far) {
    const std::string name = "Far" + std::to_string(far);
    // The temporary client only signs the player up; the stored player stays.
    SetScore(RemotePlayer(service, name), 1000 + far);
    expected.push_back(name);
  }
  // Ten at most: the farthest is left out.
  expected.pop_back();
  for (const FakePlayer& fake : database.fakePlayers) expected.push_back(fake.profileName);

  const auto opponents = ann.GetArenaOpponentList();
  EXPECT_THAT(NamesIn(opponents), ElementsAreArray(expected));
  EXPECT_EQ(opponents.list.at(1)->arenaScore, 160);
  // A rival's login token must not reach other players.
  EXPECT_EQ(opponents.list.at(1)->loginToken, "");
}

TEST_F(ServiceArena, ARivalIsFoughtWithTheirArenaTeamAndGearAndTheDuelIsSettledAsAnyOther) {
  const auto team = ann.GetArenaFormationCharactersAndEquipments(bob.id).characters;
  ASSERT_FALSE(team.empty());
  std::string sword;
  for (const auto& item : bob.GetItemList().list) {
    if (item->dataId == "wooden_sword") sword = item->id;
  }
  ASSERT_EQ(bob.EquipItem(team.front()->id, sword, "weapon").error, "");
  SetScore(ann, 40);

  const auto duel = ann.StartDuel(bob.id);
  ASSERT_EQ(duel.error, "");
  // The duel must field the same stored characters, by id, that the formation request showed.
  EXPECT_THAT(IdsIn(duel.opponentCharacters), ElementsAreArray(IdsIn(team)));
  EXPECT_EQ(duel.opponentCharacters.front()->playerId, bob.id);
  EXPECT_THAT(IdsIn(duel.opponentEquipments), ElementsAreArray({sword}));
  EXPECT_EQ(duel.opponentEquipments.front()->equipItemId, team.front()->id);

  const int gold = ann.Balance("GOLD");
  const auto won = ann.FinishDuel(duel.session, EBattleResult::Win, 0, 1);
  EXPECT_EQ(won.error, "");
  EXPECT_EQ(won.rating, 2);
  EXPECT_EQ(won.player->arenaScore, 40 + database.arenaWinScoreIncrease);
  // The reward must have reached the stored balance, not just the answer.
  EXPECT_EQ(ann.Balance("GOLD"), gold + won.rewardSoftCurrency);
  EXPECT_GT(won.rewardSoftCurrency, 0);
  // Finishing used the session up, so it cannot pay twice.
  EXPECT_EQ(ann.FinishDuel(duel.session, EBattleResult::Win, 0, 0).error, INVALID_BATTLE_SESSION);

  Disband(bob);
  // Bob now has no team, Ann is the asker herself and "someone" does not exist; all three give the
  // same error.
  for (const std::string& nobody : {bob.id, ann.id, std::string("someone")})
    EXPECT_EQ(ann.StartDuel(nobody).error, INVALID_PLAYER_DATA) << nobody;
  EXPECT_EQ(ann.StartDuel("Fake_Bramble").error, "");
}

}  // namespace
}  // namespace vornic
