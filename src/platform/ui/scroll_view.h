#pragma once

#include "platform/core/event.h"
#include "platform/ui/pointer.h"
#include "platform/ui/widget.h"

namespace vornic {

class LayoutGroup;

/// Scrolls the items of the row, column or grid on its own node, by drag and by wheel, and clips them.
class ScrollView : public Widget, public IDragHandler, public IWheelHandler {
 public:
  /// It scrolls up and down unless this is set.
  bool horizontal = false;
  Color barColor{0, 0, 0, 0.35F};
  /// Raised each time it scrolls, by the player or by code, before the layout is arranged again.
  Event<> eventScroll;

  static void Describe(Schema<ScrollView>& schema);

  /// 1 is the top and 0 the bottom.
  float VerticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);
  /// How far it is scrolled from the start, in canvas units.
  float Offset();
  /// The same without bringing the layout up to date, for a check that must not arrange it.
  float OffsetSoFar() const { return offset; }
  void SetOffset(float value);
  float MaxOffset();
  /// Scrolls just enough to show a node below it.
  void ScrollTo(Node* target);
  void ScrollToStart() { SetOffset(0); }

  /// Whether something placed in its own coordinates lies more than a view's length before or beyond the view.
  bool LiesFarOutside(const Rect& item, const Rect& view) const;

  /// For the layout: where the items lie when the view has this rectangle.
  Rect ContentArea(const Rect& view, LayoutGroup& layout);

  void OnDisable() override;
  void OnFrame() override;
  bool ClipsChildren() const override { return true; }
  bool BlocksPointer() const override { return true; }
  void PaintOverChildren(Painter& painter, const WidgetState& state) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

 private:
  void MoveBy(float distance);

  float offset = 0;
  float maxOffset = 0;
  float velocity = 0;
  float draggedThisFrame = 0;
  std::optional<int> draggingPointer;
};

}  // namespace vornic
