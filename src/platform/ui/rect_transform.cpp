/*
 * Works out widget rectangles lazily: setters and tree changes only mark them dirty, and reading a
 * size or position brings the layout up to date. BringUpToDate climbs to the root, which is sized
 * first; Resize then goes down through ArrangeChildren, where a layout group or the anchors place
 * the children. Preferred sizes flow the other way, measured from the content and cached until
 * Invalidate. A change inside a rectangle of fixed size is queued along its parents instead, so
 * that it can be arranged alone.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/content/schema.h"
#include "platform/core/device.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"

namespace vornic {
namespace {

struct AnchorPreset {
  std::string_view name;
  Vector2 min;
  Vector2 max;
};

// Fractions of the parent with y up, so the top is at 1. Where min and max agree on an axis the
// rectangle hangs from a point; where they differ it spans that part of the parent.
const std::array<AnchorPreset, 16> kAnchorPresets = {{
    {"stretch", {0, 0}, {1, 1}},
    {"center", {0.5, 0.5}, {0.5, 0.5}},
    {"top", {0.5, 1}, {0.5, 1}},
    {"bottom", {0.5, 0}, {0.5, 0}},
    {"left", {0, 0.5}, {0, 0.5}},
    {"right", {1, 0.5}, {1, 0.5}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"top-stretch", {0, 1}, {1, 1}},
    {"middle-stretch", {0, 0.5}, {1, 0.5}},
    {"bottom-stretch", {0, 0}, {1, 0}},
    {"left-stretch", {0, 0}, {0, 1}},
    {"center-stretch", {0.5, 0}, {0.5, 1}},
    {"right-stretch", {1, 0}, {1, 1}},
}};

}  // namespace

// With two numbers, 8 and 16 give 8 at the top and bottom and 16 at the sides. Any other count,
// none included, throws.
Insets Insets::FromList(const std::vector<float>& numbers) {
  if (numbers.size() == 1) return {numbers[0], numbers[0], numbers[0], numbers[0]};
  if (numbers.size() == 2) return {numbers[0], numbers[1], numbers[0], numbers[1]};
  if (numbers.size() == 4) return {numbers[0], numbers[1], numbers[2], numbers[3]};
  throw ContentError("expected one, two or four numbers");
}

// With y up, the bottom inset moves the corner: 100 by 50 at the origin, with top 5, right 10,
// bottom 15 and left 20, becomes 70 by 30 at (20, 15).
Rect Insets::Shrink(const Rect& rect) const {
  return {rect.x + left, rect.y + bottom, rect.width - left - right, rect.height - top - bottom};
}

void Codec<Insets>::Read(Insets& target, const Value& value, ReadContext& context) {
  std::vector<float> numbers;
  ReadValue(numbers, value, context);
  target = Insets::FromList(numbers);
}

void RectTransform::Describe(Schema<RectTransform>& schema) {
  // Files only ever set an anchor by name, and a property needs some getter: the node's name stands in.
  schema.Property("anchor", &RectTransform::Name, &RectTransform::SetAnchorPreset);
  // These go through setters because giving either one must also mark the rectangle as anchored,
  // which takes it out of a layout group.
  schema.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
  schema.Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
  schema.Field("pivot", &RectTransform::pivot);
  schema.Field("offset", &RectTransform::offset);
  schema.Field("size", &RectTransform::authoredSize);
  schema.Field("width", &RectTransform::width);
  schema.Field("height", &RectTransform::height);
  schema.Field("minWidth", &RectTransform::minWidth);
  schema.Field("minHeight", &RectTransform::minHeight);
  schema.Field("maxWidth", &RectTransform::maxWidth);
  schema.Field("maxHeight", &RectTransform::maxHeight);
  schema.Field("aspect", &RectTransform::aspect);
  schema.Field("margin", &RectTransform::margin);
  schema.Field("grow", &RectTransform::grow);
  schema.Field("alignSelf", &RectTransform::alignSelf);
}

void RectTransform::OnCreate() {
  // A plain node between two widgets would cut the lower one off from its canvas.
  Node* parent = GetNode().Parent();
  if (parent && !ParentRect() && !GetNode().GetComponent<Canvas>() && parent->GetComponentInParent<Canvas>()) {
    parent->AddComponent<RectTransform>();
  }
}

// When only the component goes and its node stays, the parent has to arrange its children again.
// The node's layout pointer must be cleared too, because Of casts it without a check.
void RectTransform::OnDestroy() {
  if (GetNode().IsDoomed()) return;
  Invalidate();
  GetNode().SetLayout(nullptr);
}

Vector2 RectTransform::Size() { return LocalRect().Size(); }

Rect RectTransform::LocalRect() {
  BringUpToDate();
  return PlacedRect();
}

// Carries the node's origin and unit axes into the world and takes the upright bounds, so a square
// of side 100 turned by 45 degrees reports a side of about 141.
Rect RectTransform::WorldRect() {
  const Rect local = LocalRect();
  const Node& own = GetNode();
  const Vector3 origin = own.TransformPoint(Vector3(0));
  return Affine{own.TransformPoint(kRight) - origin, own.TransformPoint(kUp) - origin, origin}.Around(local);
}

// A position set by code waits in movedTo until the layout turns it into the offset, so the layout
// has to run before the offset is read.
Vector2 RectTransform::AnchoredPosition() {
  BringUpToDate();
  return offset;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  offset = value;
  // A move still pending would overwrite the new offset at the next layout.
  movedTo.reset();
  Invalidate();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin = min;
  anchorMax = max;
  hangingPoint = Vector2(0.5F);
  anchored = true;
  Invalidate();
}

void RectTransform::SetAnchorPreset(const std::string& name) {
  const auto preset = std::ranges::find(kAnchorPresets, name, &AnchorPreset::name);
  if (preset == kAnchorPresets.end()) throw ContentError("\"" + name + "\" is not an anchor");
  SetAnchors(preset->min, preset->max);
  // Must follow SetAnchors, which resets the point to the centre. For "top-left" it becomes (0,
  // 1), so the rectangle's own upper left corner hangs from the parent's.
  hangingPoint = (preset->min + preset->max) / 2.0F;
}

void RectTransform::SetPivot(Vector2 value) {
  pivot = value;
  Invalidate();
}

void RectTransform::SetSize(Vector2 value) {
  width = value.x;
  height = value.y;
  Invalidate();
}

void RectTransform::Stretch() {
  SetAnchors(Vector2(0), Vector2(1));
  // Any fixed length left here would make PlaceByAnchors use it instead of the span between the
  // anchors.
  width = height = std::nullopt;
  authoredSize.reset();
  margin = {};
  SetAnchoredPosition(Vector2(0));
}

// PlaceByAnchors turns this position into an offset. If a layout group places the rectangle, Place
// drops it and the group's position wins.
void RectTransform::OnMoved() {
  movedTo = GetNode().PositionForLayout();
  Invalidate();
}

void RectTransform::OnTreeChanged() {
  attached = true;
  Invalidate();
}

// Gives null until the first OnTreeChanged, so a rectangle not yet attached counts as a root.
RectTransform* RectTransform::ParentRect() const {
  const Node* parent = attached ? GetNode().Parent() : nullptr;
  return parent ? Of(*parent) : nullptr;
}

// Climbs together with ContentChanged: each parent whose size may follow its content is
// invalidated as well, and its measured lengths forgotten. The climb ends at a parent of fixed
// size, which queues itself, at an inactive node or at the root.
void RectTransform::Invalidate() {
  dirty = true;
  measuredWidth.reset();
  measuredHeight.reset();
  // What happens inside a hidden screen moves nothing around it.
  if (RectTransform* parent = ParentRect(); parent && GetNode().ActiveSelf()) parent->ContentChanged();
}

void RectTransform::ContentChanged() {
  if (!HasFixedSize(0) || !HasFixedSize(1)) return Invalidate();
  // Its size does not follow its content, so nothing around it moves: a tile that comes to a row of a long list
  // has only that row arranged again.
  dirty = true;
  QueueArrangement();
}

// Leaves an entry in every parent's queue up to the root, a trail that ArrangeQueued follows down.
// It stops at a rectangle already queued in its current parent, since the trail above that one was
// laid then.
void RectTransform::QueueArrangement() {
  RectTransform* parent = ParentRect();
  if (!parent || !GetNode().ActiveSelf() || queuedIn == parent) return;
  queuedIn = parent;
  parent->queue.emplace_back(this);
  parent->QueueArrangement();
}

// Takes the queue and clears all its marks before arranging anything, so that changes made
// meanwhile can queue again. Entries that were destroyed, hidden or moved to another parent are
// passed over.
void RectTransform::ArrangeQueued() {
  const auto queued = std::exchange(queue, {});
  for (const auto& entry : queued) {
    if (RectTransform* child = entry.Get(); child && child->queuedIn == this) child->queuedIn = nullptr;
  }
  for (const auto& entry : queued) {
    RectTransform* child = entry.Get();
    if (!child || child->ParentRect() != this || !OfActive(child->GetNode())) continue;
    // A child that is not dirty only lies on the way to one further down.
    if (!child->dirty) {
      child->ArrangeQueued();
    } else if (child->HasFixedSize(0) && child->HasFixedSize(1)) {
      child->ArrangeChildren();
      child->dirty = false;
    } else {
      // Its size may have changed after all, so its neighbours may move.
      return ArrangeChildren();
    }
  }
}

// The marks must go with the entries, or QueueArrangement would take these children for queued and
// return early.
void RectTransform::DropQueue() {
  for (const auto& entry : std::exchange(queue, {})) {
    if (RectTransform* child = entry.Get(); child && child->queuedIn == this) child->queuedIn = nullptr;
  }
}

void RectTransform::BringUpToDate() {
  RectTransform* parent = ParentRect();
  if (!parent) return ArrangeAsRoot();
  parent->BringUpToDate();
  // Arranging skips inactive nodes, so a hidden one is placed here, by its anchors, when something
  // asks for its size.
  if (!OfActive(GetNode())) PlaceByAnchors(parent->PlacedRect());
}

// A root without a canvas, or on one in the world, takes its preferred size and keeps its
// position. On a screen canvas it covers the screen: 1920 by 1080 at scale 1.5 becomes 1280 by 720
// units, with a centred pivot at (960, 540).
void RectTransform::ArrangeAsRoot() {
  movedTo.reset();
  Node& own = GetNode();
  const Canvas* canvas = rootCanvas.On(own);
  if (!canvas || canvas->IsWorldSpace()) return Resize({PreferredWidth(), PreferredHeight(PreferredWidth())});

  const Vector2 screen(Device::ScreenWidth(), Device::ScreenHeight());
  const CanvasScaler* scaler = rootScaler.On(own);
  const float scale = scaler ? scaler->ScaleFactor() : 1;
  own.PositionForLayout() = Vector3(screen * Pivot(), 0);
  own.SetLocalScale(Vector3(scale));
  Resize(screen / scale);
}

// Each axis falls back to the authored size by itself: a size of 100 by 50 with a width of 80
// gives 80 by 50.
std::optional<float> RectTransform::FixedLength(int axis) const {
  const auto& length = axis == 0 ? width : height;
  if (!length && authoredSize) return (*authoredSize)[axis];
  return length;
}

// The minimum is applied last and so wins a conflict: a length of 40 with maximum 30 and minimum
// 50 becomes 50.
float RectTransform::Limit(int axis, float length) const {
  return axis == 0 ? std::max(std::min(length, maxWidth), minWidth) : std::max(std::min(length, maxHeight), minHeight);
}

// A fixed width is returned as it is, without the limits; only a measured one is limited.
float RectTransform::PreferredWidth() {
  if (const auto fixed = FixedLength(0)) return *fixed;
  if (!measuredWidth) measuredWidth = Limit(0, ContentLength(0, 0));
  return *measuredWidth;
}

// A fixed height goes before the aspect, and the aspect before the content: an aspect of 2 at
// width 300 gives 150. Only the last width's measurement is kept, so asking at another width
// measures again.
float RectTransform::PreferredHeight(float atWidth) {
  if (const auto fixed = FixedLength(1)) return *fixed;
  if (aspect > 0) return Limit(1, atWidth / aspect);
  if (!measuredHeight || measuredHeight->x != atWidth) measuredHeight = {atWidth, Limit(1, ContentLength(1, atWidth))};
  return measuredHeight->y;
}

// The first widget that reports a length decides. Otherwise the children are taken to overlap, so
// the largest counts, margins included, and not their sum. Anchored children are left out, because
// their place depends on this size.
float RectTransform::ContentLength(int axis, float atWidth) {
  for (const auto& widget : Widgets()) {
    if (const auto length = widget->Measure(axis, atWidth)) return *length;
  }
  float length = 0;
  for (const Node* child : GetNode().Children()) {
    RectTransform* rect = OfActive(*child);
    if (!rect || rect->anchored) continue;
    const Vector2 margins = rect->margin.Total();
    // A height depends on the width it is measured at: in 200 units with margins of 10 on both
    // sides, a child without a fixed width is measured at 180.
    const float childWidth = rect->FixedLength(0).value_or(rect->Limit(0, atWidth - margins.x));
    length = std::max(length, margins[axis] + (axis == 0 ? rect->PreferredWidth() : rect->PreferredHeight(childWidth)));
  }
  return length;
}

// On an axis where the anchors differ and no length is fixed, the rectangle fills the room between
// them; otherwise it takes its preferred length.
void RectTransform::PlaceByAnchors(const Rect& parent) {
  const Rect room =
      margin.Shrink(Rect::Between(parent.Min() + parent.Size() * anchorMin, parent.Min() + parent.Size() * anchorMax));
  Vector2 placedSize{0};
  // The width must come first, because the preferred height is worked out from it.
  for (const int axis : {0, 1}) {
    const bool fixed = HasFixedSize(axis);
    if (!fixed && anchorMin[axis] != anchorMax[axis]) {
      placedSize[axis] = Limit(axis, room.Size()[axis]);
      continue;
    }
    placedSize[axis] = axis == 0 ? PreferredWidth() : PreferredHeight(placedSize.x);
    const float most = parent.Size()[axis] - margin.Total()[axis];
    // Content may not outgrow the parent, but a parent with no room to give, such as one of size
    // zero, does not squeeze it.
    if (!fixed && most > 0) placedSize[axis] = Limit(axis, std::min(placedSize[axis], most));
  }
  // The pivot or hanging point shares out the spare room, which may be negative. For "right" with
  // the parent's edge at 400 and a right margin of 10, the room is -10 wide; a width of 100 gives
  // 400 + (-10 - 100) * 1 = 290, which ends at 390.
  const Vector2 corner = room.Min() + (room.Size() - placedSize) * pivot.value_or(hangingPoint);
  // Place adds the offset back, so the node stays where code put it. This has to come before
  // Place, which clears movedTo.
  if (movedTo) offset = *movedTo - (corner + placedSize * Pivot());
  Place(Rect::Between(corner, corner + placedSize));
}

// The rectangle is measured from the parent's pivot, and the node goes to the pivot inside it. Its
// depth is kept.
void RectTransform::Place(const Rect& inParent) {
  movedTo.reset();
  Vector3& position = GetNode().PositionForLayout();
  position = Vector3(inParent.Min() + inParent.Size() * Pivot() + offset, position.z);
  Resize(inParent.Size());
}

void RectTransform::Resize(Vector2 value) {
  // Rounding alone must not have every row of a list arranged again while it scrolls.
  constexpr float kSameLength = 0.05F;
  // The old size is kept when a change is ignored, so small steps add up: 100.03 after 100 is
  // skipped, and 100.06 then counts. Queued children still need arranging.
  if (!dirty && std::abs(value.x - size.x) < kSameLength && std::abs(value.y - size.y) < kSameLength) {
    return ArrangeQueued();
  }
  size = value;
  ArrangeChildren();
  dirty = false;
}

void RectTransform::ArrangeChildren() {
  // Every child is placed now, and each arranges what was queued under it.
  DropQueue();
  const Node& own = GetNode();
  ScrollView* const scroll = scrollView.On(own);
  // An empty scroll view goes on, so that its range and noted items are cleared too.
  if (own.Children().empty() && !scroll) return;
  LayoutGroup* const rows = group.On(own);
  // The scroll view sets its range first, the group then places the items, and NoteItems last
  // reads where they ended up.
  if (rows) rows->Arrange(scroll ? scroll->ContentArea(PlacedRect(), *rows) : PlacedRect());
  if (rows && scroll) scroll->NoteItems();
  for (const Node* child : own.Children()) {
    RectTransform* rect = OfActive(*child);
    if (rect && (!rows || rect->anchored)) rect->PlaceByAnchors(PlacedRect());
  }
}

ScrollView* RectTransform::ScrollViewOnNode() const { return scrollView.On(GetNode()); }

// Only items that follow the parent's layout slide with its scroll view; an anchored child stays
// put.
Vector3 RectTransform::Slid() const {
  if (anchored) return Vector3(0);
  const RectTransform* parent = ParentRect();
  const ScrollView* scroll = parent ? parent->ScrollViewOnNode() : nullptr;
  return scroll ? scroll->ItemsShift() : Vector3(0);
}

Affine RectTransform::ToParent() const {
  Node& own = GetNode();
  const Vector3& scale = own.LocalScale();
  const Quaternion& rotation = own.LocalRotation();
  const Vector3 position = own.PositionForLayout() + Slid();
  if (rotation == kNoRotation) return {{scale.x, 0}, {0, scale.y}, position};
  return {rotation * kRight * scale.x, rotation * kUp * scale.y, position};
}

const std::vector<Handle<Widget>>& RectTransform::Widgets() {
  // The count of components would not tell one that left from another that came.
  const uint64_t revision = GetNode().ComponentsRevision();
  // A handle that has gone empty also forces a new search, so callers get no destroyed widget from
  // the list.
  if (revision != widgetsFoundAt || std::ranges::any_of(widgets, [](const auto& widget) { return !widget; })) {
    widgetsFoundAt = revision;
    const auto found = GetNode().GetComponents<Widget>();
    widgets.assign(found.begin(), found.end());
  }
  return widgets;
}

}  // namespace vornic
