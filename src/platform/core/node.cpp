/*
 * Keeps the tree of nodes: who is under whom, which nodes are active or doomed, and where they
 * stand in the world. World placement is not stored but worked out through the parents at each
 * call, while the active and doomed flags are stored and pushed down to the children when they
 * change. Changes to the tree tell the layouts of the node and its parent, and activity is settled
 * over a whole subtree before SceneTree refreshes the components it affects.
 */
#include "platform/core/node.h"

#include <algorithm>

#include "platform/content/schema.h"
#include "platform/core/scene_tree.h"

namespace vornic {
namespace {

// A zero divisor has no inverse, so that axis gives 0 instead of infinity or NaN.
Vector3 DivideOrZero(const Vector3& value, const Vector3& divisor) {
  const auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
  return {divide(value.x, divisor.x), divide(value.y, divisor.y), divide(value.z, divisor.z)};
}

}  // namespace

Node::Node(std::string nodeName, Node* nodeParent)
    : name(std::move(nodeName)), doomed(nodeParent && nodeParent->doomed), parent(nodeParent) {
  Siblings().push_back(this);
  NotifyLayout();
}

// The layout is let go first, so that nothing calls into it while children and components are torn
// down. The node does not leave its parent's list here; whoever deletes it alone must see to that.
Node::~Node() {
  CutLifeline();
  layout = nullptr;
  for (const Node* child : children) delete child;
}

Node& Node::Create(std::string name, Node* parent) {
  Node& node = *new Node(std::move(name), parent);
  node.RefreshActivity();
  return node;
}

// The fields are the stored members, so "position" leaves out what a layout has slid and "active"
// is the node's own flag.
void Node::Describe(Schema<Node>& schema) {
  schema.Field("name", &Node::name);
  schema.Field("tag", &Node::tag);
  schema.Field("layer", &Node::layer);
  schema.Field("active", &Node::activeSelf);
  schema.Field("position", &Node::localPosition);
  schema.Field("rotation", &Node::localRotation);
  schema.Field("scale", &Node::localScale);
  schema.Operation("SetActive", &Node::SetActive);
  schema.Operation("Destroy", &Node::Destroy);
}

void Node::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  NotifyLayout();
  RefreshActivity();
}

// The flags of the whole subtree are settled before SceneTree is called, so the walk over the
// children is finished by then.
void Node::RefreshActivity() {
  std::vector<Component*> affected;
  PropagateActivity(affected);
  SceneTree::Refresh(affected);
}

void Node::PropagateActivity(std::vector<Component*>& affected) {
  const bool active = activeSelf && (!parent || parent->activeInHierarchy);
  // The nodes below depend on this one only through this flag, so when it stays the same they need
  // no visit.
  if (active == activeInHierarchy) return;
  activeInHierarchy = active;
  for (const auto& component : components) affected.push_back(component.get());
  for (Node* child : children) child->PropagateActivity(affected);
}

void Node::Destroy() {
  // A doomed node is already due to go, by its own turn or along with a node above it.
  if (doomed) return;
  MarkDoomed();
  SceneTree::DestroyAtEndOfFrame(*this);
}

void Node::DestroyAfter(float seconds) {
  if (seconds > 0) {
    Routines::Invoke(this, MemberKey(), WeakCall(this, &Node::Destroy), seconds, 0);
  } else {
    Destroy();
  }
}

void Node::MarkDoomed() {
  doomed = true;
  for (Node* child : children) child->MarkDoomed();
}

void Node::KeepAcrossScenes() {
  if (parent) return parent->KeepAcrossScenes();
  keptAcrossScenes = true;
}

// The answer follows the current parent, and top nodes share the scene tree's list of roots.
std::vector<Node*>& Node::Siblings() const { return parent ? parent->children : SceneTree::MutableRoots(); }

void Node::NotifyLayout() const {
  if (layout) layout->OnTreeChanged();
  if (parent && parent->layout) parent->layout->OnChildrenChanged();
}

void Node::SetParent(Node* newParent, bool keepWorldPlacement) {
  if (newParent == parent) return;
  // A loop would make the walks up through the parents endless.
  if (newParent && newParent->IsSelfOrUnder(*this)) throw std::logic_error("A node cannot be put under itself");
  // Only what is kept is read, since reading a placement first arranges a layout that may have changed.
  const Vector3 position = keepWorldPlacement ? Position() : Vector3(0);
  const Quaternion rotation = keepWorldPlacement ? Rotation() : kNoRotation;
  const Vector3 scale = keepWorldPlacement ? WorldScale() : Vector3(1);

  NotifyLayout();
  // This must come before the parent changes, since Siblings() looks the list up through it. The
  // layouts are told on both sides of the move, so that the old and the new parent both hear of
  // it.
  std::erase(Siblings(), this);
  parent = newParent;
  Siblings().push_back(this);
  NotifyLayout();
  // A node that leaves a doomed parent is no longer destroyed with it, so it needs its own turn.
  if (doomed) SceneTree::DestroyAtEndOfFrame(*this);
  if (parent && parent->doomed) MarkDoomed();

  if (keepWorldPlacement) {
    SetRotation(rotation);
    // A world scale of 2 under a parent scaled by 4 becomes a local 0.5.
    localScale = parent ? DivideOrZero(scale, parent->WorldScale()) : scale;
    SetPosition(position);
  }
  RefreshActivity();
}

bool Node::IsSelfOrUnder(const Node& ancestor) const {
  return this == &ancestor || (parent && parent->IsSelfOrUnder(ancestor));
}

int Node::SiblingIndex() const { return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin()); }

// The index is the place after the move: in A, B, C, moving A to 2 gives B, C, A. Anything out of
// range goes to the nearest end.
void Node::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (siblings[index] == this) return;
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + index, this);
  NotifyLayout();
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

Node* Node::Find(std::string_view path) const { return FindAmong(children, path); }

// Searches depth first, so a match deep under an early node wins over a later sibling. For "a/b",
// a node named `a` is searched for `b`; if that fails, the whole path is tried below it, as below
// nodes of other names.
Node* Node::FindAmong(const std::vector<Node*>& nodes, std::string_view path) {
  const size_t slash = path.find('/');
  for (Node* node : nodes) {
    Node* found = nullptr;
    if (node->name == path.substr(0, slash)) found = slash == path.npos ? node : node->Find(path.substr(slash + 1));
    if (!found) found = node->Find(path);
    if (found) return found;
  }
  return nullptr;
}

Vector3 Node::LocalPosition() const {
  if (!layout) return localPosition;
  layout->BringUpToDate();
  return localPosition + layout->Slid();
}

void Node::SetLocalPosition(const Vector3& value) {
  // The slide is kept out of the stored value because LocalPosition adds it again: with a slide of
  // 10, setting 30 stores 20 and reads back as 30.
  localPosition = layout ? value - layout->Slid() : value;
  if (layout) layout->OnMoved();
}

void Node::SetLocalScale(const Vector3& value) {
  if (localScale == value) return;
  localScale = value;
  NotifyLayout();
}

Vector3 Node::Position() const { return parent ? parent->TransformPoint(LocalPosition()) : LocalPosition(); }

void Node::SetPosition(const Vector3& value) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

Quaternion Node::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Node::SetRotation(const Quaternion& value) {
  // World rotation is the parent's times the local one, so the parent's is undone from the left.
  localRotation = parent ? Inverse(parent->Rotation()) * value : value;
}

Vector3 Node::WorldScale() const {
  if (layout) layout->BringUpToDate();
  return parent ? parent->WorldScale() * localScale : localScale;
}

// Scales, turns and moves, in that order, then goes on up through the parents.
Vector3 Node::TransformPoint(const Vector3& local) const {
  const Vector3 origin = LocalPosition();
  const Vector3 inParent = origin + localRotation * (localScale * local);
  return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, from the top node down: move, turn, then scale. On an axis
// scaled to 0 the result is 0.
Vector3 Node::InverseTransformPoint(const Vector3& world) const {
  const Vector3 offset = (parent ? parent->InverseTransformPoint(world) : world) - LocalPosition();
  return DivideOrZero(Inverse(localRotation) * offset, localScale);
}

void Node::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion turn = AngleAxis(degrees, axis);
  SetPosition(point + turn * (Position() - point));
  // Normalizing keeps rounding errors from building up over repeated turns.
  SetRotation(glm::normalize(turn * Rotation()));
}

Component& Node::Attach(std::unique_ptr<Component> component) {
  component->node = this;
  component->sequence = SceneTree::NextSequence();
  // A layout takes charge at once, so that a node can be placed and measured before it is first active.
  if (auto* added = dynamic_cast<NodeLayout*>(component.get())) {
    layout = added;
    NotifyLayout();
  }
  // Makes a kept search result, such as FoundComponent's, be looked up again.
  ++componentsRevision;
  return *components.emplace_back(std::move(component));
}

void SetActive(Node* node, bool active) {
  if (node) node->SetActive(active);
}

void SetActive(const std::vector<Handle<Node>>& nodes, bool active) {
  for (const auto& node : nodes) SetActive(node, active);
}

}  // namespace vornic
