#pragma once

#include <string>
#include <vector>

#include "data/formation.h"
#include "data/item_list_filter_setting.h"
#include "platform/core/ordered_map.h"
#include "platform/ui/widgets.h"
#include "screens/items/base_ui_formation_manager.h"

namespace vornic {

class BaseGamePlayFormation;
class UIDataItem;
class UIFormation;
class UIItem;
class UIItemList;
struct IPlayer;

/// The player's field that names the formation chosen for that kind of battle.
std::string& ChosenFormation(IPlayer& player, EFormationType type);

/// Shows a formation's title and icon on the toggle that is on its node.
class UIFormationToggle : public Component {
 public:
  Handle<Text> textTitle;
  Handle<Image> imageIcon;
  const Formation* formation = nullptr;

  static void Describe(Schema<UIFormationToggle>& schema);
  void OnFrame() override;

  const Handle<Toggle>& TempToggle();
  bool IsOn();
  void SetIsOn(bool value);

 private:
  Handle<Toggle> tempToggle;
};

/// The editor of the player's formations of one kind: a toggle and a panel for each, and the heroes to pick from.
class UIFormationManager : public BaseUIFormationManager {
 public:
  /// The widgets of one formation.
  struct UIFormationToggleData {
    Handle<UIFormationToggle> toggler;
    Handle<UIFormation> uiFormation;

    void Select() const { toggler->SetIsOn(true); }
  };

  EFormationType formationType = EFormationType::Stage;
  Template<UIFormation> uiFormationPrefab;
  /// Must start switched off: switching it on is what selects its formation.
  Template<UIFormationToggle> uiFormationTogglerPrefab;
  Template<UIItem> uiFormationSlotPrefab;
  Handle<Node> togglerContainer;
  Handle<Node> formationContainer;
  Handle<UIItemList> uiCharacterList;
  UIItemListFilterSetting filterSetting;
  /// The teams in the world that follow the selected formation.
  std::vector<Handle<BaseGamePlayFormation>> characterFormations;

  static void Describe(Schema<UIFormationManager>& schema);
  void Show() override;
  void Hide() override;

  const OrderedMap<std::string, UIFormationToggleData>& UIFormationToggles() const { return toggles; }
  const UIFormationToggleData& SelectedFormation() const { return selectedFormation; }
  std::string SelectedFormationName() const override;
  /// The card of the hero who is picked for placing, if any.
  UIItem* SelectedItem() const;

  void Setup();
  void Clear();
  void SelectItem(UIDataItem* ui);
  void DeselectItem() { SelectItem(nullptr); }
  void ClearSelectedItem();
  /// Shows the formation and stores it as the player's choice.
  void SelectFormation(const std::string& formationName);
  void UpdateCharacterFormations();

 private:
  void AddFormation(const Formation& formation);
  void RestoreChoice();
  void FillCharacterList();
  void UpdateGuides();

  OrderedMap<std::string, UIFormationToggleData> toggles;
  UIFormationToggleData selectedFormation;
  Handle<UIItem> selectedItem;
};

}  // namespace vornic
