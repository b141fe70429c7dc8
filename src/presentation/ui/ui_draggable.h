#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer.h"

namespace vornic {

class CanvasGroup;
class RectTransform;

/// Lets the player drag a panel, brings it to the front and keeps it on the screen.
class UIDraggable : public Component, public IClickHandler, public IDragHandler {
 public:
  bool keepInScreen = true;
  /// On a click too.
  bool setAsLastSiblingOnDrag = true;
  bool setAsLastSiblingWhenEnabled = true;
  bool changeOpacity = true;
  float draggedOpacity = 0.7F;

  static void Describe(Schema<UIDraggable>& schema);
  void OnCreate() override;
  void OnEnable() override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  void UpdateKeepInScreen();

 private:
  void SetOpacity(float opacity);

  Handle<CanvasGroup> group;
  Handle<RectTransform> rectTransform;
  // From the pointer to the panel.
  float offsetY = 0;
  float offsetX = 0;
};

}  // namespace vornic
