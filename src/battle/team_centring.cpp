/*
 * Shifts its node along x in the late step, so that the middle of the filled places lands where
 * the middle of the whole formation would be.
 */
#include "battle/team_centring.h"

#include "battle/base_character_entity.h"
#include "battle/base_game_play_formation.h"
#include "platform/content/schema.h"

namespace vornic {

void TeamCentring::Describe(Schema<TeamCentring>& schema) {
  schema.Base<Component>();
  schema.Field("formation", &TeamCentring::formation);
}

void TeamCentring::OnCreate() { origin = GetNode().LocalPosition(); }

void TeamCentring::OnLateFrame() {
  if (!formation) return;
  float places = 0;
  int placeCount = 0;
  float filled = 0;
  int filledCount = 0;
  const auto& containers = formation->containers;
  for (const Handle<Node>& container : containers) {
    if (!container) continue;
    places += container->LocalPosition().x;
    ++placeCount;
  }
  // The helper, past the last place, stands where it always does.
  for (const auto& [position, hero] : formation->Characters()) {
    if (!hero || position < 0 || position >= static_cast<int>(containers.size()) || !containers[position]) continue;
    filled += containers[position]->LocalPosition().x;
    ++filledCount;
  }
  // Starts from the stored origin, not the current position, or the shift would add up frame after
  // frame.
  Vector3 shown = origin;
  // With places at -4, -2, 0, 2 and 4 and the last one free, the means are 0 and -1, so the team
  // moves by +1. A counted hero's place was counted above too, so placeCount is not 0 here.
  if (filledCount > 0) shown.x += places / static_cast<float>(placeCount) - filled / static_cast<float>(filledCount);
  if (GetNode().LocalPosition() != shown) GetNode().SetLocalPosition(shown);
}

}  // namespace vornic
