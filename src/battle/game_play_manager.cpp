/*
 * Runs a turn-based battle from the first wave to its end. OnCreate links the two formations and
 * fills the player's, and StartGame brings in the foes and asks for the first turn. From then on
 * RequestTurn marks a turn as due, and HandOutDueTurns serves it once nobody is busy: it either
 * ends the wave or the battle, or lets NewTurn pick who acts. The end of that action asks for the
 * next turn. OnFrame takes the player's taps and retries a turn that had to wait.
 */
#include "battle/game_play_manager.h"

#include <algorithm>

#include "battle/character_entity.h"
#include "battle/environment_manager.h"
#include "battle/game_play_formation.h"
#include "battle/ui/ui_battle_menus.h"
#include "battle/ui/ui_character_action_manager.h"
#include "battle/ui/ui_character_stats.h"
#include "battle/ui/ui_characters_queue.h"
#include "battle/wave.h"
#include "data/environment_data.h"
#include "data/stage.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/pointer.h"
#include "presentation/input/input_manager.h"

namespace vornic {
namespace {

/// A stunned combatant's turn takes no time, so a long run of them is spread over frames.
constexpr int kMaxTurnsPerFrame = 64;

GamePlayManager::Combatants Joined(GamePlayManager::Combatants first, const GamePlayManager::Combatants& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

void GamePlayManager::Describe(Schema<GamePlayManager>& schema) {
  using Self = GamePlayManager;
  schema.Base<BaseGamePlayManager>();
  schema.Field("inputCamera", &Self::inputCamera);
  schema.Field("teamAFormation", &Self::teamAFormation);
  schema.Field("teamBFormation", &Self::teamBFormation);
  schema.Field("environmentManager", &Self::environmentManager);
  schema.Field("mapCenter", &Self::mapCenter);
  schema.Field("spawnOffset", &Self::spawnOffset);
  schema.Field("formationMoveSpeed", &Self::formationMoveSpeed);
  schema.Field("doActionMoveSpeed", &Self::doActionMoveSpeed);
  schema.Field("actionDoneMoveSpeed", &Self::actionDoneMoveSpeed);
  schema.Field("beforeMoveToNextWaveDelay", &Self::beforeMoveToNextWaveDelay);
  schema.Field("moveToNextWaveDelay", &Self::moveToNextWaveDelay);
  schema.Field("uiCharacterStatsContainer", &Self::uiCharacterStatsContainer);
  schema.Field("uiCharacterStatsPrefab", &Self::uiCharacterStatsPrefab);
  schema.Field("uiFoeStatsPrefab", &Self::uiFoeStatsPrefab);
  schema.Field("uiHelperStatsPrefab", &Self::uiHelperStatsPrefab);
  schema.Field("uiCharactersQueue", &Self::uiCharactersQueue);
  schema.Field("uiCharacterActionManager", &Self::uiCharacterActionManager);
}

GamePlayManager* GamePlayManager::Current() { return dynamic_cast<GamePlayManager*>(Singleton()); }

const Stage* GamePlayManager::CastedStage() { return dynamic_cast<const Stage*>(PlayingStage()); }

int GamePlayManager::MaxWave() {
  // A battle that is not a stage has a single wave; a stage battle without stage data has none.
  if (BattleType() != EBattleType::Stage) return 1;
  return CastedStage() ? static_cast<int>(CastedStage()->waves.size()) : 0;
}

Vector3 GamePlayManager::MapCenterPosition() const { return mapCenter ? mapCenter->Position() : Vector3(0); }

void GamePlayManager::OnCreate() {
  BaseGamePlayManager::OnCreate();
  if (!inputCamera) inputCamera = Camera::Main();
  // These defaults must be in place before the formations are filled below, since a formation
  // takes its templates from here while it places characters.
  if (!uiFoeStatsPrefab) uiFoeStatsPrefab = uiCharacterStatsPrefab;
  if (!uiHelperStatsPrefab) uiHelperStatsPrefab = uiCharacterStatsPrefab;
  if (uiCharacterActionManager) uiCharacterActionManager->Hide();

  // If either formation is missing, currentTeamFormation is not set here, and OnStart then starts
  // no battle.
  if (Require(teamAFormation, "teamAFormation") && Require(teamBFormation, "teamBFormation")) {
    SetupTeamAFormation();
    SetupTeamBFormation();
  }
  if (Require(environmentManager, "environmentManager")) SetupEnvironment();
}

void GamePlayManager::SetupTeamAFormation() {
  teamAFormation->ClearCharacters();
  teamAFormation->foeFormation = teamBFormation;
  currentTeamFormation = teamAFormation;
  teamAFormation->SetFormationCharacters(BattleType());
}

void GamePlayManager::SetupTeamBFormation() {
  teamBFormation->ClearCharacters();
  teamBFormation->foeFormation = teamAFormation;
}

void GamePlayManager::SetupEnvironment() {
  // Without data for this battle the environment manager keeps the tiles it was set up with.
  if (const EnvironmentData* data = BattleEnvironment()) environmentManager->spawningObjects = data->environmentObjects;
  environmentManager->SpawnObjects();
  // The scenery stands still until the team travels.
  SetSceneryPaused(true);
}

void GamePlayManager::SetSceneryPaused(bool isPause) {
  if (environmentManager) environmentManager->isPause = isPause;
}

void GamePlayManager::OnStart() {
  currentWave = 0;
  if (currentTeamFormation) StartRoutine(StartGame());
}

Routine GamePlayManager::StartGame() {
  co_await EndOfFrame();
  // In the arena both sides take their places at the same time, and a fixed delay stands in for
  // the walk. Elsewhere the team arrives first and then travels to its foes.
  if (BattleType() == EBattleType::Arena) {
    currentTeamFormation->MoveCharactersToFormation(false);
    NextWave();
    currentTeamFormation->foeFormation->MoveCharactersToFormation(false);
    co_await Seconds(moveToNextWaveDelay);
  } else {
    co_await currentTeamFormation->MoveCharactersToFormationRoutine(true);
    co_await TravelToNextWave();
  }
  RequestTurn();
}

Routine GamePlayManager::MoveToNextWave() {
  // Leaves the beaten foes on the field for a while before they are cleared away.
  co_await Seconds(beforeMoveToNextWaveDelay);
  currentTeamFormation->foeFormation->ClearCharacters();
  co_await TravelToNextWave();
  RequestTurn();
}

Routine GamePlayManager::TravelToNextWave() {
  // The fallen are hidden while the scenery scrolls past the walking team, and shown again once it
  // stops.
  currentTeamFormation->SetActiveDeadCharacters(false);
  SetSceneryPaused(false);
  co_await currentTeamFormation->ForceCharactersPlayMovingRoutine(moveToNextWaveDelay);
  SetSceneryPaused(true);
  currentTeamFormation->SetActiveDeadCharacters(true);
  // Has to come before the foes are told to move, because it is what places them.
  NextWave();
  co_await currentTeamFormation->foeFormation->MoveCharactersToFormationRoutine(false);
}

void GamePlayManager::NextWave() {
  const Wave wave = MakeWave(currentWave);
  if (wave.foes.empty()) Log::Error("Missing Foes Data");

  GamePlayFormation& foes = *currentTeamFormation->foeFormation;
  foes.SetCharacters(wave.foes, wave.bossIndexes);
  foes.Revive();
  BaseCharacterEntity* boss = foes.Characters().Get(0);
  // Follows Revive so that the wave's own value is the one that stays. The boss is looked for in
  // slot 0 only.
  if (boss && wave.bossHp) boss->SetHp(static_cast<float>(*wave.bossHp));

  // From here on currentWave is the number of waves begun. With three waves it is 3 during the
  // last, so EndsWithoutTurn finds 3 < 3 false and the battle is won.
  ++currentWave;
  if (uiCharactersQueue) uiCharactersQueue->NewWavePrepared();
}

void GamePlayManager::NotifyEndAction(CharacterEntity* character) {
  // Only the combatant whose turn it is can end it; a late call from another one is ignored.
  if (character && character == activeCharacter) RequestTurn();
}

void GamePlayManager::RequestTurn() {
  // The request is only noted. If it cannot be served now, the flag stays set and OnFrame tries
  // again.
  isTurnDue = true;
  HandOutDueTurns();
}

// A skipped turn asks for the next from inside `NewTurn`; this loop serves it, so that the stack stays flat.
void GamePlayManager::HandOutDueTurns() {
  // A nested call leaves at once; the loop already running sees the flag that it has set.
  if (std::exchange(isHandingOutTurns, true)) return;
  for (int turns = 0; isTurnDue && turns < kMaxTurnsPerFrame; ++turns) {
    // Leaves isTurnDue set, so the turn is put off and not lost.
    if (IsOnHold() || std::ranges::any_of(Everyone(), &CharacterEntity::IsBusy)) break;
    // Cleared before the turn runs, because a skipped turn sets it again from within.
    isTurnDue = false;
    // An exception that escaped this loop would skip the reset of isHandingOutTurns below, and
    // then no later call would get past the first line.
    RunGuarded([this] {
      if (activeCharacter) activeCharacter->ResetStates();
      if (!EndsWithoutTurn()) NewTurn();
    });
  }
  isHandingOutTurns = false;
}

bool GamePlayManager::EndsWithoutTurn() {
  // When both sides have fallen, the player has lost.
  const bool hasLost = !currentTeamFormation->IsAnyCharacterAlive();
  if (!hasLost && currentTeamFormation->foeFormation->IsAnyCharacterAlive()) return false;

  // With nobody active, a late NotifyEndAction cannot ask for a turn while the ending or the next
  // wave is under way, and taps have no effect.
  activeCharacter = nullptr;
  if (hasLost) {
    StartRoutine(LoseGameRoutine());
  } else {
    StartRoutine(currentWave < MaxWave() ? MoveToNextWave() : WinGameRoutine());
  }
  return true;
}

// Picks whoever has gathered the most time. Each living combatant gains its speed per turn, and
// the one who has just acted starts again from 0. With speeds 10 and 7, the counts 10 and 7 give
// the first the turn, then 10 and 14 the second, then 20 and 7 the first again.
void GamePlayManager::UpdateActivatingCharacter() {
  if (activeCharacter) activeCharacter->SetCurrentTimeCount(0);

  CharacterEntity* chosen = nullptr;
  for (CharacterEntity* character : Everyone()) {
    // At least 1, so that even a combatant without speed gets a turn in time.
    const int speed = std::max(1, TruncateToInt(character->GetTotalAttributes().spd));
    character->SetCurrentTimeCount(character->IsAlive() ? SaturatingAdd(character->CurrentTimeCount(), speed) : 0);
    // On a tie the earlier one in Everyone stays chosen, which puts team A before team B. The dead
    // are held at 0, so anyone alive beats them.
    if (!chosen || character->CurrentTimeCount() > chosen->CurrentTimeCount()) chosen = character;
  }
  // The queue still sees whose turn has just ended.
  if (uiCharactersQueue) uiCharactersQueue->CharacterActivated();
  activeCharacter = chosen;
}

void GamePlayManager::NewTurn() {
  UpdateActivatingCharacter();
  // EndsWithoutTurn has just found someone alive on both sides, so there is a combatant to choose.
  CharacterEntity& active = *activeCharacter;
  // The countdowns and the reset come before the tests below, so that whatever they change already
  // counts for this turn.
  active.DecreaseBuffsTurn();
  active.DecreaseSkillsTurn();
  active.ResetStates();

  if (!active.IsAlive() || active.IsStun()) {
    active.NotifyEndAction();
  } else if (active.IsProvoked()) {
    active.DoProvokedAction();
  } else if (!active.IsPlayerCharacter() || IsAutoPlay()) {
    active.RandomAction();
  } else if (Require(uiCharacterActionManager, "uiCharacterActionManager")) {
    // The turn now stays open until the player, or auto-play being switched on, starts an action.
    uiCharacterActionManager->Show();
  }
}

void GamePlayManager::OnFrame() {
  // While the pause menu is up, time stands still, taps are not read and no turn is handed out.
  if (uiPauseGame && uiPauseGame->IsVisible()) return GameTime::SetTimeScale(0);

  FollowAutoPlay();
  // The double speed is dropped as soon as the battle is ending.
  GameTime::SetTimeScale(!isEnding && IsSpeedMultiply() ? 2 : 1);
  if (Input::GetMouseButtonDown(0)) TakeTap();
  HandOutDueTurns();
}

void GamePlayManager::FollowAutoPlay() {
  const bool isAuto = IsAutoPlay();
  // isAutoPlayDirty holds the setting of the last frame, so the rest runs only in the frame in
  // which auto-play is switched on.
  if (std::exchange(isAutoPlayDirty, isAuto) == isAuto || !isAuto) return;

  if (uiCharacterActionManager) uiCharacterActionManager->Hide();
  // An action already under way is left to finish; only a turn still waiting for its choice is
  // played here.
  if (!activeCharacter || activeCharacter->IsDoingAction()) return;
  ClearTargetMarks();
  activeCharacter->RandomAction();
}

void GamePlayManager::TakeTap() {
  const Vector2 point = InputManager::MousePosition();
  if (!activeCharacter || !activeCharacter->IsPlayerCharacter() || Pointers::IsOverWidget(point)) return;
  if (!Require(inputCamera, "inputCamera")) return;

  // The tap goes through scenery, and through combatants that the action cannot be aimed at.
  for (const RaycastHit& hit : Physics::RaycastAll(inputCamera->ScreenPointToRay(point))) {
    // The first hit that DoAction accepts ends the search, and the marks go because the choice is
    // made.
    if (activeCharacter->DoAction(hit.collider->GetNode().GetComponent<CharacterEntity>())) return ClearTargetMarks();
  }
}

void GamePlayManager::ClearTargetMarks() {
  teamAFormation->SetCharactersSelectable(false);
  teamBFormation->SetCharactersSelectable(false);
}

void GamePlayManager::ShowTargetScopesOrDoAction(CharacterEntity& character) {
  // Only sets the marks; the action follows from a tap. Going through everyone also removes marks
  // left from an earlier choice.
  for (CharacterEntity* candidate : Everyone()) candidate->SetSelectable(character.CanTarget(*candidate));
}

// Sides are seen from the character: for a foe, the allies are the foe formation. GetFoes then
// follows the link back that SetupTeamBFormation has set.
GamePlayFormation& GamePlayManager::AlliesOf(const CharacterEntity& character) const {
  return character.IsPlayerCharacter() ? *currentTeamFormation : *currentTeamFormation->foeFormation;
}

GamePlayManager::Combatants GamePlayManager::GetFoes(const CharacterEntity& character, bool deadCharacter) const {
  return AlliesOf(character).foeFormation->Members(deadCharacter);
}

GamePlayManager::Combatants GamePlayManager::GetAllies(const CharacterEntity& character, bool deadCharacter) const {
  return AlliesOf(character).Members(deadCharacter);
}

GamePlayManager::Combatants GamePlayManager::GetAllCharacters(bool deadCharacter) const {
  return Joined(teamAFormation->Members(deadCharacter), teamBFormation->Members(deadCharacter));
}

// Team A comes first, each side in slot order; UpdateActivatingCharacter settles ties by this
// order.
GamePlayManager::Combatants GamePlayManager::Everyone() const {
  return Joined(teamAFormation->Members(), teamBFormation->Members());
}

void GamePlayManager::OnRevive() {
  BaseGamePlayManager::OnRevive();
  // Must precede the request, or EndsWithoutTurn would find the team still fallen and declare the
  // loss again.
  currentTeamFormation->Revive();
  RequestTurn();
}

int GamePlayManager::CountDeadCharacters() const {
  return currentTeamFormation ? currentTeamFormation->CountDeadCharacters() : 0;
}

BaseCharacterEntity* GamePlayManager::GetBossCharacterEntity() const {
  if (!currentTeamFormation) return nullptr;
  // Only the living are searched, so a fallen boss gives null.
  const Combatants foes = currentTeamFormation->foeFormation->Members(false);
  const auto boss = std::ranges::find_if(foes, &CharacterEntity::IsBoss);
  return boss == foes.end() ? nullptr : *boss;
}

}  // namespace vornic
