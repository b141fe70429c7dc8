#include "support/screen_probe.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>

#include "platform/animation/clip_player.h"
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

/// A control in a list may lie scrolled away, unless `scrolledTo` says that its lists have been scrolled to it.
std::string ControlProblem(const Node& node, const WidgetState& state, bool scrolledTo) {
  if (state.rect.height < kLeastTouchHeight - kTolerance) return fmt::format("is only {:.0f} high", state.rect.height);
  const Rect area = OnScreen(state);
  if (!Holds(state.clip, area)) {
    if (scrolledTo) return "is cut off however far its lists scroll";
    return node.GetComponentInParent<ScrollView>() ? "" : "is cut off";
  }
  if (!state.takesPointer || IsBehindAnotherScreen(node, area.Center())) return "";
  const Node* hit = Pointers::TargetAt(area.Center());
  return hit && !hit->IsSelfOrUnder(node) ? "is covered by " + PathOf(*hit) : "";
}

/// Where each shown widget comes in the drawing; a later one lies over an earlier one.
using DrawingOrder = std::unordered_map<const Node*, size_t>;

DrawingOrder OrderOfDrawing() {
  DrawingOrder order;
  Canvas::VisitShown([&](RectTransform& rect, const WidgetState&) { order.emplace(&rect.GetNode(), order.size()); });
  return order;
}

/// Where its letters lie on the screen, about: a label may be larger than they.
Rect LettersOf(Text& text, const WidgetState& state) {
  Rect letters = state.rect;
  letters.width = std::min(letters.width, *text.Measure(0, RectTransform::kUnlimited));
  letters.x += (state.rect.width - letters.width) * static_cast<float>(text.Alignment()) / 2;
  const float height = std::min(letters.height, *text.Measure(1, letters.width));
  letters.y += (letters.height - height) / 2;
  letters.height = height;
  return state.toScreen.Around(letters).Intersection(state.clip);
}

/// A text that something else is drawn over, as where a row of tabs grows over a title. A dialog's scrim may.
std::string TextProblem(Text& text, const WidgetState& state, const DrawingOrder& order) {
  const Node& node = text.GetNode();
  const Rect visible = LettersOf(text, state);
  const auto drawnAt = order.find(&node);
  if (visible.IsEmpty() || drawnAt == order.end()) return "";
  // Topmost first, so the first one drawn before the text lies under it, and so do those after it.
  const Node* over = nullptr;
  for (const Node* hit : Canvas::HitTest(visible.Center())) {
    const auto hitAt = order.find(hit);
    if (hitAt == order.end() || hitAt->second < drawnAt->second || hit->IsSelfOrUnder(node)) break;
    if (Holds(OnScreen(*Canvas::StateOf(*hit)), WholeScreen())) return "";
    if (!over) over = hit;
  }
  return over ? "lies under " + PathOf(*over) : "";
}

/// A widget over the whole screen that takes the pointer, as a dialog's scrim or a screen's backdrop, begins a layer.
bool BeginsALayer(RectTransform& rect, const WidgetState& state) {
  return state.takesPointer && Holds(OnScreen(state), WholeScreen()) &&
         std::ranges::any_of(rect.Widgets(), [](const auto& widget) { return widget->BlocksPointer(); });
}

/// The letters of the texts met so far in a layer.
using Letters = std::vector<std::pair<const Node*, Rect>>;

/// A text whose letters run into those of another text of its layer. One that moves on its own, as a number that rises
/// over a combatant, may pass over another.
std::string OverlapProblem(Text& text, const WidgetState& state, Letters& met) {
  const Node& node = text.GetNode();
  const auto* moving = node.GetComponentInParent<ClipPlayer>();
  if (moving && moving->IsPlaying()) return "";
  const Rect letters = LettersOf(text, state);
  if (letters.IsEmpty()) return "";
  std::string problem;
  for (const auto& [other, place] : met) {
    const Rect both = letters.Intersection(place);
    const float least = std::min(letters.width * letters.height, place.width * place.height);
    if (problem.empty() && !both.IsEmpty() && both.width * both.height > 0.1F * least && !node.IsSelfOrUnder(*other) &&
        !other->IsSelfOrUnder(node)) {
      problem = "runs into " + PathOf(*other);
    }
  }
  met.emplace_back(&node, letters);
  return problem;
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

/// How much of a list that does not scroll its items take, by the box around them.
float FilledShare(ScrollView& list) {
  const Rect view = list.GetRect().PlacedRect();
  std::optional<Rect> items;
  for (const Node* child : list.GetNode().Children()) {
    const RectTransform* rect = RectTransform::OfActive(*child);
    if (!rect || rect->IsAnchored() || child->IsDoomed()) continue;
    const Rect item = rect->ToParent().Around(rect->PlacedRect());
    items = items ? Rect::Between(glm::min(items->Min(), item.Min()), glm::max(items->Max(), item.Max())) : item;
  }
  const float viewArea = view.width * view.height;
  return items && viewArea > 0 ? items->width * items->height / viewArea : 0;
}

float WidthOf(const Node& node) { return RectTransform::Of(node)->PlacedRect().width; }

/// A list that must be scrolled to be read while a grid beside it in the same row, and wider than its part of the
/// row, is mostly empty, or takes half as much again as the list's part: the room is there, but the row does not give
/// it. A grid gives width up cheaply, by one column, where a list of facts grows long.
std::string CrampedProblem(ScrollView& list) {
  if (list.MaxOffset() <= kTolerance) return "";
  const Node* within = &list.GetNode();
  const Node* row = within->Parent();
  for (; row && !row->GetComponent<RowLayout>(); row = row->Parent()) within = row;
  if (!row) return "";
  for (const Node* beside : row->Children()) {
    if (beside == within || !beside->ActiveInHierarchy() || WidthOf(*beside) < 1.25F * WidthOf(*within)) continue;
    for (ScrollView* grid : beside->GetComponentsInChildren<ScrollView>()) {
      if (!grid->GetNode().GetComponent<GridLayout>()) continue;
      if (grid->MaxOffset() <= 0 && FilledShare(*grid) < 0.5F)
        return "must be scrolled while " + PathOf(grid->GetNode()) + " beside it is mostly empty";
      if (WidthOf(*beside) >= 1.5F * WidthOf(*within))
        return "must be scrolled while " + PathOf(grid->GetNode()) + " beside it takes the row's room";
    }
  }
  return "";
}

void CollectControls(Node& node, std::vector<Node*>& controls) {
  for (Node* child : node.Children()) {
    if (!child->ActiveInHierarchy() || child->IsDoomed()) continue;
    if (child->GetComponent<Control>()) controls.push_back(child);
    CollectControls(*child, controls);
  }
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
  const auto report = [&](const Node& node, const std::string& problem) {
    const std::string line = PathOf(node) + ' ' + problem;
    if (!problem.empty() && std::ranges::find(problems, line) == problems.end()) problems.push_back(line);
  };
  // Each list met on the way, with how far it was scrolled.
  std::vector<std::pair<ScrollView*, float>> lists;
  const auto judgeShown = [&](const Node* within) {
    const DrawingOrder order = OrderOfDrawing();
    Letters met;
    Canvas::VisitShown([&](RectTransform& rect, const WidgetState& state) {
      Node& node = rect.GetNode();
      if (state.tint.a <= 0) return;
      if (BeginsALayer(rect, state)) met.clear();
      if (within && !node.IsSelfOrUnder(*within)) return;
      if (auto* list = node.GetComponent<ScrollView>();
          list && std::ranges::find(lists, list, &std::pair<ScrollView*, float>::first) == lists.end()) {
        lists.emplace_back(list, list->Offset());
      }
      if (Text* text = node.GetComponent<Text>(); text && text->Enabled() && !text->GetText().empty()) {
        if (text->Spills()) {
          report(node, fmt::format("spills \"{}\" out of {:.0f}x{:.0f}", text->GetText(), state.rect.width,
                                   state.rect.height));
        }
        report(node, TextProblem(*text, state, order));
        report(node, OverlapProblem(*text, state, met));
      }
      if (OverflowsItsLayout(rect)) report(node, "overflows its row or column");
      if (node.GetComponent<Control>()) report(node, ControlProblem(node, state, false));
    });
  };
  judgeShown(nullptr);
  for (const auto& [list, offset] : lists) report(list->GetNode(), CrampedProblem(*list));
  // What a list hides is judged page by page, and each of its controls once the lists around it are scrolled to it.
  for (size_t next = 0; next < lists.size(); ++next) {
    ScrollView& list = *lists[next].first;
    const Vector2 view = list.GetRect().LocalRect().Size();
    const float page = std::max(kLeastTouchHeight, list.horizontal ? view.x : view.y);
    for (float offset = 0; offset < list.MaxOffset() + page; offset += page) {
      list.SetOffset(std::min(offset, list.MaxOffset()));
      judgeShown(&list.GetNode());
    }
    std::vector<Node*> controls;
    CollectControls(list.GetNode(), controls);
    for (Node* control : controls) {
      for (Node* above = control->Parent(); above; above = above->Parent()) {
        if (auto* around = above->GetComponent<ScrollView>()) around->ScrollTo(control);
      }
      const auto state = Canvas::StateOf(*control);
      if (state && state->tint.a > 0) report(*control, ControlProblem(*control, *state, true));
    }
  }
  std::for_each(lists.rbegin(), lists.rend(), [](const auto& list) { list.first->SetOffset(list.second); });
  return problems;
}

}  // namespace vornic::ScreenProbe
