#pragma once

#include <string>
#include <vector>

#include "platform/ui/widgets.h"
#include "presentation/ui/ui_data_item.h"

namespace vornic {

class UIFormationManager;
class UIItem;

/// Shows who stands at each position of one formation. With a manager, taps place and remove heroes.
class UIFormation : public UIBase {
 public:
  /// The nodes that are shown while one position is filled.
  struct ObjectsByFormationPosition {
    std::vector<Handle<Node>> objects;

    static void Describe(Schema<ObjectsByFormationPosition>& schema);
    void SetActive(bool isActive) const { vornic::SetActive(objects, isActive); }
  };

  std::string formationName;
  /// One for each position.
  std::vector<Handle<Node>> uiContainers;
  /// Shown while a hero is picked for placing.
  Handle<Node> guideObject;
  /// Shown while no position is filled.
  Handle<Node> emptyInfoObject;
  Handle<Text> textTeamBattlePoint;
  std::vector<ObjectsByFormationPosition> notEmptySignalObjectsByFormationPositions;
  std::vector<Handle<Node>> isSelectedItemSignalObjects;
  std::vector<Handle<Node>> notSelectedItemSignalObjects;
  Event<> onIsSelectedItem;
  Event<> onNotSelectedItem;
  Event<> onUpdateFormation;

  static void Describe(Schema<UIFormation>& schema);
  void OnCreate() override;
  void OnFrame() override;

  int TeamBattlePoint() const { return teamBattlePoint; }
  const std::vector<Handle<UIItem>>& UIFormationSlots() const { return slots; }
  /// -1 for a card of another panel.
  int GetFormationPosition(const UIItem* ui) const;

  void SetFormationData(UIFormationManager& editor);
  /// The cards are made by the first call and kept, whatever template a later one names.
  void SetFormationData(const Template<UIItem>& slotTemplate);
  void OnClickUITeamMember(UIDataItem* ui);
  void RemoveFromFormation(int position) { Place("", position); }
  void ShowGuideObject() { SetActive(guideObject, true); }
  void HideGuideObject() { SetActive(guideObject, false); }

 private:
  void MakeSlots();
  void SignalPick(bool isPicked);
  void Place(const std::string& characterId, int position);
  void OnSetFormationSuccess();

  Handle<UIFormationManager> manager;
  Template<UIItem> slotPrefab;
  std::vector<Handle<UIItem>> slots;
  bool dirtyIsSelectedItem = false;
  int teamBattlePoint = 0;
};

}  // namespace vornic
