#pragma once

#include <cstdint>
#include <vector>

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
  /// For the layout, once it has placed the items: notes where each lies, to find those near the view without
  /// looking at every one.
  void NoteItems();
  /// How far the items have slid since the layout placed them. Scrolling moves no item: each adds this to its place.
  Vector3 ItemsShift() const;
  /// In drawing order, the children that can show: the items that lie within a view's length before or beyond the
  /// view, and every child that the layout does not place. All the children while the layout is not up to date.
  std::vector<Node*> ChildrenNearView() const;
  /// Counts the layout's placings of the items, which may have moved any of them.
  uint64_t Placings() const { return placings; }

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

  /// An item as the layout left it, before any scrolling since: its place among the children and its reach along
  /// the scrolling axis, growing towards the end of the list.
  struct PlacedItem {
    size_t child = 0;
    float from = 0;
    float to = 0;
  };

  float offset = 0;
  /// The offset at which the layout last placed the items.
  float offsetPlaced = 0;
  float maxOffset = 0;
  uint64_t placings = 0;
  /// Whether the items were noted since the layout last placed them.
  bool itemsNoted = false;
  std::vector<PlacedItem> items;
  /// The reach of the items so far, and of those from each one on: a search needs order, and a row of a grid or an
  /// item with a margin may reach past its neighbours.
  std::vector<float> furthestSoFar;
  std::vector<float> nearestFromHere;
  /// The children that the layout does not place, by their place among the children.
  std::vector<size_t> others;
  float velocity = 0;
  float draggedThisFrame = 0;
  std::optional<int> draggingPointer;
};

}  // namespace vornic
