/*
 * Runs the part of a picker that does not depend on the kind of decoration. Showing it fills the
 * list, chooses a row and asks for the unlocks; the use button then passes the chosen id to Wear,
 * which the template in the header supplies.
 */
#include "screens/decorations/ui_decoration_picker.h"

#include "data/player/player.h"
#include "platform/content/schema.h"
#include "screens/decorations/ui_generic_unlockable.h"

namespace vornic {

void UIDecorationPicker::Describe(Schema<UIDecorationPicker>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiSelectedInfo", &UIDecorationPicker::uiSelectedInfo);
  schema.Field("uiGenericUnlockableList", &UIDecorationPicker::uiGenericUnlockableList);
  schema.Operation("ReloadList", &UIDecorationPicker::ReloadList);
  schema.Operation("OnClickUse", &UIDecorationPicker::OnClickUse);
}

void UIDecorationPicker::Show() {
  UIBase::Show();
  ReloadList();
}

void UIDecorationPicker::Hide() {
  UIBase::Hide();
  if (uiGenericUnlockableList) uiGenericUnlockableList->ClearListItems();
}

void UIDecorationPicker::ReloadList() {
  if (!Require(uiGenericUnlockableList, "uiGenericUnlockableList") || !Player::CurrentPlayer()) return;
  UIGenericUnlockableList& list = *uiGenericUnlockableList;
  // Mode and listeners come before the rows, because filling the list already clicks some of them.
  list.selectionMode = UIDataItemSelectionMode::Toggle;
  list.eventSelect.SetListener(this, &UIDecorationPicker::SelectItem);
  list.eventDeselect.SetListener(this, &UIDecorationPicker::DeselectItem);

  const std::string wornId = WornId();
  list.SetListItems(Decorations(), [&](UIGenericUnlockable& row) {
    row.unlockDetectFunction = IsUnlock();
    // The first row stays chosen unless the worn one follows.
    if (list.RowCount() == 1 || row.data->Id() == wornId) row.OnClick();
  });
  // The answer needs no second fill, since the rows repeat their lock test every frame.
  RequestUnlocks();
}

void UIDecorationPicker::SelectItem(UIDataItem* ui) {
  if (!uiSelectedInfo) return;
  uiSelectedInfo->unlockDetectFunction = IsUnlock();
  uiSelectedInfo->CopyDataFromUI(ui);
}

// Selects the row again, so that a click on the chosen one does not leave the picker without a
// choice.
void UIDecorationPicker::DeselectItem(UIDataItem* ui) { ui->SetSelected(true); }

void UIDecorationPicker::OnClickUse() {
  if (!uiGenericUnlockableList || !Player::CurrentPlayer()) return;
  const auto chosen = uiGenericUnlockableList->GetSelectedDataList();
  if (!chosen.empty()) Wear(chosen.front()->Id());
}

}  // namespace vornic
