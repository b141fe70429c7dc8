/*
 * Runs small scenes through the engine and checks when components wake, start, stop and die, and
 * how events, routines and scaled time behave alongside. The tests build nodes from XML or by
 * hand, advance the engine with RunFrames at 0.125 s a frame, and compare what the probes wrote to
 * their shared journal. TakeJournal empties that journal, so a later expectation covers only what
 * came after it. Three aliases of one fixture group the tests by name. The last test stands apart
 * and compares two map types without an engine.
 */
#include "platform/content/scenes.h"
#include "platform/core/game_time.h"
#include "platform/core/ordered_map.h"
#include "platform/engine_test.h"
#include "platform/render/camera.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Lifetime = EngineTest;
using Events = EngineTest;
using RoutineTest = EngineTest;

// Waking happens inside Start, before a frame has run. A lower execution order goes first, so
// early at -5 precedes a although its node comes later. The disabled probe on b is created but
// neither enabled nor started, and the one on the inactive node gets no call yet.
TEST_F(Lifetime, ComponentsWakeByExecutionOrderThenParentsFirst) {
  Start(
      R"(<Node id="a"><Probe/><Node id="b"><Probe enabled="false"/></Node><Node id="off" active="false"><Probe/></Node></Node>
           <Node id="early"><EarlyProbe/></Node>)");
  EXPECT_THAT(TakeJournal(), ElementsAre("early create", "early enable", "a create", "a enable", "b create"));
  // Two frames, to show that OnStart comes once and not with every frame.
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("early start", "a start"));

  // Activating a node wakes its probe at once, without waiting for a frame.
  SceneTree::Find("off")->SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("off create", "off enable"));
  // Switching off the parent also disables the active probes below it, parent first. It happens
  // before off has had a frame, so off notes no start, and b, which was not enabled, notes no
  // disable.
  SceneTree::Find("a")->SetActive(false);
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("a disable", "off disable"));
}

TEST_F(Lifetime, ADoomedNodeLastsTheFrameButWakesNothing) {
  Start(R"(<Node id="a"><Probe/><Node id="off" active="false"><Probe/></Node></Node>)");
  // A handle can still be asked about the probe after it is gone, where a plain reference would
  // dangle.
  const Handle<Probe> probe = &ProbeAt("a");
  TakeJournal();

  // Destruction waits for the end of the frame, so the handle stays valid until then. Activating
  // off or adding late under the doomed node wakes neither probe, and since neither was created,
  // neither notes a destroy.
  probe->GetNode().Destroy();
  SceneTree::Find("off")->SetActive(true);
  NewProbe("late", &probe->GetNode());
  EXPECT_TRUE(probe);
  RunFrames();

  EXPECT_THAT(TakeJournal(), ElementsAre("a disable", "a destroy"));
  EXPECT_FALSE(probe);
  EXPECT_THROW(probe->Ping(), MissingReference);
  EXPECT_THAT(SceneTree::Roots(), IsEmpty());
}

// Taking the load by value gives the suspended routine its own share in it, so it can still read
// the progress after waiting.
Routine NoteLoad(Probe* probe, std::shared_ptr<SceneLoad> load) {
  probe->Note(fmt::format("loading {}", load->Progress()));
  co_await load;
  probe->Note(fmt::format("loaded {}", load->Progress()));
}

TEST_F(Lifetime, TheLastLoadOfAFrameWinsAfterTheOldSceneIsGone) {
  content.Write("scenes/second.xml", R"(<Scene><Node id="second"><Probe/></Node></Scene>)");
  content.Write("scenes/third.xml", R"(<Scene><Node id="third"><Probe/></Node></Scene>)");
  Start(R"(<Node id="old"><Probe/></Node><Node id="kept"><Probe/></Node>)");
  SceneTree::Find("kept")->KeepAcrossScenes();
  RunFrames();
  TakeJournal();

  const auto second = Scenes::Load("second");
  // The routine waits on second, the load that third is about to replace. It resumes all the same,
  // because a replaced load also becomes done; otherwise its waiters would hang.
  ProbeAt("kept").StartRoutine(NoteLoad(&ProbeAt("kept"), second));
  const auto third = Scenes::Load("third");
  EXPECT_FALSE(third->IsDone());
  RunFrames();

  // The old scene is destroyed before the new one is created, and the waiting routine resumes
  // after both. Nothing from second appears, and kept notes neither disable nor destroy because it
  // survives the change.
  EXPECT_THAT(TakeJournal(), ElementsAre("kept loading 0", "old disable", "old destroy", "third create", "third enable",
                                         "kept loaded 1"));
  EXPECT_TRUE(second->IsDone() && third->IsDone());
  EXPECT_TRUE(SceneTree::Find("kept"));
}

/// Looks around as soon as it is created, before the nodes after it are.
class Seeker : public Component {
 public:
  static constexpr int kExecutionOrder = -10;
  // Static, so the test can read the results without looking up the component.
  static inline std::vector<std::string> seen;
  static inline bool sawCamera = false;

  void OnCreate() override {
    for (const Probe* probe : SceneTree::FindComponents<Probe>()) seen.push_back(probe->Name());
    sawCamera = Camera::Main() != nullptr;
  }
};

TEST_F(Lifetime, SearchesFindWhatIsNotYetCreatedAndInactiveOnesOnlyWhenAsked) {
  RegisterType<Seeker>("Seeker");
  Start(R"(<Node id="seeker"><Seeker/></Node>
           <Node id="top"><Probe/><Node id="shown"><Probe/></Node><Node id="hidden" active="false"><Probe/></Node></Node>
           <Node id="eye"><Camera/></Node>)");
  // The probes are found although their OnCreate has not run, but hidden is left out because the
  // default search skips inactive nodes.
  EXPECT_THAT(Seeker::seen, ElementsAre("top", "shown"));
  EXPECT_TRUE(Seeker::sawCamera);

  const Node& top = *SceneTree::Find("top");
  const auto names = [](const std::vector<Probe*>& probes) {
    std::vector<std::string> found;
    found.reserve(probes.size());
    for (const Probe* probe : probes) found.push_back(probe->Name());
    return found;
  };
  EXPECT_EQ(top.GetComponent<Probe>()->Name(), "top");
  // A search in children includes the node itself, and lists parents before their children.
  EXPECT_THAT(names(top.GetComponentsInChildren<Probe>()), ElementsAre("top", "shown"));
  EXPECT_THAT(names(top.GetComponentsInChildren<Probe>(Search::All)), ElementsAre("top", "shown", "hidden"));
  // The new leaf has no probe of its own, so the search climbs to shown.
  EXPECT_EQ(Node::Create("leaf", SceneTree::Find("shown")).GetComponentInParent<Probe>()->Name(), "shown");
  EXPECT_EQ(SceneTree::FindComponent<Probe>(Search::All)->Name(), "top");
  EXPECT_THAT(names(SceneTree::FindComponents<Probe>(Search::All)), ElementsAre("top", "shown", "hidden"));
}

/// Counts the fixed steps it gets.
class FixedProbe : public Probe {
 public:
  int fixedSteps = 0;
  void OnFixedStep() override { ++fixedSteps; }
};

TEST_F(Lifetime, FixedStepsAndDelayedDestructionFollowScaledTime) {
  const auto& probe = Node::Create("stepped").AddComponent<FixedProbe>();
  // The delay counts scaled time. At 0.25 s the node still lives although 0.5 s of unscaled time
  // has passed, the paused frames add nothing, and the last frame reaches 0.375 s, beyond 0.3.
  Node::Create("doomed").DestroyAfter(0.3F);
  GameTime::SetTimeScale(0.5F);
  RunFrames(4);
  // Four frames of 0.125 s at half speed. These are exact binary fractions, so the sums can be
  // compared for equality.
  EXPECT_EQ(GameTime::Time(), 0.25);
  EXPECT_EQ(GameTime::UnscaledTime(), 0.5);
  // 12 steps in 0.25 s, and 18 in 0.375 s further down, fit a fixed step of about 0.02 s.
  EXPECT_EQ(probe.fixedSteps, 12);

  GameTime::SetTimeScale(0);
  RunFrames(8);
  EXPECT_EQ(GameTime::DeltaTime(), 0);
  EXPECT_EQ(GameTime::UnscaledDeltaTime(), 0.125F);
  EXPECT_EQ(probe.fixedSteps, 12);
  EXPECT_TRUE(SceneTree::Find("doomed"));

  GameTime::SetTimeScale(1);
  RunFrames();
  EXPECT_EQ(probe.fixedSteps, 18);
  EXPECT_FALSE(SceneTree::Find("doomed"));
}

TEST_F(Lifetime, AFailingStepIsLoggedAndTheOthersRun) {
  // This probe comes first, so b would miss its frame if the exception escaped the loop over the
  // components.
  NewProbe("a").whenFramed = [] { throw std::runtime_error("broken"); };
  int frames = 0;
  NewProbe("b").whenFramed = [&] { ++frames; };
  RunFrames();
  EXPECT_EQ(frames, 1);
  EXPECT_THAT(log, ElementsAre(HasSubstr("broken")));
}

TEST_F(Lifetime, ReparentingKeepsTheWorldPlacement) {
  Node& parent = Node::Create("parent");
  parent.SetPosition({1, 2, 3});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale(Vector3(2));
  Node& child = Node::Create("child");
  child.SetPosition({5, 2, 3});
  child.SetParent(&parent);

  // A yaw of 90 degrees turns the parent's forward axis to world right. The child lies 4 to the
  // right of the parent, so 4 along its forward axis, and the scale of 2 makes that a local z of
  // 2.
  EXPECT_NEAR(glm::distance(parent.Forward(), kRight), 0, 1e-5);
  EXPECT_NEAR(glm::distance(child.LocalPosition(), Vector3(0, 0, 2)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(child.Position(), Vector3(5, 2, 3)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(ToEuler(FromEuler({20, 250, 40})), Vector3(20, 250, 40)), 0, 1e-2);
}

// The first listener dooms its own node, the list around it and the scene while the event is still
// being raised. The second listener is nevertheless called, since doomed nodes last until the end
// of the frame. One ping over two frames shows that the row does not raise again, and one destroy
// that being doomed twice does no more than once.
TEST_F(Events, AListenerMayDestroyItsOwnNodeListAndScene) {
  content.Write("scenes/second.xml", "<Scene/>");
  Start(R"(<Node id="list"><Node id="row"><Probe/></Node><Node id="next"><Probe/></Node></Node>)");
  Probe& row = ProbeAt("row");
  row.eventFired.AddListener(&row, [&](int) {
    row.GetNode().Destroy();
    row.GetNode().Parent()->Destroy();
    Scenes::Load("second");
  });
  row.eventFired.AddListener(&ProbeAt("next"), &Probe::Ping);
  row.whenFramed = [&] { row.eventFired.Raise(1); };
  RunFrames(2);

  EXPECT_THAT(Probe::journal, testing::Contains("next ping").Times(1));
  EXPECT_THAT(Probe::journal, testing::Contains("row destroy").Times(1));
  EXPECT_EQ(Scenes::ActiveName(), "second");
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(Events, RaisingWalksASnapshotAndSkipsDeadOwners) {
  Probe& removed = NewProbe("removed");
  Probe& added = NewProbe("added");
  Probe& dead = NewProbe("dead");
  // Raise(1) goes to the listeners present when it began: removed still gets 1 and added nothing
  // yet. The next two raises reach added with 10 and 100. The sum of 110 also shows that calling
  // SetListener again leaves a single registration, as a second one would count 100 twice.
  Event<int> event;
  // A listener with a null owner belongs to no object and is called regardless.
  event.AddListener(nullptr, [&](int) {
    event.RemoveListener(&removed, &Probe::Add);
    event.SetListener(&added, &Probe::Add);
  });
  event.AddListener(&removed, &Probe::Add);
  event.AddListener(&dead, &Probe::Add);
  dead.GetNode().Destroy();
  RunFrames();

  event.Raise(1);
  event.Raise(10);
  event.Raise(100);
  EXPECT_EQ(removed.number, 1);
  EXPECT_EQ(added.number, 110);
}

// The text is a value, not a reference, because the routine reads it after a wait, when the
// caller's argument may be gone.
Routine NoteAfter(Probe* probe, float seconds, std::string what) {
  co_await Seconds(seconds);
  probe->Note(what);
}

Routine Fail() {
  co_await NextFrame();
  throw std::runtime_error("broken");
}

Routine Sequence(Probe* probe, RoutineHandle other) {
  probe->Note("begun");
  co_await Fail();
  co_await other;
  probe->Note("resumed");
  co_await EndOfFrame();
  co_await NoteAfter(probe, 1, "inner");
  probe->Note("ended");
}

// The failure in Fail is logged and does not pass into Sequence, which goes on to wait for other.
// That would take 100 s, so only begun is noted until other is stopped. The node is inactive
// throughout, which does not hold the routines up.
TEST_F(RoutineTest, GoesOnAfterAFailedOrStoppedOneEvenWhileInactive) {
  Probe& probe = NewProbe("p");
  probe.GetNode().SetActive(false);
  RoutineHandle other = probe.StartRoutine(NoteAfter(&probe, 100, "never"));
  TakeJournal();
  const RoutineHandle sequence = probe.StartRoutine(Sequence(&probe, other));
  RunFrames(3);
  EXPECT_THAT(TakeJournal(), ElementsAre("p begun"));
  EXPECT_THAT(log, ElementsAre(HasSubstr("broken")));

  other.Stop();
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("p resumed"));
  // At double speed a frame lasts 0.25 s, so the wait of 1 s is still open after three frames and
  // ends with the fourth.
  GameTime::SetTimeScale(2);
  RunFrames(3);
  EXPECT_TRUE(sequence.IsRunning());
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("p inner", "p ended"));
  EXPECT_FALSE(sequence.IsRunning());
}

Routine Await(Probe* probe, RoutineHandle other) {
  co_await other;
  probe->Note("resumed");
}

TEST_F(RoutineTest, DiesSilentlyWithItsOwnerAndReleasesItsWaiters) {
  Probe& owner = NewProbe("owner");
  Probe& waiter = NewProbe("waiter");
  // The waiter waits for a routine that belongs to another node. When that owner dies its routine
  // ends early, and the waiter must still be released.
  waiter.StartRoutine(Await(&waiter, owner.StartRoutine(NoteAfter(&owner, 1, "never"))));
  owner.Invoke(&Probe::Ping, 1);
  RunFrames();
  TakeJournal();

  owner.GetNode().Destroy();
  // 20 frames are 2.5 s, well past the 1 s at which the routine and the invocation would have
  // noted something.
  RunFrames(20);
  EXPECT_THAT(TakeJournal(), ElementsAre("owner disable", "owner destroy", "waiter resumed"));
  EXPECT_THAT(log, IsEmpty());
}

Routine StopOwnRoutines(Probe* probe) {
  co_await NextFrame();
  // Stopping from inside does not cut off the running code: the note below is still made, and the
  // routine ends at the following co_await.
  probe->StopAllRoutines();
  probe->Note("stopping");
  co_await NextFrame();
  probe->Note("never");
}

TEST_F(RoutineTest, OneThatStopsItselfEndsAtItsNextWait) {
  Probe& probe = NewProbe("p");
  RunFrames();
  TakeJournal();
  probe.StartRoutine(StopOwnRoutines(&probe));
  RunFrames(3);
  EXPECT_THAT(TakeJournal(), ElementsAre("p stopping"));
}

TEST_F(RoutineTest, InvocationsRepeatUntilCancelled) {
  Probe& probe = NewProbe("p");
  RunFrames();
  TakeJournal();
  // First after 0.5 s, then every 1 s. The 12 frames cover 1.5 s and so hold the pings at 0.5 and
  // 1.5; without the cancel the next would come at 2.5, inside the second run of 12.
  probe.Invoke(&Probe::Ping, 0.5F, 1);
  RunFrames(12);
  EXPECT_THAT(TakeJournal(), ElementsAre("p ping", "p ping"));
  probe.CancelInvoke(&Probe::Ping);
  RunFrames(12);
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

template <class Map>
std::vector<int> KeysAfterChurn() {
  Map map{{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  // Frees the places of 2, 3 and 1 in that order, so the place of 1 is the latest. Key 4 stays,
  // and setting it below replaces its value without moving it.
  for (const int key : {2, 3, 1}) map.Remove(key);
  for (const int key : {5, 6, 7, 4}) map.Set(key, key);
  EXPECT_EQ(map.Get(4), 4);
  return map.Keys();
}

TEST(OrderedMaps, NewKeysGoLastOrIntoTheLatestFreedPlace) {
  EXPECT_THAT((KeysAfterChurn<OrderedMap<int, int>>()), ElementsAre(4, 5, 6, 7));
  // 5 takes the first place, freed last by 1, then 6 takes that of 3 and 7 that of 2, while 4
  // keeps the last.
  EXPECT_THAT((KeysAfterChurn<PlaceReusingMap<int, int>>()), ElementsAre(5, 7, 6, 4));
}

}  // namespace
}  // namespace vornic
