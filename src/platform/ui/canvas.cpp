/*
 * Walks the widget trees of the enabled canvases and hands a WidgetState down them, which holds
 * the transform, rectangle, clip, tint and flags of a node. Drawing, hit testing and visiting
 * share one walk, so a node is hit with the same state that it is drawn with. At each node the
 * order is to place it, let its own widgets modify the state, and then narrow the clip for its
 * children. StateOf runs the same steps for a single node by climbing to its root first, and it
 * also supplies the state that each canvas starts from.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/content/schema.h"
#include "platform/core/device.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/view.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace vornic {
namespace {

/// Those that are active and enabled.
std::vector<Canvas*> canvases;

Vector2 ScreenSize() { return {Device::ScreenWidth(), Device::ScreenHeight()}; }

// Looks only among enabled canvases, so a nested node whose canvas is disabled is walked as an
// ordinary child of the outer one.
bool HasOwnCanvas(const Node& node) {
  return std::ranges::any_of(canvases, [&](const Canvas* canvas) { return &canvas->GetNode() == &node; });
}

// Each widget sees what those before it changed. A Control takes the disabled tint from a
// CanvasGroup on its own node only if the group comes first.
void ApplyWidgets(RectTransform& rect, WidgetState& state) {
  for (const auto& widget : rect.Widgets()) {
    if (widget->Enabled()) widget->Modify(state);
  }
}

// Tint, clip and flags pass from the parent unchanged; only the place is new.
WidgetState PlacedIn(WidgetState parent, const RectTransform& rect) {
  parent.toScreen = parent.toScreen * rect.ToParent();
  parent.rect = rect.PlacedRect();
  return parent;
}

// Clips are upright screen rectangles, and each can only narrow the one it inherits.
WidgetState ForChildren(RectTransform& rect, WidgetState state) {
  const auto clips = [](const auto& widget) { return widget->Enabled() && widget->ClipsChildren(); };
  if (std::ranges::any_of(rect.Widgets(), clips))
    state.clip = state.clip.Intersection(state.toScreen.Around(state.rect));
  return state;
}

bool IsOutOfView(const WidgetState& state) {
  // A badge or a glow may reach a little beyond its row.
  constexpr float kOverhang = -24;
  // Shrinking by a negative inset grows the rectangle: a row of 100 by 40 is tested as 148 by 88.
  const Rect reach = Insets{kOverhang, kOverhang, kOverhang, kOverhang}.Shrink(state.rect);
  return state.toScreen.Around(reach).Intersection(state.clip).IsEmpty();
}

/// Calls `enter` before a node's children and `leave` after them, each with the node's state and its children's.
template <class Enter, class Leave>
void Walk(RectTransform& rect, const WidgetState& state, const Enter& enter, const Leave& leave) {
  const WidgetState inner = ForChildren(rect, state);
  enter(rect, state, inner);
  const auto walkChild = [&](const Node& child) {
    RectTransform* childRect = RectTransform::OfActive(child);
    if (!childRect) return;
    WidgetState childState = PlacedIn(inner, *childRect);
    // Leaving out a child leaves out everything below it. A child with a canvas of its own gets
    // its turn in WalkCanvases, and entering it here too would draw it twice.
    if ((!childRect->IsAnchored() && IsOutOfView(childState)) || HasOwnCanvas(child)) return;
    ApplyWidgets(*childRect, childState);
    Walk(*childRect, childState, enter, leave);
  };
  // A scroll view clips its items, so a long list is walked only near what it shows.
  if (const ScrollView* scroll = rect.ScrollViewOnNode(); scroll && scroll->Enabled()) {
    for (const Node* child : scroll->ChildrenNearView()) walkChild(*child);
  } else {
    for (const Node* child : rect.GetNode().Children()) walkChild(*child);
  }
  leave(rect, state, inner);
}

template <class Enter, class Leave>
void WalkCanvases(const Enter& enter, const Leave& leave) {
  auto ordered = canvases;
  // False sorts before true, so a world canvas with sortOrder 5 still comes before a screen canvas
  // with 0. Equal ones keep the order in which they were enabled.
  std::ranges::stable_sort(ordered, {}, [](const Canvas* c) { return std::pair(!c->IsWorldSpace(), c->sortOrder); });
  for (const Canvas* canvas : ordered) {
    // StateOf has already applied the widgets of the canvas node, so Walk must not do it again for
    // its first node.
    if (const auto state = Canvas::StateOf(canvas->GetNode())) Walk(canvas->GetRect(), *state, enter, leave);
  }
}

void PaintWidgets(RectTransform& rect, void (Widget::*paint)(Painter&, const WidgetState&), Painter& painter,
                  const WidgetState& state) {
  // Only the painting is skipped. A fully transparent node is still walked and can still be hit.
  if (state.tint.a <= 0) return;
  for (const auto& widget : rect.Widgets()) {
    if (widget->Enabled()) (widget.Get()->*paint)(painter, state);
  }
}

// The point is taken back into the node's own units, so a turned or scaled node is hit by its real
// shape. The determinant is tested first because a transform that is scaled to zero has no
// inverse.
bool IsHit(RectTransform& rect, const WidgetState& state, Vector2 point) {
  const auto blocks = [](const auto& widget) { return widget->Enabled() && widget->BlocksPointer(); };
  return state.takesPointer && std::ranges::any_of(rect.Widgets(), blocks) && state.clip.Contains(point) &&
         state.toScreen.Determinant() != 0 && state.rect.Contains(state.toScreen.Inverted().Apply(point));
}

}  // namespace

void Canvas::Describe(Schema<Canvas>& schema) {
  schema.Base<Component>();
  schema.Field("renderMode", &Canvas::renderMode);
  schema.Field("sortOrder", &Canvas::sortOrder);
}

void Canvas::OnEnable() { canvases.push_back(this); }

void Canvas::OnDisable() { std::erase(canvases, this); }

void Canvas::ForceUpdateCanvases() {
  for (const Canvas* canvas : canvases) canvas->GetRect().BringUpToDate();
}

void Canvas::DrawCanvases(Painter& painter) {
  WalkCanvases(
      [&](RectTransform& rect, const WidgetState& state, const WidgetState& inner) {
        PaintWidgets(rect, &Widget::Paint, painter, state);
        // Pushed after the node's own painting, so a mask cuts off only its children. The other
        // callback compares the same two states, which pairs each push with a pop.
        if (inner.clip != state.clip) painter.PushClip(inner.clip);
      },
      [&](RectTransform& rect, const WidgetState& state, const WidgetState& inner) {
        if (inner.clip != state.clip) painter.PopClip();
        PaintWidgets(rect, &Widget::PaintOverChildren, painter, state);
      });
}

void Canvas::VisitShown(const std::function<void(RectTransform&, const WidgetState&)>& visit) {
  WalkCanvases([&](RectTransform& rect, const WidgetState& state, const WidgetState&) { visit(rect, state); },
               [](const auto&...) {});
}

std::vector<Node*> Canvas::HitTest(Vector2 screenPoint) {
  std::vector<Node*> hits;
  VisitShown([&](RectTransform& rect, const WidgetState& state) {
    if (IsHit(rect, state, screenPoint)) hits.push_back(&rect.GetNode());
  });
  std::ranges::reverse(hits);
  return hits;
}

std::optional<WidgetState> Canvas::StateOf(const Node& node) {
  RectTransform* rect = RectTransform::Of(node);
  if (!rect || !node.ActiveInHierarchy()) return std::nullopt;
  rect->BringUpToDate();

  WidgetState state;
  state.clip = Rect::Between(Vector2(0), ScreenSize());
  const Node* parent = node.Parent();
  // A nested canvas takes this branch as well, so it inherits place, clip and tint, and its
  // renderMode plays no part here.
  if (RectTransform* parentRect = parent ? RectTransform::Of(*parent) : nullptr) {
    const auto outer = StateOf(*parent);
    if (!outer) return std::nullopt;
    state = PlacedIn(ForChildren(*parentRect, *outer), *rect);
  } else if (!HasOwnCanvas(node)) {
    return std::nullopt;
  } else if (node.GetComponent<Canvas>()->IsWorldSpace()) {
    // Without a main camera, or a transform from its view, a world canvas has no state and is
    // neither drawn nor hit.
    const Camera* camera = Camera::Main();
    const auto toScreen = camera ? camera->GetView().Billboard(node) : std::nullopt;
    if (!toScreen) return std::nullopt;
    state.toScreen = *toScreen;
    state.rect = rect->PlacedRect();
  } else {
    state = PlacedIn(state, *rect);
  }
  ApplyWidgets(*rect, state);
  return state;
}

void CanvasScaler::Describe(Schema<CanvasScaler>& schema) {
  schema.Field("mode", &CanvasScaler::mode);
  schema.Field("referenceSize", &CanvasScaler::referenceSize);
  schema.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

// With a reference of 1280 by 720, a screen of 1920 by 720 gives 1.5 by width and 1 by height. Fit
// takes 1, and Match at 0.5 takes their geometric mean, about 1.22. The lower bounds of 1 prevent
// a division by zero and a factor of zero.
float CanvasScaler::ScaleFactor() const {
  const float byWidth = std::max(ScreenSize().x, 1.0F) / std::max(referenceSize.x, 1.0F);
  const float byHeight = std::max(ScreenSize().y, 1.0F) / std::max(referenceSize.y, 1.0F);
  if (mode == ScaleMode::Fit) return std::min(byWidth, byHeight);
  return std::pow(byWidth, 1 - matchWidthOrHeight) * std::pow(byHeight, matchWidthOrHeight);
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
  mode = ScaleMode::Match;
  matchWidthOrHeight = std::clamp(value, 0.0F, 1.0F);
}

void CanvasGroup::Describe(Schema<CanvasGroup>& schema) {
  schema.Base<Component>();
  schema.Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
  schema.Field("interactable", &CanvasGroup::interactable);
  schema.Field("blocksPointer", &CanvasGroup::blocksPointer);
  schema.Operation("SetAlpha", &CanvasGroup::SetAlpha);
}

void CanvasGroup::SetAlpha(float value) { alpha = std::clamp(value, 0.0F, 1.0F); }

// Groups add up on the way down: alpha 0.5 inside alpha 0.5 shows at 0.25, and an inner group
// cannot enable again what an outer one disabled.
void CanvasGroup::Modify(WidgetState& state) const {
  state.tint.a *= alpha;
  state.takesPointer &= blocksPointer;
  state.disabled |= !interactable;
}

}  // namespace vornic
