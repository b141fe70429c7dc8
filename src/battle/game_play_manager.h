#pragma once

#include <vector>

#include "battle/base_game_play_manager.h"

namespace vornic {

class Camera;
class CharacterEntity;
class EnvironmentManager;
class GamePlayFormation;
class Stage;
class UICharacterActionManager;
class UICharactersQueue;
class UICharacterStats;

/// Runs a turn-based battle: walks the teams in, places the waves and hands out the turns.
class GamePlayManager : public BaseGamePlayManager {
 public:
  using Combatants = std::vector<CharacterEntity*>;

  Handle<Camera> inputCamera;
  Handle<GamePlayFormation> teamAFormation;
  Handle<GamePlayFormation> teamBFormation;
  Handle<EnvironmentManager> environmentManager;
  Handle<Node> mapCenter;
  /// How far behind its slot a new combatant appears.
  float spawnOffset = 5;
  float formationMoveSpeed = 5;
  float doActionMoveSpeed = 8;
  float actionDoneMoveSpeed = 10;
  float beforeMoveToNextWaveDelay = 2;
  float moveToNextWaveDelay = 1;
  Handle<Node> uiCharacterStatsContainer;
  Template<UICharacterStats> uiCharacterStatsPrefab;
  Template<UICharacterStats> uiFoeStatsPrefab;
  Template<UICharacterStats> uiHelperStatsPrefab;
  Handle<UICharactersQueue> uiCharactersQueue;
  Handle<UICharacterActionManager> uiCharacterActionManager;

  static void Describe(Schema<GamePlayManager>& schema);
  /// `Singleton()` when it is of this class, else null.
  static GamePlayManager* Current();
  static const Stage* CastedStage();
  static int MaxWave();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnRevive() override;
  int CountDeadCharacters() const override;
  BaseCharacterEntity* GetBossCharacterEntity() const override;

  /// Null between waves and after the end.
  CharacterEntity* ActiveCharacter() const { return activeCharacter; }
  /// 0 until the first wave is placed.
  int CurrentWave() const { return currentWave; }
  /// The player's team.
  GamePlayFormation* CurrentTeamFormation() const { return currentTeamFormation; }
  Vector3 MapCenterPosition() const;

  virtual void SetupTeamAFormation();
  virtual void SetupTeamBFormation();
  virtual void SetupEnvironment();
  virtual void NextWave();
  virtual void UpdateActivatingCharacter();
  virtual void NewTurn();
  /// Ends the active combatant's turn, as soon as every counter and projectile has ended.
  virtual void NotifyEndAction(CharacterEntity* character);
  /// Marks whom the player may tap for the character's chosen action.
  void ShowTargetScopesOrDoAction(CharacterEntity& character);

  // In slot order, and either only the living or only the dead.
  Combatants GetFoes(const CharacterEntity& character, bool deadCharacter = false) const;
  Combatants GetAllies(const CharacterEntity& character, bool deadCharacter = false) const;
  Combatants GetAllCharacters(bool deadCharacter = false) const;
  /// Team A and then team B, dead or alive.
  Combatants Everyone() const;

 private:
  Routine StartGame();
  Routine MoveToNextWave();
  Routine TravelToNextWave();
  void SetSceneryPaused(bool isPause);
  void RequestTurn();
  void HandOutDueTurns();
  bool EndsWithoutTurn();
  void FollowAutoPlay();
  void TakeTap();
  void ClearTargetMarks();
  GamePlayFormation& AlliesOf(const CharacterEntity& character) const;

  Handle<CharacterEntity> activeCharacter;
  int currentWave = 0;
  Handle<GamePlayFormation> currentTeamFormation;
  bool isTurnDue = false;
  bool isHandingOutTurns = false;
};

}  // namespace vornic
