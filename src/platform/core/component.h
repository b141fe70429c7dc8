#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace vornic {

class Node;
template <class T>
class Schema;

/// The calls that a component can receive in every frame, in their order.
enum class Step : uint8_t { Fixed, Frame, Animate, Late };

/// A behaviour on a node. A constructor does nothing but set defaults: set-up belongs in `OnCreate`.
class Component : public Object {
 public:
  /// Lower runs first. A class states its own by declaring this constant again.
  static constexpr int kExecutionOrder = 0;

  static void Describe(Schema<Component>& schema);

  /// Once, at the node's first activation, even when the component is disabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before the first step.
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnFrame() {}
  /// After the frame steps and routines; for animators and particles.
  virtual void OnAnimate() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  /// Only for a component that was created.
  virtual void OnDestroy() {}

  Node& GetNode() const { return *node; }
  /// The node's name.
  const std::string& Name() const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  /// Between `OnEnable` and `OnDisable`.
  bool IsActiveAndEnabled() const { return running; }
  /// Removes this component from its node at the end of the frame.
  void Destroy();

  /// Runs the routine up to its first wait. It goes on while this component is inactive and dies with it.
  RoutineHandle StartRoutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
  void StopAllRoutines() { Routines::StopAll(this); }

  /// Calls the member after the delay in game time, and then every `interval` seconds if that is above 0.
  template <class Self>
  void Invoke(void (Self::*member)(), float delay, float interval = 0) {
    Routines::Invoke(this, MemberKey(member), WeakCall(static_cast<Self*>(this), member), delay, interval);
  }
  template <class Self>
  void CancelInvoke(void (Self::*member)()) {
    Routines::CancelInvoke(this, MemberKey(member));
  }
  void CancelInvoke() { Routines::CancelInvoke(this, MemberKey()); }

  /// For a required reference: whether it is set. If not, warns once that "`field` has not been set".
  bool Require(bool isSet, std::string_view field) const;

  /// Makes a component that knows which steps its class overrides, so that the others cost nothing.
  template <std::derived_from<Component> T>
  static std::unique_ptr<Component> Make() {
    using Inherited = void (Component::*)();
    std::unique_ptr<Component> made(new T);
    made->executionOrder = T::kExecutionOrder;
    made->SetWants(
        Step::Fixed, !requires {
          { &T::OnFixedStep } -> std::same_as<Inherited>;
        });
    made->SetWants(
        Step::Frame, !requires {
          { &T::OnFrame } -> std::same_as<Inherited>;
        });
    made->SetWants(
        Step::Animate, !requires {
          { &T::OnAnimate } -> std::same_as<Inherited>;
        });
    made->SetWants(
        Step::Late, !requires {
          { &T::OnLateFrame } -> std::same_as<Inherited>;
        });
    return made;
  }

 private:
  friend class Node;
  friend class SceneTree;

  void SetWants(Step step, bool wanted) { wantedSteps |= static_cast<unsigned>(wanted) << static_cast<int>(step); }
  bool Wants(Step step) const { return (wantedSteps >> static_cast<int>(step) & 1U) != 0; }
  bool RunsBefore(const Component& other) const;
  bool IsDoomed() const;
  /// Creates, enables or disables it, as its own flag and its node now require.
  void Refresh();
  void Disable();

  Node* node = nullptr;
  int executionOrder = 0;
  uint64_t sequence = 0;
  unsigned wantedSteps = 0;
  bool enabled = true;
  bool created = false;
  /// In the lists of the steps it takes, from its first enabling on.
  bool scheduled = false;
  bool running = false;
  bool started = false;
  bool doomed = false;
  mutable std::vector<std::string> reportedUnset;
};

}  // namespace vornic
