/*
 * Draws one formation as a row of hero cards and, when a manager is set, turns taps on them into
 * changes of the formation. A tap asks the game service to store the change; the cards are redrawn
 * from the player's data once the answer has been applied, not at the tap itself. The index of a
 * card in slots is its formation position, and drawing, tapping and the filled-position signals
 * all rely on that. The hero picked for placing belongs to the manager, and this panel polls it
 * each frame.
 */
#include "screens/entry/ui_formation.h"

#include <algorithm>

#include "data/player/player.h"
#include "data/player/player_formation.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/core/numbers.h"
#include "platform/ui/text.h"
#include "screens/entry/instantiate.h"
#include "screens/entry/ui_formation_manager.h"
#include "screens/items/ui_item.h"
#include "screens/widgets/service_calls.h"

namespace vornic {
namespace {

/// Null also when the position names an item that the player no longer owns.
PlayerItem::Ptr HeroAt(const std::string& formationName, int position) {
  const auto slot = PlayerFormation::TryGetData(formationName, position);
  return slot ? PlayerItem::DataMap().Get(slot->itemId) : nullptr;
}

}  // namespace

void UIFormation::ObjectsByFormationPosition::Describe(Schema<ObjectsByFormationPosition>& schema) {
  schema.Field("objects", &ObjectsByFormationPosition::objects);
}

void UIFormation::Describe(Schema<UIFormation>& schema) {
  schema.Base<UIBase>();
  schema.Field("formationName", &UIFormation::formationName);
  schema.Field("uiContainers", &UIFormation::uiContainers);
  schema.Field("guideObject", &UIFormation::guideObject);
  schema.Field("emptyInfoObject", &UIFormation::emptyInfoObject);
  schema.Field("textTeamBattlePoint", &UIFormation::textTeamBattlePoint);
  schema.Field("notEmptySignalObjectsByFormationPositions", &UIFormation::notEmptySignalObjectsByFormationPositions);
  schema.Field("isSelectedItemSignalObjects", &UIFormation::isSelectedItemSignalObjects);
  schema.Field("notSelectedItemSignalObjects", &UIFormation::notSelectedItemSignalObjects);
  schema.Field("onIsSelectedItem", &UIFormation::onIsSelectedItem);
  schema.Field("onNotSelectedItem", &UIFormation::onNotSelectedItem);
  schema.Field("onUpdateFormation", &UIFormation::onUpdateFormation);
  schema.Operation("RemoveFromFormation", &UIFormation::RemoveFromFormation);
  schema.Operation("ShowGuideObject", &UIFormation::ShowGuideObject);
  schema.Operation("HideGuideObject", &UIFormation::HideGuideObject);
}

// OnFrame signals only a change, and dirtyIsSelectedItem starts as false. Without this first
// signal the objects would stay as the scene left them until a hero is picked.
void UIFormation::OnCreate() {
  UIBase::OnCreate();
  SignalPick(false);
}

void UIFormation::OnFrame() {
  const bool isPicked = manager && manager->SelectedItem();
  if (isPicked != dirtyIsSelectedItem) SignalPick(isPicked);
}

// The flag is stored before the events are raised, so OnFrame signals each change once.
void UIFormation::SignalPick(bool isPicked) {
  dirtyIsSelectedItem = isPicked;
  SetActive(isSelectedItemSignalObjects, isPicked);
  SetActive(notSelectedItemSignalObjects, !isPicked);
  (isPicked ? onIsSelectedItem : onNotSelectedItem).Raise();
}

int UIFormation::GetFormationPosition(const UIItem* ui) const {
  const auto slot = std::ranges::find(slots, ui, &Handle<UIItem>::Get);
  return slot == slots.end() ? -1 : static_cast<int>(slot - slots.begin());
}

// The manager is what makes the panel editable; through the other overload alone, taps do nothing.
void UIFormation::SetFormationData(UIFormationManager& editor) {
  manager = &editor;
  SetFormationData(editor.uiFormationSlotPrefab);
}

// Redraws the whole panel from the player's data, so it can be called again after any change. The
// battle points are summed anew each time, over the filled positions only.
void UIFormation::SetFormationData(const Template<UIItem>& slotTemplate) {
  slotPrefab = slotTemplate;
  const auto& signals = notEmptySignalObjectsByFormationPositions;
  // All signals go off first because the loop below only switches on those of filled positions.
  for (const auto& signal : signals) signal.SetActive(false);
  if (slots.empty()) MakeSlots();

  teamBattlePoint = 0;
  bool isEmpty = true;
  for (int position = 0; position < std::ssize(slots); ++position) {
    const PlayerItem::Ptr hero = HeroAt(formationName, position);
    slots[position]->SetData(hero);
    // An empty position is invisible, but can still be tapped.
    slots[position]->SetGraphicsAlpha(hero ? 1 : 0);
    if (!hero) continue;

    isEmpty = false;
    teamBattlePoint = SaturatingAdd(teamBattlePoint, hero->BattlePoint());
    // A scene may have fewer signal groups than positions; with 3 groups and 5 positions, the last
    // two positions have none.
    if (position < std::ssize(signals)) signals[position].SetActive(true);
  }
  SetActive(emptyInfoObject, isEmpty);
  SetText(textTeamBattlePoint, FormatN0(teamBattlePoint));
}

void UIFormation::MakeSlots() {
  // Without a template slots stays empty, the panel counts as an empty team, and the next call
  // tries again.
  if (!Require(static_cast<bool>(slotPrefab), "slotPrefab")) return;
  for (Node* container : uiContainers) {
    UIItem& slot = InstantiateStretched(slotPrefab, container);
    slot.notShowInTeamStatus = true;
    slot.selectionMode = UIDataItemSelectionMode::Default;
    slot.eventSelect.SetListener(this, &UIFormation::OnClickUITeamMember);
    slots.emplace_back(&slot);
  }
}

// With a hero picked, the tap puts that hero here, whether or not the position is filled. With
// none picked, a tap on a filled position empties it and a tap on an empty one does nothing.
void UIFormation::OnClickUITeamMember(UIDataItem* ui) {
  const int position = GetFormationPosition(dynamic_cast<UIItem*>(ui));
  if (!manager || position < 0) return;

  if (const UIItem* picked = manager->SelectedItem()) {
    Place(picked->data->id, position);
    // The pick is dropped only after Place has read the hero's id from it.
    manager->ClearSelectedItem();
  } else if (!slots[position]->IsEmpty()) {
    RemoveFromFormation(position);
  }
}

// An empty characterId clears the position, which is how RemoveFromFormation works.
void UIFormation::Place(const std::string& characterId, int position) {
  if (!Player::CurrentPlayer()) return;
  GameInstance::GameService()->SetFormation(
      characterId, formationName, position,
      ApplyThen(GameInstance::OnGameServiceFormationListResult, this, &UIFormation::OnSetFormationSuccess),
      GameInstance::ReportError);
}

// The panel is redrawn before listeners are told, so they read the new team's battle points.
// Passing the kept template back makes no new cards.
void UIFormation::OnSetFormationSuccess() {
  SetFormationData(slotPrefab);
  onUpdateFormation.Raise();
  if (manager) manager->UpdateCharacterFormations();
}

}  // namespace vornic
