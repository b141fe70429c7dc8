#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animated.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/ordered_map.h"

namespace vornic {

/// Runs a controller, from its first state each time it is enabled. Parameters can be set at any time and keep their
/// values; without a controller they are ignored.
class Animator : public Animated {
 public:
  float speed = 1;

  static void Describe(Schema<Animator>& schema);
  void OnDisable() override;
  void OnAnimate() override;

  const AnimatorController* Controller() const { return controller; }
  /// Another controller starts afresh, with every parameter 0.
  void SetController(const AnimatorController* value);
  /// Plays the clip in place of the controller's own in the states of that slot; null gives theirs back.
  void SetClip(const std::string& slot, const AnimationClip* clip);

  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetInteger(std::string_view name, int value) { Set(name, value); }
  void SetBool(std::string_view name, bool value) { Set(name, value); }
  /// It stays set until a transition uses it.
  void SetTrigger(const std::string& name) { Set(name, 1); }
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const { return Get(name) != 0; }

  /// Empty before the first frame.
  std::string StateName() const;
  float NormalizedTime() const { return static_cast<float>(current.normalizedTime); }

 private:
  struct Playback {
    const AnimatorState* state = nullptr;
    const AnimationClip* clip = nullptr;
    double normalizedTime = 0;

    void Advance(float seconds);
  };

  void Set(std::string_view name, double value);
  double Get(std::string_view name) const;
  const AnimationClip* ClipOf(const AnimatorState& state) const;
  const AnimatorController::Exit* OpenExit() const;
  void Enter(size_t state, float fadeSeconds);
  void WritePose() override;

  const AnimatorController* controller = nullptr;
  OrderedMap<std::string, const AnimationClip*> clips;
  std::vector<double> values;
  /// This animator's copies, by state.
  std::vector<std::vector<std::shared_ptr<StateBehaviour>>> behaviours;
  size_t stateIndex = 0;
  Playback current;
  Playback fading;
  float fadeLength = 0;
  float fadeLeft = 0;
};

}  // namespace vornic
