#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "platform/content/assets.h"
#include "platform/core/node.h"

namespace vornic {

class BaseCharacterEntity;
class UIArenaResult;
class UIClanEventResult;
class UICombatText;
class UILose;
class UIPauseGame;
class UIPlayer;
class UIRaidEventResult;
class UIWin;
struct FinishClanBossBattleResult;
struct FinishDuelResult;
struct FinishRaidBossBattleResult;
struct FinishStageResult;

/// What every kind of battle scene needs: the player's two settings, the combat texts, and the ways a battle can end.
class BaseGamePlayManager : public Component, public BattleContext {
 public:
  using Action = std::function<void()>;

  Handle<Node> combatTextContainer;
  Template<UICombatText> combatDamagePrefab;
  Template<UICombatText> combatCriticalPrefab;
  Template<UICombatText> combatBlockPrefab;
  Template<UICombatText> combatHealPrefab;
  Template<UICombatText> combatPoisonPrefab;
  Template<UICombatText> combatMissPrefab;
  Template<UICombatText> combatResistPrefab;
  Handle<UIWin> uiWin;
  Handle<UILose> uiLose;
  Handle<UIArenaResult> uiArenaResult;
  Handle<UIRaidEventResult> uiRaidEventResult;
  Handle<UIClanEventResult> uiClanEventResult;
  Handle<UIPlayer> uiFriendRequest;
  Handle<UIPauseGame> uiPauseGame;
  float winGameDelay = 2;
  float loseGameDelay = 2;
  float multiHitCountCombatTextSpawnDelay = 0.5F;

  static void Describe(Schema<BaseGamePlayManager>& schema);
  /// Null outside the battle scene.
  static BaseGamePlayManager* Singleton();
  /// Counts nothing while the battle is on hold.
  static void IncreaseTotalDamage(int damage);

  void OnCreate() override;
  void OnDestroy() override;

  bool IsAutoPlay();
  void SetIsAutoPlay(bool value);
  bool IsSpeedMultiply();
  void SetIsSpeedMultiply(bool value);
  bool IsEnding() const { return isEnding; }
  /// While a report or a restart is under way, and for good once one has succeeded.
  bool IsOnHold() const { return isRequestPending || settlement != Settlement::Open; }

  Routine WinGameRoutine();
  Routine LoseGameRoutine();
  virtual void WinGame();
  // `onError` runs when the player confirms the error dialog. Only a stage can be revived or restarted.
  virtual void Revive(const Action& onError = {});
  virtual void Giveup(const Action& onError = {});
  virtual void Restart(const Action& onError = {});
  virtual void OnRevive();
  virtual int CountDeadCharacters() const = 0;
  virtual BaseCharacterEntity* GetBossCharacterEntity() const = 0;

  void SpawnDamageText(int amount, BaseCharacterEntity& character, int hitCount);
  void SpawnCriticalText(int amount, BaseCharacterEntity& character, int hitCount);
  void SpawnBlockText(int amount, BaseCharacterEntity& character, int hitCount);
  void SpawnHealText(int amount, BaseCharacterEntity& character, int hitCount);
  void SpawnPoisonText(int amount, BaseCharacterEntity& character, int hitCount);
  void SpawnMissText(BaseCharacterEntity& character, int hitCount);
  void SpawnResistText(BaseCharacterEntity& character, int hitCount);
  Routine SpawnCombatAmountText(Template<UICombatText> prefab, int amount, Handle<BaseCharacterEntity> character,
                                int hitCount);
  Routine SpawnCombatText(Template<UICombatText> prefab, std::string text, Handle<BaseCharacterEntity> character,
                          int hitCount);

 protected:
  bool isAutoPlayDirty = false;
  bool isEnding = false;

 private:
  /// How far the battle is from being over for the service.
  enum class Settlement { Open, Reported, Left };

  void LoseGame();
  void Finish(EBattleResult result, const Action& retry);
  void SendReport(EBattleResult result, bool showsResult, Action onError);
  template <class Result>
  std::function<void(const Result&)> OnReported(bool showsResult, void (*apply)(const Result&) = nullptr);
  std::function<void(const std::string&)> OnRefused(Action onError);
  void ShowResult(const FinishStageResult& result);
  void ShowResult(const FinishDuelResult& result);
  void ShowResult(const FinishRaidBossBattleResult& result);
  void ShowResult(const FinishClanBossBattleResult& result);
  void ShowWinPanel();
  void Settle();
  void Leave();
  /// While a request is under way, keeps the step for when it has ended.
  bool WaitsForRequest(Action step);
  void EndRequest();
  Routine SpawnCombatTexts(Template<UICombatText> prefab, int amount, std::optional<std::string> text,
                           Handle<BaseCharacterEntity> character, int hitCount);

  std::optional<bool> isAutoPlay;
  std::optional<bool> isSpeedMultiply;
  bool isRequestPending = false;
  Settlement settlement = Settlement::Open;
  /// What came up while a request was under way.
  std::vector<Action> heldBack;
};

}  // namespace vornic
