/*
 * Blends weighted clips onto the nodes of an animated component. `Blend` sums what the tracks
 * contribute to each node in a `Joint`, which then writes the result relative to the node's rest,
 * so that changes made by other code survive. Tracks are bound to joints once per clip, and again
 * after the nodes below have changed. A component with a rig and no layout only marks its pose as
 * stale until `PoseAll` writes it; others write it at once.
 */
#include "platform/animation/animated.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/animation/animation_clip.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/sprite.h"

namespace vornic {
namespace {

// `PoseAll` walks this list while it writes poses, so writing one must not enable or disable an
// `Animated`.
std::vector<Animated*> enabledAnimations;

// Relies on the order of the enumeration: from `Scale` on the values are factors that rest at 1,
// before it amounts that rest at 0.
bool Multiplies(TrackProperty property) { return property >= TrackProperty::Scale; }

size_t CountNodes(const Node& root) {
  size_t count = 1;
  for (const Node* child : root.Children()) count += CountNodes(*child);
  return count;
}

/// One value of a node that clips change from its rest. When code changes it meanwhile, that is its new rest.
template <class T>
class Resting {
 public:
  template <class Change>
  T Changed(const T& now, Change change) {
    // With a rest of 1 and 2 written, finding 2 again keeps the rest at 1, while finding 3 makes 3
    // the new rest. The first call has written nothing yet and takes the present value.
    if (written != now) rest = now;
    return *(written = change(rest));
  }

 private:
  T rest{};
  std::optional<T> written;
};

/// A node that clips move.
class Joint {
 public:
  explicit Joint(Node& jointNode) : node(&jointNode) {}

  const Node* GetNode() const { return node; }

  void Add(TrackProperty property, float value, float weight) {
    // Factors are summed as their distance from 1: scales of 1.2 and 1.4 at weight 0.5 each add
    // 0.1 and 0.2, which `Write` turns into 1.3.
    Change(property) += (value - (Multiplies(property) ? 1 : 0)) * weight;
    // Stays set, so that the alpha returns to its rest once no clip fades the node any more.
    fades = fades || property == TrackProperty::Alpha;
  }

  /// Moves the node by what was added since the last call.
  void Write() {
    using enum TrackProperty;
    Move({Change(PositionX), Change(PositionY), Change(PositionZ)});
    const Quaternion turn = FromEuler({Change(RotationX), Change(RotationY), Change(RotationZ)});
    node->SetLocalRotation(rotation.Changed(node->LocalRotation(), [&](Quaternion rest) { return rest * turn; }));
    // Depth follows only the uniform `Scale`.
    const Vector3 factor = Vector3(1 + Change(ScaleX), 1 + Change(ScaleY), 1) * (1 + Change(Scale));
    node->SetLocalScale(scale.Changed(node->LocalScale(), [&](Vector3 rest) { return rest * factor; }));
    // Nodes without an alpha track are spared, or each would be given a `Tint`.
    if (fades) Fade(1 + Change(Alpha));
    changes = {};
  }

 private:
  float& Change(TrackProperty property) { return changes[static_cast<size_t>(property)]; }

  // By difference, because layout and code go on moving the node while it is offset.
  void Move(const Vector3& next) {
    // Takes the old offset out and puts the new one in: a node at 10 with an offset of 3, moved to
    // 12 by code, goes to 12 - 3 + 5 = 14 when the next offset is 5.
    if (next != offset) node->SetLocalPosition(node->LocalPosition() - std::exchange(offset, next) + next);
  }

  void Fade(float factor) {
    Fadeable* group = node->GetComponent<Fadeable>();
    if (!group && node->Layout()) Log::Warning("A clip cannot fade the widget {} without a CanvasGroup", node->Name());
    if (!group) group = &node->AddComponent<Tint>();
    // Weighted sums can leave the range: a rest of 0.8 times 1.5 is 1.2, which becomes 1.
    const float faded =
        alpha.Changed(group->Alpha(), [&](float rest) { return std::clamp(rest * factor, 0.0F, 1.0F); });
    group->SetAlpha(faded);
  }

  Handle<Node> node;
  std::array<float, static_cast<size_t>(TrackProperty::Alpha) + 1> changes{};
  bool fades = false;
  Vector3 offset{0};
  Resting<Quaternion> rotation;
  Resting<Vector3> scale;
  Resting<float> alpha;
};

}  // namespace

/// The nodes that the clips played so far have moved.
class Animated::Skeleton {
 public:
  void Blend(Node& root, std::initializer_list<ClipSample> samples) {
    // Must come first, because it drops the joints of destroyed nodes, which `Write` would
    // otherwise use.
    NoticeChangesBelow(root);
    for (const ClipSample& sample : samples) {
      if (!sample.clip || sample.weight <= 0) continue;
      const float time = sample.clip->TimeAt(sample.normalizedTime);
      for (const auto& [track, joint] : BindingsOf(*sample.clip, root)) {
        joints[joint].Add(track->property, track->curve.Evaluate(time), sample.weight);
      }
    }
    // Writes all joints, also those that no sample touched, which brings them back to their rest.
    for (Joint& joint : joints) joint.Write();
  }

 private:
  struct Binding {
    const AnimationTrack* track;
    size_t joint;
  };

  /// Nodes come and go below a running clip, as when a figure puts on equipment.
  void NoticeChangesBelow(const Node& root) {
    // Erasing shifts the joints behind, and bindings hold indexes, so any loss clears them. It
    // also reveals a moved node that was exchanged for another, which leaves the count as it was.
    const size_t lost = std::erase_if(joints, [](const Joint& joint) { return !joint.GetNode(); });
    const size_t count = CountNodes(root);
    if (std::exchange(nodeCount, count) != count || lost > 0) bindings.clear();
  }

  const std::vector<Binding>& BindingsOf(const AnimationClip& clip, Node& root) {
    // The bindings are kept by the clip's address and point at its tracks, so neither may move or
    // go while they are in use.
    const auto [entry, isNew] = bindings.try_emplace(&clip);
    if (!isNew) return entry->second;
    for (const AnimationTrack& track : clip.tracks) {
      Node* node = track.node.empty() ? &root : root.Find(track.node);
      // Such a track is left out until the bindings are next cleared, as when the node turns up
      // and changes the count.
      if (!node || track.curve.keys.empty()) continue;
      // Clips that move the same node share its joint, so their contributions add up. A node not
      // found yields the size, which is the index of the joint then appended.
      const size_t joint = std::ranges::find(joints, node, &Joint::GetNode) - joints.begin();
      if (joint == joints.size()) joints.emplace_back(*node);
      entry->second.push_back({&track, joint});
    }
    return entry->second;
  }

  size_t nodeCount = 0;
  std::vector<Joint> joints;
  std::unordered_map<const AnimationClip*, std::vector<Binding>> bindings;
};

Animated::Animated() : skeleton(std::make_unique<Skeleton>()) {}

// Defined here because deleting the skeleton needs its complete type.
Animated::~Animated() = default;

void Animated::Describe(Schema<Animated>& schema) {
  schema.Base<Component>();
  schema.Field("unscaledTime", &Animated::unscaledTime);
}

void Animated::PoseAll() {
  for (Animated* animation : enabledAnimations) animation->Pose();
}

void Animated::OnEnable() {
  enabledAnimations.push_back(this);
  // Looked up only on enabling, so a rig added later goes unnoticed until the next time.
  hasRig = GetNode().GetComponentInChildren<Rig>() != nullptr;
}

void Animated::OnDisable() { std::erase(enabledAnimations, this); }

void Animated::Pose() {
  // However often the pose was marked since the last write, it is written once.
  if (std::exchange(stale, false)) WritePose();
}

float Animated::DeltaTime() const { return unscaledTime ? GameTime::UnscaledDeltaTime() : GameTime::DeltaTime(); }

void Animated::MarkPoseStale() {
  stale = true;
  if (!hasRig || GetNode().Layout()) Pose();
}

void Animated::Blend(std::initializer_list<ClipSample> samples) { skeleton->Blend(GetNode(), samples); }

}  // namespace vornic
