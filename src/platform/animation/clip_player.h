#pragma once

#include <string>

#include "platform/animation/animated.h"
#include "platform/core/ordered_map.h"

namespace vornic {

/// Plays one clip at a time, forwards or backwards. A clip that does not loop stops at its end and holds that pose.
class ClipPlayer : public Animated {
 public:
  /// Played from its start whenever the component is enabled.
  const AnimationClip* clip = nullptr;
  /// What `Play` can name.
  OrderedMap<std::string, const AnimationClip*> clips;

  static void Describe(Schema<ClipPlayer>& schema);
  void OnEnable() override;
  void OnAnimate() override;

  /// Stops any other clip. An unknown name is logged and changes nothing.
  void Play(const std::string& name) { PlayFrom(name, 0, 1); }
  void PlayFrom(const std::string& name, float startNormalizedTime, float playSpeed);
  void Stop() { playing = false; }

  bool IsPlaying() const { return playing; }
  float NormalizedTime() const { return static_cast<float>(normalizedTime); }
  float Speed() const { return speed; }

 private:
  void Begin(const AnimationClip* next, float startNormalizedTime);
  void WritePose() override;

  const AnimationClip* current = nullptr;
  double normalizedTime = 0;
  float speed = 1;
  bool playing = false;
};

}  // namespace vornic
