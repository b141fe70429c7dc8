/*
 * Fills a team's slots with character models and keeps a map from slot position to the combatant
 * standing there. A team comes either from the current player's saved formation for a battle type
 * or from a given list of items, and both ways clear the old team first. Each placement ends in
 * Place, which checks the item, empties the node, instantiates the model and registers it. The
 * helper goes the same way, under the position just past the last slot.
 */
#include "battle/base_game_play_formation.h"

#include <algorithm>

#include "battle/base_character_entity.h"
#include "battle/battle_context.h"
#include "battle/ui/ui_character_stats.h"
#include "data/item.h"
#include "platform/content/schema.h"
#include "platform/core/log.h"
#include "presentation/ui/transform_helpers.h"

namespace vornic {
namespace {

// Builds a temporary record from the helper's main character, with the fixed id "_Helper", so that
// Place can treat it like an owned item. It is not added to PlayerItem::DataMap() here.
PlayerItem::Ptr MainCharacterOf(const Player& helper) {
  auto item = std::make_shared<PlayerItem>();
  item->SetId("_Helper");
  item->SetDataId(helper.MainCharacter());
  item->SetExp(helper.MainCharacterExp());
  return item;
}

}  // namespace

void BaseGamePlayFormation::Describe(Schema<BaseGamePlayFormation>& schema) {
  using Self = BaseGamePlayFormation;
  schema.Base<Component>();
  schema.Field("containers", &Self::containers);
  schema.Field("helperContainer", &Self::helperContainer);
  schema.Field("uiFormationCharacters", &Self::uiFormationCharacters);
  schema.Operation("SetFormationCharactersForStage", &Self::SetFormationCharactersForStage);
  schema.Operation("SetFormationCharactersForArena", &Self::SetFormationCharactersForArena);
  schema.Operation("SetFormationCharactersForRaidBoss", &Self::SetFormationCharactersForRaidBoss);
  schema.Operation("SetFormationCharactersForClanBoss", &Self::SetFormationCharactersForClanBoss);
  schema.Operation("ClearCharacters", &Self::ClearCharacters);
}

void BaseGamePlayFormation::SetFormationCharacters(EBattleType battleType) {
  const std::string formationName = BattleContext::FormationNameFor(battleType);
  ClearCharacters();
  for (int position = 0; position < SlotCount(); ++position) {
    const auto slot = PlayerFormation::TryGetData(formationName, position);
    if (slot) SetCharacter(position, PlayerItem::DataMap().Get(slot->ItemId()));
  }
  if (const auto helper = BattleContext::Helper()) SetHelperCharacter(MainCharacterOf(*helper));
}

void BaseGamePlayFormation::SetCharacters(const PlayerItem::List& items, const std::vector<int>& bossIndexes) {
  ClearCharacters();
  // Stops at the shorter of the two: with 3 slots and 5 items, items 0 to 2 are placed and the
  // rest are ignored. A null item leaves its slot empty without shifting those after it.
  for (int position = 0; position < std::min(SlotCount(), static_cast<int>(items.size())); ++position) {
    SetCharacter(position, items[position], std::ranges::count(bossIndexes, position) > 0);
  }
  if (uiFormationCharacters) uiFormationCharacters->SetFormation(*this);
}

BaseCharacterEntity* BaseGamePlayFormation::SetCharacter(int position, const PlayerItem::Ptr& item, bool isBoss) {
  // Also keeps callers off the helper's position: with 5 slots, 0 to 4 are accepted and 5 is
  // refused.
  if (position < 0 || position >= SlotCount()) return nullptr;
  BaseCharacterEntity* character = Place(position, containers[position], item);
  if (character) character->SetIsBoss(isBoss);
  return character;
}

BaseCharacterEntity* BaseGamePlayFormation::SetHelperCharacter(const PlayerItem::Ptr& item) {
  return Place(SlotCount(), helperContainer, item);
}

BaseCharacterEntity* BaseGamePlayFormation::Place(int position, Node* container, const PlayerItem::Ptr& item) {
  const CharacterItem* data = item ? item->CharacterData() : nullptr;
  if (!container || !data) return nullptr;
  if (!data->model) {
    Log::Warning("Character's model is empty, this MUST be set");
    return nullptr;
  }

  // Emptied only after the checks above, so a refused item leaves the previous occupant standing
  // and registered.
  TransformHelpers::RemoveAllChildren(*container);
  auto& character = Template<BaseCharacterEntity>(data->model).Instantiate(container);
  character.SetFormation(this, position, container);
  character.SetItem(item);
  characters.Set(position, &character);
  return &character;
}

void BaseGamePlayFormation::ClearCharacters() {
  for (const Node* container : containers) {
    if (container) TransformHelpers::RemoveAllChildren(*container);
  }
  if (helperContainer) TransformHelpers::RemoveAllChildren(*helperContainer);
  characters.Clear();
}

}  // namespace vornic
