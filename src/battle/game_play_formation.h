#pragma once

#include <vector>

#include "battle/base_game_play_formation.h"
#include "platform/content/assets.h"

namespace vornic {

class CharacterEntity;
class UICharacterStats;

/// One side of a turn-based battle, or the preview of the player's team outside it.
class GamePlayFormation : public BaseGamePlayFormation {
 public:
  Handle<GamePlayFormation> foeFormation;

  static void Describe(Schema<GamePlayFormation>& schema);
  void OnStart() override;

  BaseCharacterEntity* SetCharacter(int position, const PlayerItem::Ptr& item, bool isBoss = false) override;
  BaseCharacterEntity* SetHelperCharacter(const PlayerItem::Ptr& item) override;
  /// Null unless both the template and the container are set.
  static UICharacterStats* InstantiateStatsUI(const Template<UICharacterStats>& prefab, Node* container,
                                              CharacterEntity& entity);

  /// In slot order.
  std::vector<CharacterEntity*> Members() const;
  /// Only the dead, or only the living.
  std::vector<CharacterEntity*> Members(bool deadCharacter) const;
  bool IsAnyCharacterAlive() const { return !Members(false).empty(); }
  int CountDeadCharacters() const { return static_cast<int>(Members(true).size()); }
  void Revive();
  void SetActiveDeadCharacters(bool isActive);
  /// Marks the dead or the living members, and unmarks the others.
  void SetCharactersSelectable(bool selectable, bool deadCharacter = false);
  bool TryGetHeadingToFoeRotation(Quaternion& rotation) const;

  RoutineHandle MoveCharactersToFormation(bool stillForceMoving);
  Routine MoveCharactersToFormationRoutine(bool stillForceMoving);
  RoutineHandle ForceCharactersPlayMoving(float duration);
  Routine ForceCharactersPlayMovingRoutine(float duration);

 private:
  CharacterEntity* GiveStats(BaseCharacterEntity* placed);

  OrderedMap<int, Handle<UICharacterStats>> uiStats;
};

}  // namespace vornic
