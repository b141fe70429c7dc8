#pragma once

#include <string>
#include <vector>

#include "data/player/player.h"
#include "data/stage.h"
#include "presentation/ui/ui_list.h"
#include "screens/entry/mission_widgets.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {

class BaseUIStagePreparation;
class UIHelperList;
class UIItemList;
struct AvailableStageListResult;

/// A stage's card: what it costs, holds and gives, whether it is open, and the stars earned on it.
class BaseUIStage : public UIDataItemOf<const BaseStage*>, public MissionWidgets {
 public:
  Handle<Text> textStageNumber;
  Handle<Text> textRewardPlayerExp;
  Handle<Text> textRewardCharacterExp;
  Handle<UIItemList> uiRewardsItemList;
  std::vector<UICurrencyPairing> uiFirstClearRewardCustomCurrencies;
  Handle<Text> textFirstClearRewardSoftCurrency;
  Handle<Text> textFirstClearRewardHardCurrency;
  Handle<Text> textFirstClearRewardPlayerExp;
  Handle<UIItemList> uiFirstClearRewardsItemList;
  Handle<UIItemList> uiEnemyItemList;
  /// The only lock there is: the card's own button belongs here.
  std::vector<Handle<Button>> interactableButtonsWhenUnlocked;
  std::vector<Handle<Node>> activeObjectsWhenUnlocked;
  std::vector<Handle<Node>> inactiveObjectsWhenUnlocked;
  Event<> eventSetStagePreparation;
  std::vector<Handle<Node>> stars;
  Handle<BaseUIStagePreparation> uiStagePreparation;

  static void Describe(Schema<BaseUIStage>& schema);

  void UpdateData() override { SetupInfo(data); }
  void Clear() override {}
  bool IsEmpty() const override { return !data || data->Id().empty(); }
  void SetupInfo(const BaseStage* stage);

  BaseUIStagePreparation* StagePreparation() const;
  void SetStagePreparationData();
  void ShowStagePreparation();

 private:
  void ShowFirstClearRewards(const BaseStage& stage);
  void UpdateElementsWhenUnlocked(const BaseStage& stage);
  void UpdateStars(const BaseStage& stage);
};

/// The cards of the stages that the service offers now, asked for each time the list is shown.
class BaseUIStageList : public UIDataItemList<BaseUIStage, const BaseStage*> {
 public:
  Handle<BaseUIStagePreparation> uiStagePreparation;
  /// Empty for stages of every tag.
  std::vector<std::string> stageTags;
  /// Whether to expect ids that the game database lacks. They get no card either way, but otherwise a warning.
  bool showOnlyAvailableStages = false;

  static void Describe(Schema<BaseUIStageList>& schema);
  void Show() override;

  void GetAvailableStageList();

 private:
  void OnGetAvailableStageListSuccess(const AvailableStageListResult& result);
};

/// The last look at a stage, the team and the helpers before the battle.
class BaseUIStagePreparation : public UIMissionPreparation<const BaseStage*> {
 public:
  Handle<BaseUIStage> uiStage;
  Handle<UIHelperList> uiHelperList;

  static void Describe(Schema<BaseUIStagePreparation>& schema);
  void UpdateData() override;

  /// Null when the player goes alone.
  Player::Ptr GetHelper() const;
  void OnClickStartStage();

 private:
  const BaseMission* Mission() const override { return data; }
};

// The stage widgets, under the names that the scenes use.
class UIStage : public BaseUIStage {};
class UIStageList : public BaseUIStageList {};
class UIStagePreparation : public BaseUIStagePreparation {};

}  // namespace vornic
