/*
 * Walks the node tree, lists what is to be drawn with its placement and tint, then sorts the list
 * and draws it. The world walk places nodes through the view and sorts them by depth, while the
 * flat walk chains placements from parent to child without depth. They meet in a rig: it is one
 * item of the world's list, and drawing it starts a flat walk with a list of its own.
 */
#include "platform/render/world.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/core/scene_tree.h"
#include "platform/render/sprite.h"
#include "platform/render/view.h"

namespace vornic {
namespace {

/// Drawables that wait to be drawn in their order.
class DrawList {
 public:
  void Add(const Drawable& drawable, const Placement& placement, float depth = 0) {
    items.push_back({&drawable, placement, depth});
  }

  /// Tiles of scenery each bring the same sky, and one coat of it is enough.
  void AddBackdrop(const Backdrop& backdrop, const Placement& placement) {
    // Only repeats in a row are dropped: A, A, B, A leaves A, B, A.
    if (std::exchange(lastBackdrop, backdrop.picture) != backdrop.picture) Add(backdrop, placement);
  }

  void Draw(Painter& painter) {
    // Lower layers come first, then what is farther off, a depth of 12 before 5, then lower
    // orders. Full ties keep the order of the tree, hence the stable sort.
    std::ranges::stable_sort(items, {}, [](const Item& item) {
      return std::tuple(item.drawable->sortingLayer, -item.depth, item.drawable->order);
    });
    for (const Item& item : items) item.drawable->Draw(painter, item.placement);
  }

 private:
  struct Item {
    const Drawable* drawable;
    Placement placement;
    float depth;
  };

  std::vector<Item> items;
  Picture lastBackdrop;
};

template <class T>
const T* EnabledOn(const Node& node) {
  const T* component = node.GetComponent<T>();
  return component && component->Enabled() ? component : nullptr;
}

Color TintOf(const Node& node) {
  const Tint* tint = EnabledOn<Tint>(node);
  return tint ? tint->color : Color();
}

/// Only the turn about z shows in a cut-out: the other two say where a node is heading.
Affine RollOf(const Quaternion& rotation) { return Affine::Turn(ToEuler(rotation).z); }

/// The placement is the node's own, its tint included.
void CollectFlat(const Node& node, Placement placement, DrawList& list) {
  if (const Rig* rig = EnabledOn<Rig>(node)) {
    placement.tint = placement.tint * rig->color;
    placement.jointed = true;
  }
  for (const Drawable* drawable : node.GetComponents<Drawable>()) {
    // A rig is left out because its Draw comes back here for the same node and would never end.
    if (drawable->Enabled() && !dynamic_cast<const Rig*>(drawable)) list.Add(*drawable, placement);
  }
  for (const Node* child : node.Children()) {
    // Only children are tested, since the root may itself be a widget's node that shows its
    // models.
    if (!child->ActiveSelf() || child->Layout()) continue;
    // Applied from the right: the scale, the turn, then the move to the local position.
    Affine local = RollOf(child->LocalRotation()) * Affine::Onto(Rect::Between({0, 0}, child->LocalScale()));
    local.origin = child->LocalPosition();
    CollectFlat(*child,
                {placement.toScreen * local, placement.tint * TintOf(*child), placement.view, placement.jointed}, list);
  }
}

void CollectWorld(const Node& node, const View& view, LayerMask layers, Color tint, DrawList& list) {
  if (!node.ActiveSelf() || node.Layout()) return;
  tint = tint * TintOf(node);
  const Rig* rig = EnabledOn<Rig>(node);
  for (const Drawable* drawable : node.GetComponents<Drawable>()) {
    // An enabled rig draws the node's other drawables itself.
    if (!drawable->Enabled() || !layers.Contains(node.Layer()) || (rig && drawable != rig)) continue;
    if (const auto* backdrop = dynamic_cast<const Backdrop*>(drawable)) {
      list.AddBackdrop(*backdrop, {{}, tint, &view});
    } else if (const auto billboard = view.Billboard(node)) {
      // The roll goes between the billboard's origin and its axes, so a picture is scaled first
      // and then turned about its node.
      const Affine turned = Affine{.origin = billboard->origin} * RollOf(node.Rotation());
      const Affine toScreen = turned * Affine{billboard->xAxis, billboard->yAxis};
      list.Add(*drawable, {toScreen, tint, &view}, view.WorldToScreen(node.Position()).z);
    }
  }
  // The children are the rig's to draw, so they are left out too when its layer is not shown.
  if (rig) return;
  for (const Node* child : node.Children()) CollectWorld(*child, view, layers, tint, list);
}

}  // namespace

void DrawWorld(Painter& painter, const View& view, LayerMask layers) {
  DrawList list;
  for (const Node* root : SceneTree::Roots()) CollectWorld(*root, view, layers, {}, list);
  list.Draw(painter);
}

void DrawFlat(Painter& painter, const Node& root, const Placement& placement) {
  DrawList list;
  CollectFlat(root, placement, list);
  list.Draw(painter);
}

}  // namespace vornic
