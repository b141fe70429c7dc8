/*
 * Tests curves, clips played directly, and clips played by an animator's state machine. The
 * fixture writes clips and a controller as JSON, then starts a small scene in which the node `arm`
 * hangs below `figure`. Tests set parameters or play clips, run frames and read the pose of `arm`
 * or the journal. The expected numbers follow from frames of 0.125 seconds and from clip values
 * that are added to the rest position and rotation.
 */
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/content/content.h"
#include "platform/core/game_time.h"
#include "platform/engine_test.h"
#include "platform/render/sprite.h"

namespace vornic {
namespace {

/// Notes in the journal how many updates its own copy has had.
class CountingBehaviour : public StateBehaviour {
 public:
  // The copy takes the current count with it, so a count that starts at 1 shows that the copied
  // object has had no updates itself.
  std::unique_ptr<StateBehaviour> Clone() const override { return std::make_unique<CountingBehaviour>(*this); }
  void OnStateEnter(Animator& animator) override { Probe::journal.push_back(animator.Name() + " enters"); }
  void OnStateUpdate(Animator&, float time) override {
    Probe::journal.push_back(fmt::format("{} {}", ++updates, time));
  }

 private:
  int updates = 0;
};

class Animation : public EngineTest {
 protected:
  // Type and content have to be in place before a test calls Start. The record `count` is the one
  // that the state Hurt names in its behaviours.
  Animation() {
    RegisterType<CountingBehaviour>("CountingBehaviour");
    content.Write("animations/behaviours.json", R"({"kind": "CountingBehaviour", "records": {"count": {}}})");
    content.Write("animations/clips.json", R"({"kind": "AnimationClip", "records": {
      "slide": {"length": 1, "tracks": [
        {"node": "arm", "property": "position.x", "linear": true, "keys": [[0, 0], [1, 8]]},
        {"node": "arm", "property": "alpha", "keys": [[0, 1], [1, 0]], "linear": true},
        {"node": "charm", "property": "scale", "keys": [[0, 3]]}]},
      "raise": {"length": 0.5, "loop": true, "tracks": [{"node": "arm", "property": "rotation.z", "keys": [[0, 40]]}]}}})");
    WriteController(R"(
      {"to": "Dead", "when": ["Health < 0"], "duration": 0},
      {"from": ["Dead"], "to": "Idle", "when": ["Health == 5", "!Busy"], "duration": 0},
      {"from": ["Idle"], "to": "Act", "when": ["Busy"], "duration": 0.25},
      {"to": "Hurt", "when": ["Hit"]},
      {"from": ["Hurt"], "to": "Idle", "exitTime": 1})");
  }

  // Takes the inside of the JSON list of transitions. A second call before Start replaces the
  // whole controller, which is how a test puts in a broken one.
  void WriteController(const std::string& transitions) {
    content.Write("animations/controller.json", R"({"kind": "AnimatorController", "records": {"figure": {
      "parameters": [{"name": "Health", "type": "Int"}, {"name": "Busy", "type": "Bool"}, {"name": "Hit", "type": "Trigger"}],
      "states": [{"name": "Idle"}, {"name": "Act", "slot": "Move", "clip": "slide"}, {"name": "Dead", "clip": "slide"},
                 {"name": "Hurt", "clip": "raise", "behaviours": ["count"]}],
      "transitions": [)" + transitions + "]}}}");
  }
  // `components` has to hold a T, because the found component is dereferenced unchecked. The rest
  // pose of `arm`, x 1 and z 10 degrees, is the base of the numbers in the tests.
  template <class T>
  T& StartFigure(const std::string& components) {
    Start(R"(<Node id="figure">)" + components + R"(<Node id="arm" position="1 0 0" rotation="0 0 10"/></Node>)");
    return *SceneTree::FindComponent<T>();
  }
  Animator& StartAnimator() { return StartFigure<Animator>(R"(<Animator controller="figure"/>)"); }
  static Node& Arm() { return *SceneTree::Find("arm"); }
};

TEST(AnimationCurve, EasesThroughItsKeysWithoutOvershooting) {
  const AnimationCurve curve{{{0, 0}, {1, 9}, {2, 10}, {3, 0}}};
  // Times before the first key and after the last give the value of that key.
  EXPECT_EQ(curve.Evaluate(-1), 0);
  EXPECT_EQ(curve.Evaluate(1), 9);
  EXPECT_EQ(curve.Evaluate(9), 0);
  // A straight line from 0 to 9 would give 0.45 here, so a value below 0.1 shows the slow start.
  EXPECT_LT(curve.Evaluate(0.05F), 0.1F);
  // The steps cover the times 0 to 2. A curve that rose above 10 before the key at 2 would have to
  // fall again, and one step would fail.
  for (int step = 0; step < 40; ++step) EXPECT_LT(curve.Evaluate(step * 0.05F), curve.Evaluate((step + 1) * 0.05F));
}

TEST_F(Animation, ClipPlaysBothWaysFromTheRestPoseAndHoldsItsEnd) {
  auto& player = StartFigure<ClipPlayer>(R"(<ClipPlayer><clips Show="slide" Other="raise"/></ClipPlayer>)");
  player.Play("Show");
  // Two frames are 0.25 seconds: x is 1 + 8 * 0.25 = 3, and alpha has gone from 1 to 0.75.
  RunFrames(2);
  EXPECT_FLOAT_EQ(Arm().LocalPosition().x, 3);
  EXPECT_FLOAT_EQ(Arm().GetComponent<Tint>()->Alpha(), 0.75F);

  // This node appears while the clip is running, and its track still has to reach it. The 20
  // frames last 2.5 seconds, well past the clip's end, where x stays 1 + 8 = 9.
  Node& charm = Node::Create("charm", &Arm());
  RunFrames(20);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FLOAT_EQ(Arm().LocalPosition().x, 9);
  EXPECT_FLOAT_EQ(charm.LocalScale().y, 3);

  // From here on the clip has a track without a node, which must not disturb the others. Played
  // backwards from 1, two frames lead to 0.75, so x is 1 + 6 = 7.
  charm.Destroy();
  player.PlayFrom("Show", 1, -1);
  RunFrames(2);
  EXPECT_FLOAT_EQ(Arm().LocalPosition().x, 7);

  // The new clip has no position track, so x must return to its rest value and not stay at 7.
  // After 1.125 seconds a clip of 0.5 seconds still plays because it loops.
  player.Play("Other");
  RunFrames(9);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_FLOAT_EQ(Arm().LocalPosition().x, 1);
  EXPECT_NEAR(Arm().LocalEulerAngles().z, 50, 0.01F);
}

TEST_F(Animation, RigIsPosedOnlyWhenAskedAndUnscaledTimeIgnoresAPause) {
  StartFigure<ClipPlayer>(R"(<ClipPlayer clip="slide" unscaledTime="true"/><Rig/>)");
  GameTime::SetTimeScale(0);
  RunFrames(4);
  // With a Rig the frames advance the clip but leave the nodes alone. PoseAll then shows the 0.5
  // seconds that passed despite the time scale of 0: 1 + 4 = 5.
  EXPECT_FLOAT_EQ(Arm().LocalPosition().x, 1);
  Animated::PoseAll();
  EXPECT_FLOAT_EQ(Arm().LocalPosition().x, 5);
}

TEST_F(Animation, TransitionsFollowParametersAndAnyStateDoesNotRestartItself) {
  Animator& animator = StartAnimator();
  animator.SetInteger("Health", -1);
  RunFrames(5);
  EXPECT_EQ(animator.StateName(), "Dead");
  // The first frame enters Dead and the other four play it, 0.5 of its one second. Health is below
  // 0 all along, so a state entered anew in each frame would never get there.
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5F);

  animator.SetInteger("Health", 5);
  // Health alone is not enough: a transition needs all its conditions, and `!Busy` fails until
  // Busy is cleared.
  animator.SetBool("Busy", true);
  RunFrames();
  EXPECT_EQ(animator.StateName(), "Dead");
  animator.SetBool("Busy", false);
  RunFrames();
  EXPECT_EQ(animator.StateName(), "Idle");

  animator.SetBool("Unknown", true);
  // The second call with the same unknown name must not add a second line to the log.
  animator.SetBool("Unknown", true);
  EXPECT_THAT(log, testing::ElementsAre(testing::HasSubstr("Unknown")));
}

TEST_F(Animation, TriggerIsUsedOnceAndEachAnimatorHasItsOwnBehaviours) {
  Animator& first = StartAnimator();
  first.SetTrigger("Hit");
  RunFrames(2);
  first.SetTrigger("Hit");
  RunFrames(4);
  EXPECT_EQ(first.StateName(), "Hurt");
  RunFrames();
  EXPECT_EQ(first.StateName(), "Idle");
  // A frame is 0.25 of this clip. The third frame first updates, "2 0.5", and then enters Hurt
  // again, which sets the time back but not the count. Hurt ends at exit time 1, in the seventh
  // frame.
  EXPECT_THAT(TakeJournal(), testing::ElementsAre("figure enters", "1 0.25", "2 0.5", "figure enters", "3 0.25",
                                                  "4 0.5", "5 0.75", "6 1"));

  auto& second = Node::Create("other").AddComponent<Animator>();
  second.SetController(first.Controller());
  second.SetTrigger("Hit");
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), testing::ElementsAre("other enters", "1 0.25"));
}

TEST_F(Animation, ReplacedClipFadesIn) {
  Animator& animator = StartAnimator();
  RunFrames();
  // Act plays whatever clip its slot `Move` holds, so this replaces `slide` for this animator.
  animator.SetClip("Move", Content::FindAsset<AnimationClip>("raise"));
  animator.SetBool("Busy", true);
  // The transition lasts 0.25 seconds, two frames. Act enters with no weight (10), has half of the
  // 40 degrees a frame later (30), and then all of them (50).
  for (const float angle : {10, 30, 50, 50}) {
    RunFrames();
    EXPECT_NEAR(Arm().LocalEulerAngles().z, angle, 0.01F);
  }
  EXPECT_EQ(Arm().LocalPosition().x, 1);
}

TEST_F(Animation, BrokenControllerStopsTheStart) {
  const std::pair<const char*, const char*> cases[] = {{R"({"to": "Fly"})", "no state `Fly`"},
                                                       {R"({"to": "Idle", "when": ["Mood"]})", "no parameter `Mood`"},
                                                       {R"({"to": "Idle", "when": ["Health >= 1"]})", "a number"}};
  for (const auto& [transition, message] : cases) {
    // Each round overwrites the controller of the round before, so Start meets one fault at a
    // time.
    WriteController(transition);
    EXPECT_THAT([&] { Start(""); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr(message)));
  }
}

}  // namespace
}  // namespace vornic
