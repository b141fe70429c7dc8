#include "presentation/ui/ui_data_item.h"

#include "platform/content/schema.h"
#include "presentation/ui/ui_list.h"

namespace vornic {

void UIDataItem::Describe(Schema<UIDataItem>& schema) {
  schema.Base<UIBase>();
  schema.Field("selectedObject", &UIDataItem::selectedObject);
  schema.Field("emptyInfoObject", &UIDataItem::emptyInfoObject);
  schema.Field("selectionMode", &UIDataItem::selectionMode);
  schema.Field("eventSelect", &UIDataItem::eventSelect);
  schema.Field("eventDeselect", &UIDataItem::eventDeselect);
  schema.Field("eventUpdate", &UIDataItem::eventUpdate);
  schema.Operation("CopyDataFromUI", &UIDataItem::CopyDataFromUI);
  schema.Operation("ForceUpdate", &UIDataItem::ForceUpdate);
  schema.Operation("OnClick", &UIDataItem::OnClick);
  schema.Operation("Select", &UIDataItem::Select);
  schema.Operation("Deselect", &UIDataItem::Deselect);
  schema.Operation("Click", &UIDataItem::Click);
}

void UIDataItem::OnCreate() {
  UIBase::OnCreate();
  SetActive(selectedObject, false);
  SetActive(emptyInfoObject, false);
}

void UIDataItem::OnFrame() {
  if (IsDirty()) ForceUpdate();
  if (dirtySelected != Selected()) {
    SetActive(selectedObject, Selected());
    dirtySelected = Selected();
  }
  if (emptyInfoObject) emptyInfoObject->SetActive(IsEmpty());
}

void UIDataItem::ForceUpdate() {
  Clear();
  UpdateData();
  RememberData();
  eventUpdate.Raise(this);
}

void UIDataItem::OnClick() {
  switch (selectionMode) {
    case UIDataItemSelectionMode::Default:
      return Click(true);
    case UIDataItemSelectionMode::Toggle:
    case UIDataItemSelectionMode::MultipleToggle:
      return ToggleSelection();
    case UIDataItemSelectionMode::Disable:
      return;
  }
}

void UIDataItem::ToggleSelection() {
  const bool listIsFull = list && list->limitSelection > 0 && list->SelectedAmount() >= list->limitSelection;
  if (listIsFull && !Selected()) return;

  // A derived row may refuse the change, so the selection is read again.
  SetSelected(!Selected());
  if (Selected()) {
    Select(true);
  } else {
    Deselect(true);
  }
}

void UIDataItem::Select(bool invokeEvent) {
  SetSelected(true);
  if (invokeEvent) eventSelect.Raise(this);
}

void UIDataItem::Deselect(bool invokeEvent) {
  SetSelected(false);
  if (invokeEvent) eventDeselect.Raise(this);
}

void UIDataItem::Click(bool invokeEvent) {
  SetSelected(false);
  if (invokeEvent) eventSelect.Raise(this);
}

}  // namespace vornic
