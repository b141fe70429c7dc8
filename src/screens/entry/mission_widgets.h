#pragma once

#include "data/formation.h"
#include "data/player/player.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_data_item.h"

// What the screens that lead to a stage, a duel and a boss have in common.
namespace vornic {

class BaseMission;
class UIFormation;
class UIItem;
class UIPlayerList;
class UIStamina;

/// The widgets that name a stage or a boss and say what it asks of the player.
struct MissionWidgets {
  Handle<Text> textTitle;
  Handle<Text> textDescription;
  Handle<Image> imageIcon;
  Handle<Text> textRecommendBattlePoint;
  Handle<UIStamina> uiRequireStamina;

  static void Describe(Schema<MissionWidgets>& schema);
  void ShowMission(const BaseMission& mission) const;
};

/// The widgets that show the team that is about to fight.
struct TeamWidgets {
  Handle<UIFormation> uiCurrentFormation;
  Template<UIItem> uiFormationSlotPrefab;

  static void Describe(Schema<TeamWidgets>& schema);
  /// A player who has no valid choice of that kind is first given the first such formation.
  void ShowTeam(EFormationType type) const;
};

/// The team's widgets, with its battle point beside the one that a mission recommends.
struct MissionTeamWidgets : TeamWidgets {
  Handle<Text> textTeamBattlePointPerRecommend;
  Color colorEnoughBattlePoint{1, 1, 1, 1};
  Color colorNotEnoughBattlePoint{1, 0, 0, 1};

  static void Describe(Schema<MissionTeamWidgets>& schema);
  void CompareBattlePoint(const BaseMission* mission) const;
};

/// The panel in which the player checks the stage formation against the mission of a T before the fight.
template <class T>
class UIMissionPreparation : public UIDataItemOf<T>, public MissionTeamWidgets {
 public:
  void Show() override {
    UIDataItemOf<T>::Show();
    ShowTeam(EFormationType::Stage);
  }
  void OnFrame() override {
    UIDataItemOf<T>::OnFrame();
    CompareBattlePoint(IsEmpty() ? nullptr : Mission());
  }
  void Clear() override {}
  bool IsEmpty() const override { return !this->data || this->data->Id().empty(); }

 protected:
  /// Asked only while the panel is not empty.
  virtual const BaseMission* Mission() const = 0;
};

/// Gives a card's record to its preparation panel, if it has one, and raises the event.
template <class T>
void HandToPreparation(UIDataItemOf<T>* preparation, const T& data, const Event<>& handedOver) {
  if (!preparation) return;
  preparation->data = data;
  handedOver.Raise();
}

/// The player who is chosen in a list of helpers or opponents; null without a choice or a list.
Player::Ptr SelectedPlayer(UIPlayerList* list);

/// Opens the panel through the scene's back stack, or directly where there is none.
void OpenPreparation(UIBase* preparation);

}  // namespace vornic
