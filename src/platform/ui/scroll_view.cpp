/*
 * Scrolls a list along one axis by a single offset, moved by drags, flings, the wheel and code.
 * The layout calls ContentArea and then NoteItems when it arranges the list; after that, scrolling
 * changes only the offset, and ItemsShift says how far the items have slid since. ChildrenNearView
 * searches the noted extents for the children near the view. OnDrag gathers the distance that
 * OnFrame turns into the speed of a fling.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/render/painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"

namespace vornic {
namespace {

constexpr float kWheelStep = 80;
/// The part of its speed that a flung list keeps after a second.
constexpr float kSpeedKept = 0.03F;
// Below this speed, in units per second, a fling no longer moves the list.
constexpr float kRestingSpeed = 20;
/// How quickly the speed follows the finger; one that rests before it lifts flings nothing.
constexpr float kSpeedResponse = 20;
constexpr float kBarWidth = 4;
constexpr float kShortestBar = 32;

}  // namespace

void ScrollView::Describe(Schema<ScrollView>& schema) {
  schema.Base<Component>();
  schema.Field("horizontal", &ScrollView::horizontal);
  schema.Field("barColor", &ScrollView::barColor);
  schema.Operation("ScrollToStart", &ScrollView::ScrollToStart);
}

// Runs from 1 at the start to 0 at the end: offset 100 of 400 gives 0.75. A list that fits its
// view reports 1.
float ScrollView::VerticalNormalizedPosition() { return MaxOffset() > 0 ? 1 - offset / maxOffset : 1; }

void ScrollView::SetVerticalNormalizedPosition(float value) { SetOffset((1 - value) * MaxOffset()); }

float ScrollView::Offset() {
  GetRect().BringUpToDate();
  return offset;
}

float ScrollView::MaxOffset() {
  GetRect().BringUpToDate();
  return maxOffset;
}

void ScrollView::SetOffset(float value) {
  velocity = 0;
  MoveBy(value - Offset());
}

// Offset brings the layout up to date first, so the clamp uses the current maxOffset. Running into
// either end stops a fling, and the event is raised only if the offset changed.
void ScrollView::MoveBy(float distance) {
  const float wanted = Offset() + distance;
  const float reached = std::clamp(wanted, 0.0F, maxOffset);
  if (reached != wanted) velocity = 0;
  if (reached == std::exchange(offset, reached)) return;
  // Scrolling only slides the items, which read the shift where they are placed: a long list is neither arranged
  // again nor walked.
  eventScroll.Raise();
}

// Counts from the offset at the last arrangement: items placed at 100 and now at 130 are drawn 30
// further up, or further left in a horizontal list.
Vector3 ScrollView::ItemsShift() const {
  const float slid = offset - offsetPlaced;
  return horizontal ? Vector3(-slid, 0, 0) : Vector3(0, slid, 0);
}

void ScrollView::ScrollTo(Node* target) {
  RectTransform* rect = target ? RectTransform::Of(*target) : nullptr;
  if (!rect) return;
  const Rect view = GetRect().LocalRect();
  const Rect world = rect->WorldRect();
  const Vector2 min = GetNode().InverseTransformPoint({world.Min(), 0});
  const Vector2 max = GetNode().InverseTransformPoint({world.Max(), 0});
  // Positive when the target starts ahead of the view, while beyond is positive when it ends past
  // it.
  const float before = horizontal ? view.x - min.x : max.y - view.Max().y;
  const float beyond = horizontal ? max.x - view.Max().x : view.y - min.y;
  // Moves no further than needed, and never pushes the target's start out of view: 100 beyond the
  // end with 10 to spare at the start scrolls by 10.
  SetOffset(offset + std::min(std::max(beyond, 0.0F), -before));
}

// Far means more than a whole view length away: for a view from 0 to 100, items ending below -100
// or starting above 200.
bool ScrollView::LiesFarOutside(const Rect& item, const Rect& view) const {
  if (horizontal) return item.x + item.width < view.x - view.width || item.x > view.x + 2 * view.width;
  return item.y + item.height < view.y - view.height || item.y > view.y + 2 * view.height;
}

// Content 1000 high in a view of 300 gives a maxOffset of 700. At offset 200 the area then starts
// 500 below the view's lower edge and ends 200 above its top. An offset left too large by
// shrinking content is pulled back.
Rect ScrollView::ContentArea(const Rect& view, LayoutGroup& layout) {
  const int axis = horizontal ? 0 : 1;
  maxOffset = std::max(0.0F, *layout.Measure(axis, view.width) - view.Size()[axis]);
  offset = std::min(offset, maxOffset);
  offsetPlaced = offset;
  itemsNoted = false;
  if (horizontal) return {view.x - offset, view.y, view.width + maxOffset, view.height};
  return {view.x, view.y - maxOffset + offset, view.width, view.height + maxOffset};
}

// Must run straight after an arrangement, while the offset still equals offsetPlaced, so that
// ToParent adds no slide. Vertical extents are negated to grow towards the end of the list.
void ScrollView::NoteItems() {
  ++placings;
  items.clear();
  others.clear();
  const auto& children = GetNode().Children();
  for (size_t i = 0; i < children.size(); ++i) {
    const RectTransform* rect = RectTransform::OfActive(*children[i]);
    if (!rect) continue;
    if (rect->IsAnchored()) {
      others.push_back(i);
      continue;
    }
    const Rect reach = rect->ToParent().Around(rect->PlacedRect());
    if (horizontal) {
      items.push_back({i, reach.x, reach.x + reach.width});
    } else {
      items.push_back({i, -(reach.y + reach.height), -reach.y});
    }
  }
  furthestSoFar.resize(items.size());
  nearestFromHere.resize(items.size());
  float furthest = -std::numeric_limits<float>::infinity();
  // Ends may be out of order where items differ in size, so the running maximum is kept, which is
  // sorted: 50, 40, 90 becomes 50, 50, 90. The running minimum from the back does the same for the
  // starts.
  for (size_t i = 0; i < items.size(); ++i) furthestSoFar[i] = furthest = std::max(furthest, items[i].to);
  float nearest = std::numeric_limits<float>::infinity();
  for (size_t i = items.size(); i-- > 0;) nearestFromHere[i] = nearest = std::min(nearest, items[i].from);
  itemsNoted = true;
}

std::vector<Node*> ScrollView::ChildrenNearView() const {
  const auto& children = GetNode().Children();
  // The noted extents are stale until the next arrangement, so all children are returned
  // meanwhile.
  if (!itemsNoted || !GetRect().IsArranged()) return children;

  // The view along the axis, growing towards the end of the list, where the items were placed.
  const Rect view = GetRect().PlacedRect();
  const float slid = offset - offsetPlaced;
  const float length = horizontal ? view.width : view.height;
  // The range reaches one view length past either end, and is shifted by the slide because the
  // extents were noted before it.
  const float from = (horizontal ? view.x : -(view.y + view.height)) - length + slid;
  const float to = (horizontal ? view.x + view.width : -view.y) + length + slid;
  // Every item before first ends ahead of the range, and every item from end on starts after it.
  // Some between them may still lie outside.
  const size_t first = std::ranges::lower_bound(furthestSoFar, from) - furthestSoFar.begin();
  const size_t end = std::ranges::upper_bound(nearestFromHere, to) - nearestFromHere.begin();

  std::vector<Node*> near;
  auto other = others.begin();
  const auto add = [&](size_t child) {
    if (child < children.size()) near.push_back(children[child]);
  };
  for (size_t i = first; i < end; ++i) {
    // Anchored children are merged back in by index, so the result keeps the order of the
    // children.
    for (; other != others.end() && *other < items[i].child; ++other) add(*other);
    add(items[i].child);
  }
  for (; other != others.end(); ++other) add(*other);
  return near;
}

void ScrollView::OnDisable() {
  velocity = 0;
  draggingPointer.reset();
}

void ScrollView::OnFrame() {
  const float seconds = GameTime::UnscaledDeltaTime();
  if (seconds <= 0) return;
  if (draggingPointer) {
    // The speed moves towards this frame's by a third at 60 frames a second, and all the way once
    // a frame lasts 0.05 seconds. A resting finger adds no distance, so the speed fades.
    velocity =
        std::lerp(velocity, std::exchange(draggedThisFrame, 0) / seconds, std::min(1.0F, seconds * kSpeedResponse));
  } else if (std::abs(velocity) > kRestingSpeed) {
    // The power makes the slowing independent of the frame rate: after half a second about 0.17 of
    // the speed is left.
    velocity *= std::pow(kSpeedKept, seconds);
    MoveBy(velocity * seconds);
  }
}

void ScrollView::PaintOverChildren(Painter& painter, const WidgetState& state) {
  if (maxOffset < 1) return;
  const Rect& view = state.rect;
  const float track = horizontal ? view.width : view.height;
  // The bar shows the visible share of the content: a track of 300 with maxOffset 700 gives 90,
  // and offset 200 puts it 60 from the start.
  const float length = std::max(kShortestBar, track * track / (track + maxOffset));
  const float start = (track - length) * offset / maxOffset;
  const Rect bar = horizontal ? Rect{view.x + start, view.y, length, kBarWidth}
                              : Rect{view.Max().x - kBarWidth, view.Max().y - start - length, kBarWidth, length};
  painter.FillRect(state.toScreen, bar, barColor * state.tint);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  // The first primary pointer keeps the list until its drag ends; a second finger is ignored.
  if (!event.IsPrimary() || draggingPointer) return;
  draggingPointer = event.pointerId;
  velocity = draggedThisFrame = 0;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const auto state = Canvas::StateOf(GetNode());
  // A transform that is flattened to nothing cannot be inverted, so it must be ruled out first.
  if (draggingPointer != event.pointerId || !state || state->toScreen.Determinant() == 0) return;
  // Screen pixels become the list's own units, so at scale 2 a drag of 20 pixels moves it by 10.
  const Vector2 moved = state->toScreen.Inverted().ApplyToVector(event.delta);
  const float distance = horizontal ? -moved.x : moved.y;
  draggedThisFrame += distance;
  MoveBy(distance);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  if (draggingPointer == event.pointerId) draggingPointer.reset();
}

void ScrollView::OnWheel(const PointerEvent& event) {
  // Turning the wheel towards the player moves on through the list, 80 units a notch. A horizontal
  // list answers to both wheel axes.
  SetOffset(Offset() + ((horizontal ? event.wheel.x : 0) - event.wheel.y) * kWheelStep);
}

}  // namespace vornic
