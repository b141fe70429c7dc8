#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "platform/core/node.h"
#include "platform/render/geometry.h"

namespace vornic {

class Canvas;
class CanvasScaler;
class LayoutGroup;
class ScrollView;
class Widget;

/// Space on the four sides. Files give one number, two (vertical, horizontal) or four (top, right, bottom, left).
struct Insets {
  float top = 0;
  float right = 0;
  float bottom = 0;
  float left = 0;

  static Insets FromList(const std::vector<float>& numbers);
  /// Left plus right, and top plus bottom.
  Vector2 Total() const { return {left + right, top + bottom}; }
  Rect Shrink(const Rect& rect) const;
};

template <class T>
struct Codec;
class Value;
struct ReadContext;

template <>
struct Codec<Insets> {
  static void Read(Insets& target, const Value& value, ReadContext& context);
};

/// Where something sits in the room it is given. The start is the left or the top.
enum class Align { Start, Center, End, Stretch };
constexpr auto EnumNames(Align) { return "start center end stretch"; }

/// A widget's rectangle. A row, column or grid around it places it, unless it has anchors; otherwise it hangs from
/// its anchors, which by default span the parent. Where nothing else sizes it, it is as large as its content.
class RectTransform : public Component, public NodeLayout {
 public:
  static constexpr int kExecutionOrder = -100000;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  static void Describe(Schema<RectTransform>& schema);
  /// Null for a node that has none.
  static RectTransform* Of(const Node& node) { return static_cast<RectTransform*>(node.Layout()); }
  /// Also null for a node that takes no room, because it is inactive or about to be destroyed.
  static RectTransform* OfActive(const Node& node) {
    return node.ActiveSelf() && !node.IsDoomed() ? Of(node) : nullptr;
  }

  void OnCreate() override;
  void OnDestroy() override;

  // Reading a size or a position first brings the layout up to date.
  Vector2 Size();
  /// Around the pivot.
  Rect LocalRect();
  /// The upright rectangle around it in world positions, which on a screen canvas are screen pixels.
  Rect WorldRect();
  /// How far it is moved from where its anchors put it, y up.
  Vector2 AnchoredPosition();
  void SetAnchoredPosition(Vector2 value);

  /// Fractions of the parent, from its lower left. Having anchors takes it out of a row, column or grid.
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 AnchorMin() const { return anchorMin; }
  Vector2 AnchorMax() const { return anchorMax; }
  Vector2 Pivot() const { return pivot.value_or(Vector2(0.5F)); }
  void SetPivot(Vector2 value);
  void SetSize(Vector2 value);
  /// Makes it fill its parent exactly.
  void Stretch();

  /// Has the layout worked out again before it is next read or drawn.
  void Invalidate();
  void BringUpToDate() override;
  /// The scroll view on its node, if any.
  ScrollView* ScrollViewOnNode() const;
  /// Whether nothing has changed since it was last arranged.
  bool IsArranged() const { return !dirty; }
  Vector3 Slid() const override;

  // What layouts ask of the children that they place. None of it includes the margin.
  bool IsAnchored() const { return anchored; }
  const Insets& Margin() const { return margin; }
  float Grow() const { return grow; }
  std::optional<Align> AlignSelf() const { return alignSelf; }
  /// Axis 0 is the width and 1 the height.
  bool HasFixedSize(int axis) const { return FixedLength(axis) || (axis == 1 && aspect > 0); }
  float Limit(int axis, float length) const;
  float PreferredWidth();
  float PreferredHeight(float atWidth);
  /// Puts it at this rectangle of its parent.
  void Place(const Rect& inParent);

  // For drawing and hit tests, which have brought the whole canvas up to date before.
  Rect PlacedRect() const { return {-Pivot().x * size.x, -Pivot().y * size.y, size.x, size.y}; }
  Affine ToParent() const;
  /// The node's widgets, disabled ones too.
  const std::vector<Handle<Widget>>& Widgets();

 private:
  void OnMoved() override;
  void OnTreeChanged() override;
  void OnChildrenChanged() override { ContentChanged(); }
  /// Something among its children changed.
  void ContentChanged();
  /// Has its parents come down to it at the next layout, to arrange it alone.
  void QueueArrangement();
  void ArrangeQueued();
  void DropQueue();

  void SetAnchorPreset(const std::string& name);
  void SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax); }
  void SetAnchorMax(Vector2 value) { SetAnchors(anchorMin, value); }
  std::optional<float> FixedLength(int axis) const;
  RectTransform* ParentRect() const;
  float ContentLength(int axis, float atWidth);
  void PlaceByAnchors(const Rect& parent);
  void ArrangeAsRoot();
  /// Looks for the canvas and its scaler again only when the node's components have changed.
  void Resize(Vector2 value);
  void ArrangeChildren();

  Vector2 anchorMin{0};
  Vector2 anchorMax{1};
  /// The point of the rectangle that hangs from the anchors, unless a pivot is given.
  Vector2 hangingPoint{0.5F};
  std::optional<Vector2> pivot;
  bool anchored = false;
  Vector2 offset{0};
  /// `width` and `height` each go before it.
  std::optional<Vector2> authoredSize;
  std::optional<float> width;
  std::optional<float> height;
  float minWidth = 0;
  float minHeight = 0;
  float maxWidth = kUnlimited;
  float maxHeight = kUnlimited;
  /// Width over height; above 0 it sets the height.
  float aspect = 0;
  Insets margin;
  float grow = 0;
  std::optional<Align> alignSelf;

  Vector2 size{0};
  /// Where code put the node; it becomes the offset at the next layout.
  std::optional<Vector2> movedTo;
  bool attached = false;
  bool dirty = true;
  std::optional<float> measuredWidth;
  /// A width, and the preferred height at it.
  std::optional<Vector2> measuredHeight;
  std::vector<Handle<Widget>> widgets;
  uint64_t widgetsFoundAt = UINT64_MAX;
  // Every query of a position arranges the root, so these are not looked up each time.
  FoundComponent<Canvas> rootCanvas;
  FoundComponent<CanvasScaler> rootScaler;
  // Nor are these, which every arrangement asks for, and every placement of a child that a scroll view slides.
  FoundComponent<LayoutGroup> group;
  mutable FoundComponent<ScrollView> scrollView;
  /// The children of a fixed size whose content changed, to be arranged alone.
  std::vector<Handle<RectTransform>> queue;
  /// The parent in whose queue it stands.
  const RectTransform* queuedIn = nullptr;
};

}  // namespace vornic
