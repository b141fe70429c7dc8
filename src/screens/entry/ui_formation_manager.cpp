/*
 * Runs the formation editor: it builds a toggle and a panel for each formation of its kind, lists
 * the player's heroes and keeps track of the picked one. Setup builds the widgets once and then
 * restores the player's choice by switching its toggle on, and the toggle's listener calls
 * SelectFormation. That method swaps the panels and sends the choice to the game service. A hero
 * picked in the list is held in selectedItem, which the panels read when one of their positions is
 * tapped. Hiding the editor drops the pick and the hero rows but keeps toggles and panels.
 */
#include "screens/entry/ui_formation_manager.h"

#include "battle/base_game_play_formation.h"
#include "data/game_database.h"
#include "data/player/player.h"
#include "data/player/player_item_sort.h"
#include "platform/content/schema.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/entry/instantiate.h"
#include "screens/entry/ui_formation.h"
#include "screens/items/ui_item_list.h"
#include "screens/items/ui_item_list_filter.h"
#include "screens/widgets/service_calls.h"

namespace vornic {
namespace {

void TakeAnsweredPlayer(const PlayerResult& result) {
  // An answer that comes after a logout must not log the player back in.
  if (result.player && result.player->id == Player::CurrentPlayerId()) Player::SetCurrentPlayer(result.player);
}

}  // namespace

// Returns a reference into the player, so a caller can also write the choice. Every type but Arena
// shares selectedFormation.
std::string& ChosenFormation(IPlayer& player, EFormationType type) {
  return type == EFormationType::Arena ? player.selectedArenaFormation : player.selectedFormation;
}

void UIFormationToggle::Describe(Schema<UIFormationToggle>& schema) {
  schema.Base<Component>();
  schema.Field("textTitle", &UIFormationToggle::textTitle);
  schema.Field("imageIcon", &UIFormationToggle::imageIcon);
}

void UIFormationToggle::OnFrame() {
  if (!formation) return;
  SetText(textTitle, formation->title);
  SetPicture(imageIcon, formation->icon);
}

// Looked up on first use and then kept. IsOn and SetIsOn use the result unchecked, so the node
// must carry a Toggle.
const Handle<Toggle>& UIFormationToggle::TempToggle() {
  if (!tempToggle) tempToggle = GetNode().GetComponent<Toggle>();
  return tempToggle;
}

bool UIFormationToggle::IsOn() { return TempToggle()->IsOn(); }

void UIFormationToggle::SetIsOn(bool value) { TempToggle()->SetIsOn(value); }

void UIFormationManager::Describe(Schema<UIFormationManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("formationType", &UIFormationManager::formationType);
  schema.Field("uiFormationPrefab", &UIFormationManager::uiFormationPrefab);
  schema.Field("uiFormationTogglerPrefab", &UIFormationManager::uiFormationTogglerPrefab);
  schema.Field("uiFormationSlotPrefab", &UIFormationManager::uiFormationSlotPrefab);
  schema.Field("togglerContainer", &UIFormationManager::togglerContainer);
  schema.Field("formationContainer", &UIFormationManager::formationContainer);
  schema.Field("uiCharacterList", &UIFormationManager::uiCharacterList);
  schema.Field("filterSetting", &UIFormationManager::filterSetting);
  schema.Field("characterFormations", &UIFormationManager::characterFormations);
  schema.Operation("ClearSelectedItem", &UIFormationManager::ClearSelectedItem);
  schema.Operation("SelectFormation", &UIFormationManager::SelectFormation);
  schema.Operation("UpdateCharacterFormations", &UIFormationManager::UpdateCharacterFormations);
}

void UIFormationManager::Show() {
  UIBase::Show();
  Setup();
}

void UIFormationManager::Hide() {
  UIBase::Hide();
  Clear();
}

std::string UIFormationManager::SelectedFormationName() const {
  return selectedFormation.uiFormation ? selectedFormation.uiFormation->formationName : "";
}

UIItem* UIFormationManager::SelectedItem() const { return selectedItem; }

// Does nothing without a player. On later openings only the selected panel is redrawn here; the
// others are redrawn when SelectFormation shows them.
void UIFormationManager::Setup() {
  if (!Player::CurrentPlayer()) return;
  if (toggles.empty()) {
    for (const auto& [id, formation] : GameInstance::GameDatabase()->Formations) {
      if (formation->formationType == formationType && !id.empty()) AddFormation(*formation);
    }
    if (!toggles.empty()) RestoreChoice();
  } else {
    // The heroes may have grown, or gone, since the editor was last open.
    selectedFormation.uiFormation->SetFormationData(*this);
  }
  if (uiCharacterList) FillCharacterList();
}

void UIFormationManager::AddFormation(const Formation& formation) {
  UIFormation& panel = InstantiateStretched(uiFormationPrefab, formationContainer);
  panel.formationName = formation.id;
  panel.SetFormationData(*this);

  UIFormationToggle& toggler = InstantiateShown(uiFormationTogglerPrefab, togglerContainer);
  toggler.GetNode().SetName(formation.id);
  toggler.formation = &formation;
  // The lambda keeps its own copy of the id. It ignores switching off, so when SelectFormation
  // switches the other toggles off, it is not called again for them.
  const auto selectWhenOn = [id = formation.id](UIFormationManager& self, bool isOn) {
    if (isOn) self.SelectFormation(id);
  };
  toggler.TempToggle()->onValueChanged.AddListener(this, WeakCall(this, selectWhenOn));
  toggles.Set(formation.id, {&toggler, &panel});
}

// Needs a player and at least one toggle, which Setup checks. A stored name that has no toggle
// here falls back to the first formation.
void UIFormationManager::RestoreChoice() {
  const std::string chosen = ChosenFormation(*Player::CurrentPlayer(), formationType);
  selectedFormation = toggles.Get(chosen, toggles.Values().front());
  selectedFormation.Select();
}

// Sets these four filter fields on each call, so their values from the scene have no effect here.
void UIFormationManager::FillCharacterList() {
  filterSetting.showCharacter = true;
  filterSetting.showEquipment = false;
  filterSetting.showMaterial = false;
  filterSetting.dontShowEquippedEquipment = false;
  PlayerItem::List heroes = UIItemListFilter::OwnItems(filterSetting);
  PlayerItemSort::SortLevel(heroes);

  // The pick is dropped while its card is still in the list, before SetListItems replaces the
  // rows.
  ClearSelectedItem();
  uiCharacterList->selectionMode = UIDataItemSelectionMode::Toggle;
  uiCharacterList->eventSelect.SetListener(this, &UIFormationManager::SelectItem);
  uiCharacterList->eventDeselect.SetListener(this, &UIFormationManager::DeselectItem);
  uiCharacterList->SetListItems(heroes, [this](UIItem& row) { row.uiFormationManager = this; });
}

void UIFormationManager::Clear() {
  ClearSelectedItem();
  if (uiCharacterList) uiCharacterList->ClearListItems();
}

// Null, or a card that is not a UIItem, leaves nothing picked. The guides follow at once.
void UIFormationManager::SelectItem(UIDataItem* ui) {
  selectedItem = dynamic_cast<UIItem*>(ui);
  UpdateGuides();
}

// DeselectItem runs even when no card was picked, so selectedItem ends up null and the guides
// hidden in either case.
void UIFormationManager::ClearSelectedItem() {
  if (selectedItem) selectedItem->Deselect(true);
  DeselectItem();
}

// At most one panel shows its guide: the selected one, and only while a hero is picked.
void UIFormationManager::UpdateGuides() {
  for (const auto& [id, entry] : toggles) {
    if (selectedItem && id == SelectedFormationName()) {
      entry.uiFormation->ShowGuideObject();
    } else {
      entry.uiFormation->HideGuideObject();
    }
  }
}

// An unknown name or a missing player changes nothing. The panels switch at once, without waiting
// for the service, while the teams in the world are updated only after its answer.
void UIFormationManager::SelectFormation(const std::string& formationName) {
  if (!toggles.Contains(formationName) || !Player::CurrentPlayer()) return;
  for (const auto& [id, entry] : toggles) {
    if (id == formationName) {
      entry.uiFormation->Show();
      entry.uiFormation->SetFormationData(*this);
    } else {
      entry.toggler->SetIsOn(false);
      entry.uiFormation->Hide();
    }
  }
  // Must come before UpdateGuides, which finds the panel for the guide by the selected formation's
  // name.
  selectedFormation = toggles.Get(formationName);
  UpdateGuides();
  GameInstance::GameService()->SelectFormation(
      formationName, formationType, ApplyThen(TakeAnsweredPlayer, this, &UIFormationManager::UpdateCharacterFormations),
      GameInstance::ReportError);
}

// Null entries in the scene's list are skipped. Arena and stage teams are filled by different
// calls, so formationType decides which one is used.
void UIFormationManager::UpdateCharacterFormations() {
  for (BaseGamePlayFormation* preview : characterFormations) {
    if (!preview) continue;
    if (formationType == EFormationType::Arena) {
      preview->SetFormationCharactersForArena();
    } else {
      preview->SetFormationCharactersForStage();
    }
  }
}

}  // namespace vornic
