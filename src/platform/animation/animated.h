#pragma once

#include <initializer_list>
#include <memory>

#include "platform/core/component.h"

namespace vornic {

class AnimationClip;

/// A clip at a moment, and its share in a pose.
struct ClipSample {
  const AnimationClip* clip = nullptr;
  double normalizedTime = 0;
  float weight = 1;
};

/// The base of components that move the nodes below them by clips. Widgets are posed in every frame, because taps
/// depend on where they are; a rig is posed only when it is about to be drawn.
class Animated : public Component {
 public:
  /// Goes on while the game is paused, and does not follow its speed.
  bool unscaledTime = false;

  Animated();
  ~Animated() override;
  static void Describe(Schema<Animated>& schema);
  /// Brings every pose up to date.
  static void PoseAll();

  void OnEnable() override;
  void OnDisable() override;

  /// Brings the nodes up to date with the clips' times.
  void Pose();

 protected:
  float DeltaTime() const;
  void MarkPoseStale();
  virtual void WritePose() = 0;
  /// Whatever earlier clips moved and these do not goes back to rest.
  void Blend(std::initializer_list<ClipSample> samples);

 private:
  class Skeleton;

  std::unique_ptr<Skeleton> skeleton;
  bool stale = false;
  bool hasRig = false;
};

}  // namespace vornic
