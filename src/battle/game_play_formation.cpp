/*
 * Keeps one side's combatants together with their stats displays, and moves, marks and revives
 * them as a group. Whoever the base class places passes through GiveStats, which ties a display to
 * the slot. The group methods go through Members, which reads the slots afresh on each call. The
 * two routines can be awaited by another routine, or started on their own through the methods that
 * return a handle.
 */
#include "battle/game_play_formation.h"

#include <algorithm>

#include "app/game_instance.h"
#include "battle/character_entity.h"
#include "battle/game_play_manager.h"
#include "battle/ui/ui_character_stats.h"
#include "platform/content/scenes.h"
#include "platform/content/schema.h"

namespace vornic {

void GamePlayFormation::Describe(Schema<GamePlayFormation>& schema) {
  schema.Base<BaseGamePlayFormation>();
  schema.Field("foeFormation", &GamePlayFormation::foeFormation);
}

void GamePlayFormation::OnStart() {
  const GameInstance* game = GameInstance::Singleton();
  // Only the manage scene's formation fills itself; in a battle GamePlayManager places the
  // characters.
  if (game && Scenes::ActiveName() == game->manageScene) SetFormationCharactersForStage();
}

BaseCharacterEntity* GamePlayFormation::SetCharacter(int position, const PlayerItem::Ptr& item, bool isBoss) {
  return GiveStats(BaseGamePlayFormation::SetCharacter(position, item, isBoss));
}

BaseCharacterEntity* GamePlayFormation::SetHelperCharacter(const PlayerItem::Ptr& item) {
  return GiveStats(BaseGamePlayFormation::SetHelperCharacter(item));
}

CharacterEntity* GamePlayFormation::GiveStats(BaseCharacterEntity* placed) {
  auto* character = dynamic_cast<CharacterEntity*>(placed);
  // Also the way out when the base class has placed nobody, as the cast of a null pointer gives
  // null.
  if (!character) return nullptr;

  const int position = character->Position();
  // The slot's earlier display goes first, or two would be shown for one position.
  if (const UICharacterStats* replaced = uiStats.Get(position)) replaced->GetNode().Destroy();
  // Outside a battle there is no manager to supply templates, so the character stands without a
  // display.
  if (const GamePlayManager* manager = GamePlayManager::Current()) {
    const auto& ofTeam = character->IsPlayerCharacter() ? manager->uiCharacterStatsPrefab : manager->uiFoeStatsPrefab;
    // The position equal to SlotCount() belongs to the helper, whose template takes precedence
    // over that of the team.
    const auto& prefab = position == SlotCount() ? manager->uiHelperStatsPrefab : ofTeam;
    uiStats.Set(position, InstantiateStatsUI(prefab, manager->uiCharacterStatsContainer, *character));
  }
  return character;
}

UICharacterStats* GamePlayFormation::InstantiateStatsUI(const Template<UICharacterStats>& prefab, Node* container,
                                                        CharacterEntity& entity) {
  if (!prefab || !container) return nullptr;
  UICharacterStats& stats = prefab.Instantiate(container);
  stats.Attach(container, &entity);
  stats.Show();
  entity.SetUiCharacterStats(&stats);
  return &stats;
}

std::vector<CharacterEntity*> GamePlayFormation::Members() const {
  std::vector<CharacterEntity*> members;
  for (const auto& [position, character] : Characters()) {
    // Slots whose character is gone or of another type are left out, so callers need no null
    // check.
    if (auto* member = dynamic_cast<CharacterEntity*>(character.Get())) members.push_back(member);
  }
  return members;
}

std::vector<CharacterEntity*> GamePlayFormation::Members(bool deadCharacter) const {
  auto members = Members();
  // Removes those whose state is the opposite of the one wanted: asked for the dead, it drops each
  // member that is alive.
  std::erase_if(members, [&](const CharacterEntity* member) { return member->IsAlive() == deadCharacter; });
  return members;
}

void GamePlayFormation::Revive() {
  for (CharacterEntity* member : Members()) member->Revive();
}

void GamePlayFormation::SetActiveDeadCharacters(bool isActive) {
  for (CharacterEntity* member : Members(true)) member->GetNode().SetActive(isActive);
}

void GamePlayFormation::SetCharactersSelectable(bool selectable, bool deadCharacter) {
  // With selectable false every member is unmarked, whatever deadCharacter says.
  for (CharacterEntity* member : Members()) member->SetSelectable(selectable && member->IsAlive() != deadCharacter);
}

bool GamePlayFormation::TryGetHeadingToFoeRotation(Quaternion& rotation) const {
  // The rotation is written in either case; the result tells whether it really points at a foe
  // formation.
  rotation = foeFormation ? LookRotation(foeFormation->GetNode().Position() - GetNode().Position()) : kNoRotation;
  return foeFormation != nullptr;
}

RoutineHandle GamePlayFormation::MoveCharactersToFormation(bool stillForceMoving) {
  return StartRoutine(MoveCharactersToFormationRoutine(stillForceMoving));
}

Routine GamePlayFormation::MoveCharactersToFormationRoutine(bool stillForceMoving) {
  const GamePlayManager* manager = GamePlayManager::Current();
  for (CharacterEntity* member : Members()) {
    member->SetForcePlayMoving(stillForceMoving);
    // Each member heads for the container of its own slot.
    member->MoveTo(member->Container()->Position(), manager ? manager->formationMoveSpeed : 0);
  }
  // Checks only after a frame has passed, so the wait lasts at least one frame even if nobody has
  // to move. The members are collected anew each time, as the formation may change in between.
  do {
    co_await NextFrame();
  } while (std::ranges::any_of(Members(), &CharacterEntity::IsMovingToTarget));
}

RoutineHandle GamePlayFormation::ForceCharactersPlayMoving(float duration) {
  return StartRoutine(ForceCharactersPlayMovingRoutine(duration));
}

Routine GamePlayFormation::ForceCharactersPlayMovingRoutine(float duration) {
  for (CharacterEntity* member : Members()) member->SetForcePlayMoving(true);
  co_await Seconds(duration);
  // Asked for again after the wait, because pointers from before it may be out of date.
  for (CharacterEntity* member : Members()) member->SetForcePlayMoving(false);
}

}  // namespace vornic
