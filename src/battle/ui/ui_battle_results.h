#pragma once

#include <memory>

#include "platform/ui/widgets.h"
#include "presentation/ui/ui_data_item.h"
#include "service/results.h"

namespace vornic {

class Animator;
class BaseStage;
class UICurrency;
class UIItemList;
class UIPlayer;
class UIStamina;

/// A panel that shows the service's answer to a finished battle, and leads back to the manage scene.
template <class Result>
class UIBattleResult : public UIDataItemOf<std::shared_ptr<const Result>> {
 public:
  Handle<Button> buttonGoToManageScene;

  static void Describe(Schema<UIBattleResult>& schema);
  void Show() override;
  void UpdateData() override;
  /// Draws a result in which nothing was gained.
  void Clear() override { Draw(Result()); }
  bool IsEmpty() const override { return !this->data; }

  void OnClickGoToManageScene();

 protected:
  virtual void Draw(const Result& result) = 0;
};

/// A result with stars, the player's card and items.
template <class Result>
class UIRatedResult : public UIBattleResult<Result> {
 public:
  static constexpr const char* ANIM_KEY_BATTLE_RATING = "Rating";

  Handle<Animator> ratingAnimator;
  Handle<UIPlayer> uiPlayer;
  Handle<UIItemList> uiRewardItems;

  static void Describe(Schema<UIRatedResult>& schema);
  /// The stars are set only here, so that they come in as the panel appears.
  void Show() override;

 protected:
  void Draw(const Result& result) override;
};

/// What a won stage gave, and the ways on.
class UIWin : public UIRatedResult<FinishStageResult> {
 public:
  Handle<Text> textRewardPlayerExp;
  Handle<Text> textRewardCharacterExp;
  Handle<UIItemList> uiIncreasedExpCharacters;
  Handle<UICurrency> uiRewardCurrency;
  Handle<UIBase> firstClearPanelRoot;
  Handle<Text> textFirstClearRewardPlayerExp;
  Handle<UIItemList> uiFirstClearRewardItems;
  Handle<UICurrency> uiFirstClearRewardSoftCurrency;
  Handle<UICurrency> uiFirstClearRewardHardCurrency;
  Handle<Button> buttonRestart;
  Handle<Button> buttonGoToNextStage;
  Handle<UIStamina> uiRestartStamina;
  Handle<UIStamina> uiNextStageStamina;

  static void Describe(Schema<UIWin>& schema);
  /// The first of the stages that the playing one unlocks, if any.
  static const BaseStage* NextStage();
  void Show() override;
  void UpdateData() override;
  void Clear() override;

  void OnClickRestart();
  void OnClickGoToNextStage();

 protected:
  void Draw(const FinishStageResult& result) override;
};

/// The outcome of a duel, won or lost.
class UIArenaResult : public UIRatedResult<FinishDuelResult> {
 public:
  Handle<UICurrency> uiRewardSoftCurrency;
  Handle<UICurrency> uiRewardHardCurrency;
  Handle<Text> textUpdateScore;
  // A duel without a star was lost.
  Handle<Node> wonObject;
  Handle<Node> lostObject;

  static void Describe(Schema<UIArenaResult>& schema);

 protected:
  void Draw(const FinishDuelResult& result) override;
};

/// The damage dealt to a boss, and its event's card after the battle.
template <class Result, class Boss>
class UIBossEventResult : public UIBattleResult<Result> {
 public:
  Handle<Text> textTotalDamage;
  /// "uiRaidEvent" or "uiClanEvent" in a scene file.
  Handle<UIDataItemOf<std::shared_ptr<Boss>>> uiEvent;

  static void Describe(Schema<UIBossEventResult>& schema);

 protected:
  void Draw(const Result& result) override;
};

// The result panels of the two boss battles, under the names that the scenes use.
class UIRaidEventResult : public UIBossEventResult<FinishRaidBossBattleResult, RaidEvent> {};
class UIClanEventResult : public UIBossEventResult<FinishClanBossBattleResult, ClanEvent> {};

}  // namespace vornic
