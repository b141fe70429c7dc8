/*
 * Answers casts and reports trigger contacts by going through the enabled colliders afresh on each
 * call, and keeps no state between calls. Raycast takes the first hit of RaycastAll, which is a
 * sphere cast of radius 0, so all three share one filter, one sweep and one sort. Contacts are
 * found apart from that, pair by pair, on shapes taken before the first handler runs.
 */
#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/content/value.h"
#include "platform/core/log.h"
#include "platform/core/node.h"

namespace vornic {
namespace {

constexpr float kTouching = 1e-4F;
constexpr int kMostApproaches = 64;

/// Moves the sphere up to the plane that touches the shape at its nearest point, again and again. Shapes are convex, so
/// this never passes through one, and a sphere that is not closing in will never arrive.
std::optional<RaycastHit> Sweep(const Ray& ray, float radius, float maxDistance, Collider& collider) {
  const Shape shape = collider.WorldShape();
  float travelled = 0;
  for (int approach = 0; approach < kMostApproaches && travelled <= maxDistance; ++approach) {
    const Vector3 position = ray.GetPoint(travelled);
    const Vector3 nearest = shape.NearestInBox(position);
    const Vector3 outwards = Normalized(position - nearest);
    // The nearest point lies on the shape's inner box, so both the shape's own rounding and the
    // sphere's radius come off the distance.
    const float gap = glm::distance(position, nearest) - shape.radius - radius;
    if (gap <= kTouching) {
      // Touching before any movement means that the cast starts in or against the shape, which is
      // not a hit.
      if (approach == 0) break;
      return RaycastHit{&collider, nearest + outwards * shape.radius, travelled};
    }
    const float closing = -glm::dot(outwards, ray.direction);
    // Written as a negation so that NaN ends the sweep too; zero would make the division below
    // fail.
    if (!(closing > 0)) break;
    // Head on, a gap of 9.5 is crossed in one step; at a closing rate of 0.5 the same gap takes 19
    // along the ray.
    travelled += gap / closing;
  }
  return std::nullopt;
}

void ReportStay(Collider& collider, Collider& other) {
  for (ITriggerStayHandler* handler : collider.GetNode().GetComponents<ITriggerStayHandler>()) {
    // Asked again before each handler, because the one before may have switched either collider
    // off.
    if (collider.IsActiveAndEnabled() && other.IsActiveAndEnabled()) RunGuarded([&] { handler->OnTriggerStay(other); });
  }
}

}  // namespace

void Codec<LayerMask>::Read(LayerMask& target, const Value& value, ReadContext&) {
  target = value.Text() == "all" ? LayerMask::All() : LayerMask();
  if (value.Text() == "all" || value.Text() == "none") return;
  for (const Value& layer : value.AsList()) {
    // Layers 0 and 3 give bits 1 | 8 = 9; a repeated number changes nothing.
    target.bits |= LayerMask::Of(static_cast<int>(layer.AsInteger(0, LayerMask::kLayerCount - 1))).bits;
  }
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, const CastFilter& filter) {
  const auto hits = RaycastAll(ray, filter);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, const CastFilter& filter) {
  return SphereCastAll(ray, 0, filter);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, const CastFilter& filter) {
  // With a direction of length 1, the distance travelled and maxDistance are both in world units.
  const Ray path{ray.origin, Normalized(ray.direction)};
  std::vector<RaycastHit> hits;
  for (Collider* collider : Collider::AllEnabled()) {
    if (!filter.layers.Contains(collider->GetNode().Layer())) continue;
    if (collider->isTrigger && filter.triggers == QueryTriggerInteraction::Ignore) continue;
    if (auto hit = Sweep(path, radius, filter.maxDistance, *collider)) hits.push_back(std::move(*hit));
  }
  // Stable, so hits at equal distance keep the order of the enabled colliders.
  std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
  return hits;
}

void Physics::ReportTriggerContacts() {
  if (std::ranges::none_of(Collider::AllEnabled(), &Collider::isTrigger)) return;
  struct Body {
    Collider* collider;
    Shape shape;
    Bounds bounds;
  };
  // A copy, because a handler may switch colliders on and off.
  std::vector<Body> bodies;
  bodies.reserve(Collider::AllEnabled().size());
  for (Collider* collider : Collider::AllEnabled()) {
    const Shape shape = collider->WorldShape();
    bodies.push_back({collider, shape, shape.GetBounds()});
  }
  for (auto a = bodies.begin(); a != bodies.end(); ++a) {
    // Starting after a meets each pair once; ReportStay is then called for both sides.
    for (auto b = a + 1; b != bodies.end(); ++b) {
      if (!a->collider->isTrigger && !b->collider->isTrigger) continue;
      if (&a->collider->GetNode() == &b->collider->GetNode()) continue;
      // The bounds go first, to spare most distant pairs the exact test.
      if (!a->bounds.Intersects(b->bounds) || !a->shape.Overlaps(b->shape)) continue;
      ReportStay(*a->collider, *b->collider);
      ReportStay(*b->collider, *a->collider);
    }
  }
}

}  // namespace vornic
