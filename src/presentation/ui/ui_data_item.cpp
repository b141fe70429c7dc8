#include "presentation/ui/ui_data_item.h"

#include <cmath>

#include "platform/content/schema.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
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
  if (shownRow) {
    // The row has no frames of its own: a record assigned to it is drawn once it is near the view, as on any row.
    if (shownRow->IsDirty()) shownRow->ForceUpdate();
    TakeStateOf(*shownRow);
  }
  // Bringing the layout up to date between the rows' redraws would arrange a long list again for each of them.
  checksPutOff = OutOfView(false);
  // The record and the selection are followed in every frame, wherever the row lies: listeners of its redraw and
  // callers that read its markers rely on that. Only what a row kind adds waits until the row comes near the view.
  if (checksPutOff) {
    UIDataItem::OnFrameInView();
  } else {
    OnFrameInView();
  }
}

void UIDataItem::OnLateFrame() {
  // It may have been scrolled into view since; it catches up before it is drawn. The layout was last arranged for
  // the offset of the last frame's end, and only a jump farther than the margin needs it arranged again here.
  if (checksPutOff && scrollView) {
    const float offset = scrollView->OffsetSoFar();
    const Vector2 view = scrollView->GetRect().PlacedRect().Size();
    const bool jumped = !offsetDrawn || std::abs(offset - *offsetDrawn) >= (scrollView->horizontal ? view.x : view.y);
    if (!OutOfView(jumped)) OnFrameInView();
  }
  checksPutOff = false;
  offsetDrawn = scrollView ? std::optional(scrollView->OffsetSoFar()) : std::nullopt;
}

void UIDataItem::OnFrameInView() {
  if (IsDirty()) ForceUpdate();
  if (dirtySelected != Selected()) {
    SetActive(selectedObject, Selected());
    dirtySelected = Selected();
  }
  if (emptyInfoObject) emptyInfoObject->SetActive(IsEmpty());
}

void UIDataItem::TakeStateOf(const UIDataItem& row) {
  if (Selected() != row.Selected()) SetSelected(row.Selected());
}

void UIDataItem::ShowRow() {
  CopyDataFromUI(shownRow);
  TakeStateOf(*shownRow);
}

bool UIDataItem::OutOfView(bool bringUpToDate) {
  Node* parent = GetNode().Parent();
  if (!parent) return false;
  if (scrollViewLookedUnder.Get() != parent) {
    scrollViewLookedUnder = parent;
    scrollView = parent->GetComponent<ScrollView>();
  }
  const ScrollView* scroller = scrollView;
  RectTransform* own = RectTransform::OfActive(GetNode());
  if (!scroller || !scroller->IsActiveAndEnabled() || !own) return false;

  // The row is placed in the view's own coordinates. Without bringing the layout up to date it is where it was last
  // arranged, which a view's length on either side makes up for while the view has scrolled less than that since.
  RectTransform& rect = scroller->GetRect();
  const Rect view = bringUpToDate ? rect.LocalRect() : rect.PlacedRect();
  return scroller->LiesFarOutside(own->ToParent().Around(own->PlacedRect()), view);
}

void UIDataItem::ForceUpdate() {
  Clear();
  UpdateData();
  RememberData();
  eventUpdate.Raise(this);
  if (tile) tile->ShowRow();
}

void UIDataItem::OnClick() {
  if (shownRow) return shownRow->OnClick();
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
