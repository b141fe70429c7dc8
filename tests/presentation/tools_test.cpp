/*
 * Checks that a tap on a collider sets an animator's integer, and which layers a layer reference
 * accepts.
 */
#include "platform/animation/animator.h"
#include "presentation/scene_test.h"
#include "presentation/tools/authoring_values.h"

namespace vornic {
namespace {

using Tools = SceneTest;

TEST_F(Tools, TappingAShapeSetsTheAnimatorsParameter) {
  AddFile("data", "moods.json", R"({"kind": "AnimatorController", "records": {"moods": {
    "parameters": [{"name": "Mood", "type": "Int"}], "states": [{"name": "Idle"}]}}})");
  Play(R"(<Node position='0 0 -10'><Camera/></Node><Node id='lever'><BoxCollider/><Animator controller='moods'/>
    <AnimatorIntButton animator='#lever' int_name='Mood' event_value='3'/></Node>)");
  game->Tap("lever");
  EXPECT_EQ(On<Animator>("lever").GetInteger("Mood"), 3);
}

TEST(LayerReference, TakesOnlyLayersFromOneTo31) {
  LayerReference layer(33);
  layer.Set(0);
  layer.Set(32);
  // The values 33, 0 and 32 are all ignored, so layer 1 remains and gives 1 << 1 = 2.
  EXPECT_EQ(layer.Mask(), 2);
  layer.Set(31);
  // Layer 31 is the sign bit of a 32-bit mask.
  EXPECT_EQ(layer.Mask(), INT32_MIN);
}

}  // namespace
}  // namespace vornic
