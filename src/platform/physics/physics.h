#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"

namespace vornic {

/// Whether a cast reports triggers. By default it does.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
constexpr auto EnumNames(QueryTriggerInteraction) { return "UseGlobal Ignore Collide"; }

/// Where a cast met a collider.
struct RaycastHit {
  Handle<Collider> collider;
  /// On the collider's surface.
  Vector3 point{0};
  /// How far the cast had travelled.
  float distance = 0;
};

/// What a cast looks for.
struct CastFilter {
  float maxDistance = std::numeric_limits<float>::infinity();
  LayerMask layers = LayerMask::All();
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

/// Casts and trigger contacts. Hits come nearest first; a shape in which a cast starts is not reported.
class Physics {
 public:
  static std::optional<RaycastHit> Raycast(const Ray& ray, const CastFilter& filter = {});
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, const CastFilter& filter = {});
  static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, const CastFilter& filter = {});

  static void ReportTriggerContacts();
};

}  // namespace vornic
