/*
 * Turns each frame's mouse and touch state into press, click, drag, hover and wheel calls on
 * components. Dispatch passes every pointer to Follow, which runs Begin, Move and End on a Press
 * kept by pointer id until the release. The receiving nodes are chosen at the press, so a drag
 * stays with its node after the pointer has left it. Hovering is tracked apart from presses, by
 * comparing the chains of nodes under the pointer.
 */
#include "platform/ui/pointer.h"

#include <algorithm>
#include <map>

#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/reset.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace vornic {
namespace {

// Button n has the id kMouseId - n, so button 2 is -3. IsPrimary relies on the other buttons lying
// below -1.
constexpr int kMouseId = -1;
constexpr int kMouseButtons = 3;
/// How far a press may wander and still be a tap, as a part of the screen's height.
constexpr float kDragThreshold = 1.0F / 60;

/// A finger or a mouse button, from its press to its release.
struct Press {
  PointerEvent event;
  Handle<Node> pressed;
  Handle<Node> clickable;
  Handle<Node> draggable;
  bool dragging = false;
};

std::map<int, Press> presses;
/// For each pointer, the node that it is over and those above it.
std::map<int, std::vector<Handle<Node>>> hovered;
Vector2 lastMousePosition{0};

const OnReset forgetPointers([] {
  presses.clear();
  hovered.clear();
  lastMousePosition = Vector2(0);
});

// Disabled handlers are left out, so NearestWith climbs past a node that has no others. A null
// node gives an empty list, which lets Send take one.
template <class Handler>
std::vector<Handler*> HandlersOn(const Node* node) {
  std::vector<Handler*> handlers;
  if (!node) return handlers;
  for (const auto& component : node->Components()) {
    auto* handler = dynamic_cast<Handler*>(component.get());
    if (handler && component->IsActiveAndEnabled()) handlers.push_back(handler);
  }
  return handlers;
}

template <class Handler>
Node* NearestWith(Node* node) {
  while (node && HandlersOn<Handler>(node).empty()) node = node->Parent();
  return node;
}

template <class Handler>
void Send(const Node* node, void (Handler::*call)(const PointerEvent&), const PointerEvent& event) {
  for (Handler* handler : HandlersOn<Handler>(node)) RunGuarded([&] { (handler->*call)(event); });
}

// Moving from one button to its neighbour on the same panel sends an exit to the first and an
// enter to the second; the panel is in both chains and hears nothing. The new chain is stored
// before any handler runs, and exits go out before enters.
void Hover(const PointerEvent& event, Node* target) {
  std::vector<Handle<Node>> now;
  for (Node* node = target; node; node = node->Parent()) now.emplace_back(node);
  const auto before = std::exchange(hovered[event.pointerId], now);
  const auto sendToOnly = [&](const auto& nodes, const auto& others, auto call) {
    for (Node* node : nodes) {
      if (std::ranges::find(others, node, &Handle<Node>::Get) == others.end()) Send(node, call, event);
    }
  };
  sendToOnly(before, now, &IHoverHandler::OnPointerExit);
  sendToOnly(now, before, &IHoverHandler::OnPointerEnter);
  if (!target) hovered.erase(event.pointerId);
}

// The nodes for press, click and drag are looked up separately and may differ: a button in a list
// can take the click while the list takes the drag.
void Begin(int pointerId, Vector2 position) {
  Node* target = Pointers::TargetAt(position);
  Press& press = presses[pointerId] = {{pointerId, position, Vector2(0), position},
                                       NearestWith<IPressHandler>(target),
                                       NearestWith<IClickHandler>(target),
                                       NearestWith<IDragHandler>(target)};
  // A slider or a field on a card takes the press; the card is not tapped.
  if (press.pressed && press.clickable && !press.clickable->IsSelfOrUnder(*press.pressed)) press.clickable = nullptr;
  Send(press.pressed, &IPressHandler::OnPointerDown, press.event);
}

// Measures from where the press began, not from the last frame, so slow movement adds up. On a
// screen 1080 pixels high the pointer must go more than 18 pixels.
bool StartsDrag(const Press& press) {
  const float distance = glm::distance(press.event.position, press.event.pressPosition);
  return distance > kDragThreshold * static_cast<float>(Device::ScreenHeight()) ||
         std::ranges::any_of(HandlersOn<IDragHandler>(press.draggable), &IDragHandler::DragsAtOnce);
}

void Move(Press& press, Vector2 position) {
  press.event.delta = position - std::exchange(press.event.position, position);
  // A pointer that rests sends no OnDrag, even in the middle of a drag.
  if (!press.draggable || press.event.delta == Vector2(0)) return;
  if (!press.dragging) {
    if (!StartsDrag(press)) return;
    press.dragging = true;
    press.clickable = nullptr;
    // The pressed node gets its release now, unless it is also the one dragged. Emptying the
    // handle keeps End from sending a second one.
    if (press.pressed.Get() != press.draggable.Get()) {
      Send(std::exchange(press.pressed, nullptr), &IPressHandler::OnPointerUp, press.event);
    }
    Send(press.draggable, &IDragHandler::OnBeginDrag, press.event);
  }
  Send(press.draggable, &IDragHandler::OnDrag, press.event);
}

// A click needs the release to find the same click node as the press did, so sliding off a button
// before letting go cancels it.
void End(const Press& press, bool canceled) {
  Send(press.pressed, &IPressHandler::OnPointerUp, press.event);
  if (press.clickable && !canceled &&
      NearestWith<IClickHandler>(Pointers::TargetAt(press.event.position)) == press.clickable.Get()) {
    Send(press.clickable, &IClickHandler::OnPointerClick, press.event);
  }
  if (press.dragging) Send(press.draggable, &IDragHandler::OnEndDrag, press.event);
}

// A press and release within one frame still runs Begin, Move and End in turn. A pointer without a
// stored press, such as one held across a reset, is ignored until it is pressed again.
void Follow(int pointerId, Vector2 position, bool began, bool held, bool canceled = false) {
  if (began) Begin(pointerId, position);
  const auto press = presses.find(pointerId);
  if (press == presses.end()) return;
  Move(press->second, position);
  // The press leaves the map before End calls any handler, so what a handler does to the map
  // cannot touch it.
  if (!held) End(presses.extract(press).mapped(), canceled);
}

void FollowTouch(const Touch& touch) {
  const bool held = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
  const PointerEvent event{touch.fingerId, touch.position, touch.deltaPosition};
  if (held && touch.phase != TouchPhase::Stationary) Hover(event, Pointers::TargetAt(touch.position));
  Follow(touch.fingerId, touch.position, touch.phase == TouchPhase::Began, held, touch.phase == TouchPhase::Canceled);
  // A lifted finger is over nothing, so its exits follow the release and the click.
  if (!held) Hover(event, nullptr);
}

void FollowMouse() {
  PointerEvent event{kMouseId, Input::MousePosition(), Input::MousePosition() - lastMousePosition};
  if (event.delta != Vector2(0)) Hover(event, Pointers::TargetAt(event.position));
  for (int button = 0; button < kMouseButtons; ++button) {
    Follow(kMouseId - button, event.position, Input::GetMouseButtonDown(button), Input::GetMouseButton(button));
  }
  event.wheel = Input::WheelDelta();
  if (event.wheel == Vector2(0)) return;
  Send(NearestWith<IWheelHandler>(Pointers::TargetAt(event.position)), &IWheelHandler::OnWheel, event);
}

}  // namespace

void Pointers::Dispatch() {
  // The first finger also reads as the mouse, and must not press twice.
  if (Input::Touches().empty()) FollowMouse();
  for (const Touch& touch : Input::Touches()) FollowTouch(touch);
  // Also kept current while fingers are down, or the mouse's next delta would span all those
  // frames.
  lastMousePosition = Input::MousePosition();
}

// A widget hides the world behind it: the ray is cast only when no canvas is hit. Without a main
// camera or a hit the result is null.
Node* Pointers::TargetAt(Vector2 screenPoint) {
  if (const auto hits = Canvas::HitTest(screenPoint); !hits.empty()) return hits.front();
  const Camera* camera = Camera::Main();
  const auto hit = camera ? Physics::Raycast(camera->ScreenPointToRay(screenPoint)) : std::nullopt;
  return hit ? &hit->collider->GetNode() : nullptr;
}

bool Pointers::IsOverWidget(Vector2 screenPoint) { return !Canvas::HitTest(screenPoint).empty(); }

}  // namespace vornic
