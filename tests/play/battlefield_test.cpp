/*
 * Runs real battles on full fields and checks, in screen pixels, where the fighters and their
 * combat texts appear. Each test enters through the fixture, lets the game run to a known moment,
 * then projects world positions through the main camera.
 */
#include "battle/character_entity.h"
#include "battle/game_play_formation.h"
#include "battle/game_play_manager.h"
#include "platform/render/camera.h"
#include "support/game/battle_play.h"
#include "support/game/play_test.h"

namespace vornic {
namespace {

class ShippedBattlefield : public PlayTest {
 protected:
  /// A full field: five heroes and a helper against these foes, the first of them a boss.
  GamePlayManager& Enter(const std::string& sceneryOf, const std::vector<std::string>& foes) {
    return EnterFullField(game, sceneryOf, foes);
  }
};

TEST_F(ShippedBattlefield, EveryoneEntersFromOffTheScreenAndStandsClearOfThePanels) {
  game.Resize(2400, 1080);
  GamePlayManager& manager = Enter("peak_1", {"pyrrhax", "slaghound", "sootimp", "pinchet", "gloomlure"});
  const auto onScreen = [](const Node& node) { return Camera::Main()->WorldToScreenPoint(node.Position()); };
  game.WaitUntil([&] { return manager.CurrentWave() == 1; }, "the foes");
  // Checked as soon as the wave begins, before the foes walk in, so they must still be past the
  // right edge at 2400.
  for (const CharacterEntity* foe : manager.teamBFormation->Members()) EXPECT_GT(onScreen(foe->GetNode()).x, 2400);
  game.WaitUntil([&] { return manager.ActiveCharacter() != nullptr; }, "the first turn");

  for (const auto& [width, height] : {std::pair(2400, 1080), std::pair(1024, 768), std::pair(1280, 720)}) {
    game.Resize(width, height);
    game.Screenshot(fmt::format("battlefield_{}", width));
    // The tighter of the two ratios to 1280 by 720 sets the margins. At 1024 by 768 that is
    // min(0.8, 1.07) = 0.8, so feet must be above 120 pixels and within 512 - 64 = 448 of the
    // centre.
    const float scale = std::min(width / 1280.0F, height / 720.0F);
    // Five heroes, the helper and five foes.
    ASSERT_EQ(manager.Everyone().size(), 11U);
    for (const CharacterEntity* character : manager.Everyone()) {
      const Vector3 feet = onScreen(*character->Container());
      EXPECT_GT(feet.y, 150 * scale);
      EXPECT_LT(std::abs(feet.x - width / 2.0F), width / 2.0F - 80 * scale);
      EXPECT_LT(onScreen(*character->uiContainer).y, height - 90 * scale);
    }
  }
}

TEST_F(ShippedBattlefield, EveryKindOfCombatTextFloatsOverItsCombatantAndGoes) {
  GamePlayManager& manager = Enter("coast_1", {"admiral", "pinchet", "skua", "gloomlure"});
  game.WaitFor("actionPanel", 30);
  game.RunSeconds(2);
  // Four foes make ten combatants here, so index 9 is the last.
  const auto everyone = manager.Everyone();
  manager.SpawnHealText(85, *everyone[0], 1);
  manager.SpawnBlockText(12, *everyone[1], 1);
  manager.SpawnResistText(*everyone[2], 1);
  manager.SpawnCriticalText(12480, *everyone[6], 1);
  manager.SpawnDamageText(64, *everyone[7], 1);
  manager.SpawnMissText(*everyone[8], 1);
  manager.SpawnPoisonText(19, *everyone[9], 1);
  game.RunSeconds(0.4F);
  game.Screenshot("battle_combat_texts");

  // Texts are expected in the order they were spawned, and large numbers with a thousands
  // separator.
  EXPECT_THAT(game.TextsOf("combatTexts"), testing::ElementsAre("85", "12", "Resist", "12,480", "64", "Miss", "19"));
  const Vector2 body = Camera::Main()->WorldToScreenPoint(everyone[0]->bodyEffectContainer->Position());
  EXPECT_LT(glm::distance(Vector2(game.Find("combatText").Position()), body), 1);
  game.RunSeconds(1);
  EXPECT_FALSE(game.IsShown("combatText"));
}

}  // namespace
}  // namespace vornic
