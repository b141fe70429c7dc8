/*
 * Fills the recycle bounds with a row of randomly picked tiles and scrolls them to the left.
 * SpawnObjects builds the row, and OnFrame shifts it and moves a tile that has left the bounds
 * from the front to the back. Both rely on the list running from left to right.
 */
#include "battle/environment_manager.h"

#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"

namespace vornic {

Bounds EnvironmentObject::GetBounds() const {
  const auto* box = GetNode().GetComponent<BoxCollider>();
  return box ? box->GetBounds() : Bounds{GetNode().Position()};
}

void EnvironmentManager::Describe(Schema<EnvironmentManager>& schema) {
  schema.Base<Component>();
  schema.Field("recycleBounds", &EnvironmentManager::recycleBounds);
  schema.Field("spawningObjects", &EnvironmentManager::spawningObjects);
  schema.Field("moveSpeed", &EnvironmentManager::moveSpeed);
  schema.Field("isPause", &EnvironmentManager::isPause);
  schema.Field("spawnOnAwake", &EnvironmentManager::spawnOnAwake);
}

void EnvironmentManager::OnCreate() {
  if (spawnOnAwake) SpawnObjects();
}

void EnvironmentManager::SpawnObjects() {
  // The list is emptied before the old tiles go, and a tile that no longer exists is skipped.
  for (const EnvironmentObject* tile : std::exchange(objects, {})) {
    if (tile) tile->GetNode().Destroy();
  }
  isSpawned = true;

  Vector3 place(recycleBounds.Min().x, recycleBounds.Max().y, recycleBounds.center.z);
  while (Require(!spawningObjects.empty(), "spawningObjects")) {
    const AnyTemplate& picked = spawningObjects[Random::Range(0, static_cast<int>(spawningObjects.size()))];
    auto& tile = Template<EnvironmentObject>(picked).Instantiate(&GetNode());
    tile.GetNode().SetPosition(place);
    tile.GetNode().SetActive(true);
    objects.emplace_back(&tile);

    const Bounds bounds = tile.GetBounds();
    // The row ends with the first tile outside the bounds, or with one that covers their whole
    // width. For bounds from -10 to 10 and tiles 8 wide that reach right from their position,
    // tiles stand at -10, -2, 6 and 14.
    if (!bounds.Intersects(recycleBounds) || IsSpannedBy(bounds)) return;
    const float next = place.x + bounds.size.x;
    // Without this check a tile of no width would keep the loop laying tiles on one spot forever.
    if (next <= place.x) return Log::Warning("The scenery tile \"{}\" has no width", tile.Name());
    place.x = next;
  }
}

bool EnvironmentManager::IsSpannedBy(const Bounds& tile) const {
  return tile.Min().x <= recycleBounds.Min().x && tile.Max().x >= recycleBounds.Max().x;
}

void EnvironmentManager::OnFrame() {
  if (isPause || !isSpawned || objects.empty()) return;
  for (const auto& tile : objects) {
    tile->GetNode().SetPosition(tile->GetNode().Position() - kRight * (moveSpeed * GameTime::DeltaTime()));
  }

  // A copy of the handle, since pop_front would leave a reference dangling. At most one tile moves
  // to the back per frame.
  const Handle<EnvironmentObject> first = objects.front();
  if (first->GetBounds().Intersects(recycleBounds)) return;
  const EnvironmentObject& last = *objects.back();
  Vector3 place = first->GetNode().Position();
  // The gap comes from the width of the last tile, not of the one being moved, because tiles may
  // differ in width.
  place.x = last.GetNode().Position().x + last.GetBounds().size.x;
  first->GetNode().SetPosition(place);
  objects.pop_front();
  objects.push_back(first);
}

}  // namespace vornic
