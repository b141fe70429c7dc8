#include "support/screen_probe.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/core/device.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace vornic::ScreenProbe {
namespace {

constexpr float kLeastTouchHeight = 56;
constexpr float kTolerance = 1;

Rect WholeScreen() { return Rect::Between(Vector2(0), Vector2(Device::ScreenWidth(), Device::ScreenHeight())); }

bool Holds(const Rect& outer, const Rect& inner) {
  const Vector2 lost = inner.Size() - inner.Intersection(outer).Size();
  return lost.x <= kTolerance && lost.y <= kTolerance;
}

Rect OnScreen(const WidgetState& state) { return state.toScreen.Around(state.rect); }

Aim AimAtShape(const Node& node) {
  const Collider* shape = node.GetComponentInChildren<Collider>();
  const Camera* camera = Camera::Main();
  if (!shape || !camera) return {{}, "is neither on a canvas nor a shape before a camera"};
  const Vector2 point = camera->WorldToScreenPoint(shape->GetBounds().center);
  if (!WholeScreen().Contains(point)) return {{}, "is off the screen"};
  const Node* hit = Pointers::TargetAt(point);
  if (hit && !hit->IsSelfOrUnder(node)) return {{}, "is covered by " + PathOf(*hit)};
  return {point, ""};
}

Aim AimAtWidget(const Node& node, const WidgetState& state) {
  const Rect visible = OnScreen(state).Intersection(state.clip);
  if (visible.IsEmpty()) return {{}, "is off the screen or has no size"};
  const Control* own = node.GetComponentInParent<Control>();
  std::string obstacle;
  // The middle of a card may belong to a button on it.
  for (const Vector2 spot : {Vector2(0.5, 0.5), Vector2(0.15, 0.5), Vector2(0.5, 0.85), Vector2(0.85, 0.15)}) {
    const Vector2 point = Affine::Onto(visible).Apply(spot);
    const Node* hit = Pointers::TargetAt(point);
    const Control* control = hit ? hit->GetComponentInParent<Control>() : nullptr;
    const bool reaches = hit && (own ? control == own : hit->IsSelfOrUnder(node));
    if (reaches) return control && !control->IsUsable() ? Aim{{}, "is disabled"} : Aim{point, ""};
    if (obstacle.empty())
      obstacle = hit && !node.IsSelfOrUnder(*hit) ? "is covered by " + PathOf(*hit) : "takes no taps";
  }
  return {{}, obstacle};
}

/// Whether a dialog's scrim or another screen lies over it, which is meant to keep the player from it.
bool IsBehindAnotherScreen(const Node& node, Vector2 point) {
  for (const Node* hit : Canvas::HitTest(point)) {
    if (hit->IsSelfOrUnder(node) || node.IsSelfOrUnder(*hit)) return false;
    if (Holds(OnScreen(*Canvas::StateOf(*hit)), WholeScreen())) return true;
  }
  return false;
}

std::string ControlProblem(const Node& node, const WidgetState& state) {
  if (state.rect.height < kLeastTouchHeight - kTolerance) return fmt::format("is only {:.0f} high", state.rect.height);
  const Rect area = OnScreen(state);
  if (!Holds(state.clip, area)) return node.GetComponentInParent<ScrollView>() ? "" : "is cut off";
  if (!state.takesPointer || IsBehindAnotherScreen(node, area.Center())) return "";
  const Node* hit = Pointers::TargetAt(area.Center());
  return hit && !hit->IsSelfOrUnder(node) ? "is covered by " + PathOf(*hit) : "";
}

bool OverflowsItsLayout(RectTransform& rect) {
  const Node* parent = rect.GetNode().Parent();
  if (rect.IsAnchored() || !parent || !parent->GetComponent<LayoutGroup>()) return false;
  const Insets& margin = rect.Margin();
  const Insets overhang{std::max(0.0F, -margin.top), std::max(0.0F, -margin.right), std::max(0.0F, -margin.bottom),
                        std::max(0.0F, -margin.left)};
  Rect item = overhang.Shrink(Affine{.origin = rect.ToParent().origin}.Around(rect.PlacedRect()));
  const Rect room = RectTransform::Of(*parent)->PlacedRect();
  if (const ScrollView* scroll = parent->GetComponent<ScrollView>()) {
    item = scroll->horizontal ? Rect{room.x, item.y, 0, item.height} : Rect{item.x, room.y, item.width, 0};
  }
  return !Holds(room, item);
}

}  // namespace

std::string PathOf(const Node& node) {
  const std::string above = node.Parent() ? PathOf(*node.Parent()) : "";
  return above.empty() || node.Name().empty() ? above + node.Name() : above + '/' + node.Name();
}

Aim AimAt(Node& node) {
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    if (auto* scroll = above->GetComponent<ScrollView>()) scroll->ScrollTo(&node);
  }
  const auto state = Canvas::StateOf(node);
  return state ? AimAtWidget(node, *state) : AimAtShape(node);
}

std::vector<Target> Reachable() {
  std::vector<Target> targets;
  Canvas::VisitShown([&](RectTransform& rect, const WidgetState& state) {
    const Node& node = rect.GetNode();
    if (!node.GetComponent<Control>()) return;
    if (const auto aim = AimAtWidget(node, state); aim.point) targets.push_back({PathOf(node), *aim.point});
  });
  for (const Collider* shape : Collider::AllEnabled()) {
    const Node& node = shape->GetNode();
    if (const auto aim = AimAtShape(node); aim.point) targets.push_back({PathOf(node), *aim.point});
  }
  return targets;
}

std::string ListReachable() {
  std::string list;
  for (const Target& target : Reachable()) list += "\n  " + target.path;
  return list;
}

std::vector<std::string> LayoutProblems() {
  std::vector<std::string> problems;
  Canvas::VisitShown([&](RectTransform& rect, const WidgetState& state) {
    const Node& node = rect.GetNode();
    const auto report = [&](const std::string& problem) {
      if (!problem.empty()) problems.push_back(PathOf(node) + ' ' + problem);
    };
    if (state.tint.a <= 0) return;
    if (Text* text = node.GetComponent<Text>(); text && text->Enabled() && text->Spills()) {
      report(fmt::format("spills \"{}\" out of {:.0f}x{:.0f}", text->GetText(), state.rect.width, state.rect.height));
    }
    if (OverflowsItsLayout(rect)) report("overflows its row or column");
    if (node.GetComponent<Control>()) report(ControlProblem(node, state));
  });
  return problems;
}

}  // namespace vornic::ScreenProbe
