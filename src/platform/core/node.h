#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vornic {

/// Takes charge of a node's position, as a widget's rectangle does.
class NodeLayout {
 public:
  /// Called before the node's position is read.
  virtual void BringUpToDate() = 0;
  /// Called after code moved the node.
  virtual void OnMoved() = 0;
  /// Called when the node's parent, place among its siblings, scale or own active flag changed.
  virtual void OnTreeChanged() = 0;
  /// Called when a child joined or left the node, or one of those changes reached a child.
  virtual void OnChildrenChanged() = 0;
  /// How far the layout has slid the node since it placed it, which the position includes.
  virtual Vector3 Slid() const = 0;

 protected:
  ~NodeLayout() = default;
};

/// Whether a search below a node looks at inactive nodes too.
enum class Search { ActiveOnly, All };

/// A named place in the scene tree, with a transform and components.
class Node final : public Object {
 public:
  /// A new active node under the parent, or at the top of the current scene.
  static Node& Create(std::string name, Node* parent = nullptr);
  static void Describe(Schema<Node>& schema);
  ~Node() override;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  const std::string& Tag() const { return tag; }
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  /// Components are created, enabled and disabled inside this call.
  void SetActive(bool active);

  /// The node stays in the tree until the end of the frame, but nothing on or under it is woken any more.
  void Destroy();
  void DestroyAfter(float seconds);
  /// Whether it or a node above it is marked for destruction.
  bool IsDoomed() const { return doomed; }
  /// The top node above this one, with all below it, survives scene changes.
  void KeepAcrossScenes();

  /// Null at the top of a scene.
  Node* Parent() const { return parent; }
  /// In drawing order. Copy the list before adding or moving children during a walk.
  const std::vector<Node*>& Children() const { return children; }
  void SetParent(Node* newParent, bool keepWorldPlacement = true);
  bool IsSelfOrUnder(const Node& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  /// The first node of that name anywhere below; "a/b" is a `b` anywhere below an `a`.
  Node* Find(std::string_view path) const;

  Vector3 LocalPosition() const;
  void SetLocalPosition(const Vector3& value);
  const Quaternion& LocalRotation() const { return localRotation; }
  void SetLocalRotation(const Quaternion& value) { localRotation = value; }
  Vector3 LocalEulerAngles() const { return ToEuler(localRotation); }
  void SetLocalEulerAngles(const Vector3& degrees) { localRotation = FromEuler(degrees); }
  const Vector3& LocalScale() const { return localScale; }
  void SetLocalScale(const Vector3& value);

  Vector3 Position() const;
  void SetPosition(const Vector3& value);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& value);
  Vector3 EulerAngles() const { return ToEuler(Rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(FromEuler(degrees)); }
  /// The product of the scales from the top down to this node.
  Vector3 WorldScale() const;
  Vector3 Forward() const { return Rotation() * kForward; }
  Vector3 Right() const { return Rotation() * kRight; }
  Vector3 Up() const { return Rotation() * kUp; }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

  NodeLayout* Layout() const { return layout; }
  void SetLayout(NodeLayout* value) { layout = value; }
  /// For the layout itself: the position where the layout put it, without calling back into it.
  Vector3& PositionForLayout() { return localPosition; }

  /// On an active node the component is created inside this call.
  template <class T>
  T& AddComponent() {
    Component& component = Attach(Component::Make<T>());
    component.Refresh();
    return static_cast<T&>(component);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  /// Changes whenever a component joins the node or leaves it, so that a search's answer can be kept until then.
  uint64_t ComponentsRevision() const { return componentsRevision; }

  // Searches also find components that are not created yet, and accept any interface that a component implements.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  T& GetOrAddComponent() {
    T* found = GetComponent<T>();
    return found ? *found : AddComponent<T>();
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectOwn(found);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    T* found = GetComponent<T>();
    return found || !parent ? found : parent->GetComponentInParent<T>();
  }
  /// On this node or below it, parents first.
  template <class T>
  T* GetComponentInChildren(Search search = Search::ActiveOnly) const {
    if (search == Search::ActiveOnly && !activeInHierarchy) return nullptr;
    T* found = GetComponent<T>();
    for (size_t i = 0; !found && i < children.size(); ++i) found = children[i]->GetComponentInChildren<T>(search);
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
    std::vector<T*> found;
    CollectBelow(found, search);
    return found;
  }

 private:
  friend class SceneTree;
  friend class NodeBuilder;

  /// Starts dormant: it is in the tree, but counts as inactive until `RefreshActivity` reaches it.
  Node(std::string nodeName, Node* nodeParent);
  /// `Find` over these nodes and all below them.
  static Node* FindAmong(const std::vector<Node*>& nodes, std::string_view path);
  Component& Attach(std::unique_ptr<Component> component);
  void RefreshActivity();
  void PropagateActivity(std::vector<Component*>& affected);
  void MarkDoomed();
  std::vector<Node*>& Siblings() const;
  void NotifyLayout() const;

  template <class T>
  void CollectOwn(std::vector<T*>& found) const {
    for (const auto& component : components) {
      if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
  }
  template <class T>
  void CollectBelow(std::vector<T*>& found, Search search) const {
    if (search == Search::ActiveOnly && !activeInHierarchy) return;
    CollectOwn(found);
    for (const Node* child : children) child->CollectBelow(found, search);
  }

  std::string name;
  std::string tag;
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool doomed = false;
  bool keptAcrossScenes = false;
  Vector3 localPosition{0};
  Quaternion localRotation = kNoRotation;
  Vector3 localScale{1};
  Node* parent = nullptr;
  /// Owned: a node deletes its children.
  std::vector<Node*> children;
  std::vector<std::unique_ptr<Component>> components;
  uint64_t componentsRevision = 0;
  NodeLayout* layout = nullptr;
};

/// The first component of a kind on a node, searched for again only after a component joined the node or left it, for
/// what asks every frame.
template <class T>
class FoundComponent {
 public:
  /// Null when the node has none.
  T* On(const Node& node) {
    // A handle that has gone empty lost its component before the node let go of it.
    if (revision != node.ComponentsRevision() || (found && !component)) {
      component = node.GetComponent<T>();
      found = component != nullptr;
      revision = node.ComponentsRevision();
    }
    return component;
  }

 private:
  Handle<T> component;
  bool found = false;
  uint64_t revision = UINT64_MAX;
};

/// Sets the active flag of an optional node.
void SetActive(Node* node, bool active);
void SetActive(const std::vector<Handle<Node>>& nodes, bool active);

}  // namespace vornic
