/*
 * Places colliders through scene XML and checks casts, bounds and trigger messages against
 * distances worked out by hand. Casts and bounds are queried straight after Start, while trigger
 * messages need a frame to run after a shape has moved.
 */
#include "platform/physics/physics.h"

#include "platform/engine_test.h"

namespace vornic {
namespace {

class Toucher : public Component, public ITriggerStayHandler {
 public:
  // Keeps just the last name, so several calls in one frame make no difference.
  void OnTriggerStay(Collider& other) override { touched = other.Name(); }

  std::string touched;
};

using Shapes = EngineTest;

TEST_F(Shapes, CastsReportWhatTheyMeetNearestFirst) {
  // Along z the ball's world radius is 2, so it is met at 8. The turned box points an edge at the
  // ray, at 5 - 1.41 = 3.59. The ray starts inside around, which is not reported, and off is
  // inactive.
  Start(R"(<Node id="ball" position="0 0 10" scale="2"><SphereCollider radius="1"/></Node>
           <Node id="box" position="0 0 5" rotation="0 45 0" layer="3"><BoxCollider size="2"/></Node>
           <Node id="zone" position="0 0 20"><BoxCollider isTrigger="true"/></Node>
           <Node id="around"><BoxCollider/></Node>
           <Node id="off" position="0 0 2" active="false"><BoxCollider/></Node>)");
  const struct {
    Ray ray;
    float radius;
    CastFilter filter;
    // At height 1.2 the ray passes over the box and meets the ball at 10 - sqrt(4 - 1.44) = 8.4.
    // At 2.4 a bare ray misses, but a radius of 1 widens the reach to 3 and gives 10 - sqrt(9 -
    // 5.76) = 8.2.
    const char* wanted;
  } cases[] = {
      {{}, 0, {}, "box 3.59, ball 8.00, zone 19.50, "},
      {{}, 0, {.maxDistance = 7.9F}, "box 3.59, "},
      {{}, 0, {.layers = LayerMask::Of(0), .triggers = QueryTriggerInteraction::Ignore}, "ball 8.00, "},
      {{{0, 1.2F, 0}}, 0, {}, "ball 8.40, "},
      {{{0, 2.4F, 0}}, 0, {}, ""},
      {{{0, 2.4F, 0}}, 1, {}, "ball 8.20, "},
      {{{0, 0, 0}, -kForward}, 0, {}, ""},
  };
  for (const auto& each : cases) {
    std::string met;
    for (const RaycastHit& hit : Physics::SphereCastAll(each.ray, each.radius, each.filter)) {
      met += fmt::format("{} {:.2f}, ", hit.collider->Name(), hit.distance);
    }
    EXPECT_EQ(met, each.wanted);
  }
  EXPECT_LT(glm::distance(Physics::Raycast({{0, 1.2F, 0}})->point, Vector3(0, 1.2F, 8.4F)), 0.01F);
}

TEST_F(Shapes, BoundsFollowTheNodeAndIncludeTheirFaces) {
  // The negative scale mirrors the offset: the centre lies at 1 - 2 = -1 and the half width is 3,
  // so x runs from -4 to 2.
  Start(R"(<Node position="1 0 0" scale="-2 1 1"><BoxCollider center="1 0 0" size="3 2 2"/></Node>)");
  const Bounds bounds = SceneTree::FindComponent<Collider>()->GetBounds();
  EXPECT_EQ(bounds.Min(), Vector3(-4, -1, -1));
  EXPECT_TRUE(bounds.Contains({2, 1, 1}));
  // This box runs from x = 2 and only touches the face, which counts; shifted by 0.01 it no longer
  // does.
  EXPECT_TRUE(bounds.Intersects({{3, 0, 0}, Vector3(2)}));
  EXPECT_FALSE(bounds.Intersects({{3.01F, 0, 0}, Vector3(2)}));
}

TEST_F(Shapes, BothSidesHearOfATriggerOnlyWhileTheShapesReallyOverlap) {
  RegisterType<Toucher>("Toucher");
  Start(R"(<Node id="zone" rotation="0 0 45"><BoxCollider size="2" isTrigger="true"/><Toucher/></Node>
           <Node id="box" position="9 0 0"><BoxCollider/><Toucher/></Node>
           <Node id="ball" position="9 0 0"><SphereCollider/><Toucher/></Node>)");
  const auto takeTouched = [](const char* name) {
    // Reads and clears the name, so a message from an earlier place cannot pass for a new one.
    return std::exchange(SceneTree::Find(name)->GetComponent<Toucher>()->touched, "");
  };
  for (const char* name : {"box", "ball"}) {
    // The zone's slanted face lies 1 from the centre along the diagonal. At place 1 the box's near
    // corner is 0.71 away and overlaps. At 1.3 it is 1.13 away, outside the zone although the
    // upright bounds of both still overlap. 9 is far off and parks the shape before the next one
    // is tried.
    for (const float place : {1.0F, 1.3F, 9.0F}) {
      SceneTree::Find(name)->SetPosition({place, place, 0});
      RunFrames();
      // Box and ball also meet at place 9, but neither is a trigger, so neither hears of the
      // other.
      EXPECT_EQ(takeTouched(name), place == 1 ? "zone" : "") << name << place;
      EXPECT_EQ(takeTouched("zone"), place == 1 ? name : "") << name << place;
    }
  }
}

}  // namespace
}  // namespace vornic
