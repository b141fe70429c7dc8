/*
 * Moves a panel with the pointer. The start of a drag records the distance from pointer to panel,
 * each drag step adds it to the new pointer position, and the result is then pushed back inside
 * the screen. Opacity is lowered for the length of the drag.
 */
#include "presentation/ui/ui_draggable.h"

#include "platform/content/schema.h"
#include "platform/core/device.h"
#include "platform/core/numbers.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace vornic {

void UIDraggable::Describe(Schema<UIDraggable>& schema) {
  schema.Base<Component>();
  schema.Field("keepInScreen", &UIDraggable::keepInScreen);
  schema.Field("setAsLastSiblingOnDrag", &UIDraggable::setAsLastSiblingOnDrag);
  schema.Field("setAsLastSiblingWhenEnabled", &UIDraggable::setAsLastSiblingWhenEnabled);
  schema.Field("changeOpacity", &UIDraggable::changeOpacity);
  schema.Field("draggedOpacity", &UIDraggable::draggedOpacity);
  schema.Operation("UpdateKeepInScreen", &UIDraggable::UpdateKeepInScreen);
}

void UIDraggable::OnCreate() {
  group = GetNode().GetComponent<CanvasGroup>();
  rectTransform = GetNode().GetComponent<RectTransform>();
}

void UIDraggable::OnEnable() {
  if (setAsLastSiblingWhenEnabled) GetNode().SetAsLastSibling();
}

void UIDraggable::OnPointerClick(const PointerEvent&) {
  if (setAsLastSiblingOnDrag) GetNode().SetAsLastSibling();
}

void UIDraggable::OnBeginDrag(const PointerEvent&) {
  const Vector2 pointer = Input::MousePosition();
  // Keeps the panel from jumping to the pointer: grabbed at x 100 with the panel at 130, the
  // offset is 30, and a pointer at 150 puts the panel at 180.
  offsetX = GetNode().Position().x - pointer.x;
  offsetY = GetNode().Position().y - pointer.y;
  SetOpacity(draggedOpacity);
}

void UIDraggable::OnDrag(const PointerEvent&) {
  const Vector2 pointer = Input::MousePosition();
  GetNode().SetPosition({offsetX + pointer.x, offsetY + pointer.y, 0});
  if (setAsLastSiblingOnDrag) GetNode().SetAsLastSibling();
  // It runs after the move and leaves the offsets alone, so a panel held at the edge follows the
  // pointer again once that comes back.
  UpdateKeepInScreen();
}

void UIDraggable::OnEndDrag(const PointerEvent&) {
  SetOpacity(1);
  UpdateKeepInScreen();
}

void UIDraggable::UpdateKeepInScreen() {
  if (!keepInScreen || !Require(rectTransform, "rectTransform")) return;
  const Rect rect = rectTransform->WorldRect();
  const Vector2 room = Vector2(Device::ScreenWidth(), Device::ScreenHeight()) - rect.Size();
  const Vector2 corner(Clamp(rect.x, 0, room.x), Clamp(rect.y, 0, room.y));
  // Only the corner's correction is added, since the node's position need not be its corner. On a
  // screen 1920 wide, a panel 400 wide has room up to 1520; with its left edge at 1600 it moves by
  // -80.
  GetNode().SetPosition({Vector2(GetNode().Position()) + corner - rect.Min(), 0});
}

void UIDraggable::SetOpacity(float opacity) {
  if (changeOpacity && group) group->SetAlpha(opacity);
}

}  // namespace vornic
