/*
 * Steps a state machine once per animated frame and cross-fades from the state it leaves to the
 * one it enters. The first frame enters state 0; later ones advance the playing times and run the
 * state's behaviours. After that at most one exit is taken, so parameters that a behaviour sets
 * count in the same frame. The pose is only marked stale here, and WritePose later blends from the
 * two playbacks. `stateIndex` means something only while `current.state` is set.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_clip.h"
#include "platform/content/schema.h"
#include "platform/core/numbers.h"

namespace vornic {

void Animator::Describe(Schema<Animator>& schema) {
  schema.Base<Animated>();
  schema.Property("controller", &Animator::Controller, &Animator::SetController);
  schema.Field("clips", &Animator::clips);
  schema.Field("speed", &Animator::speed);
  schema.Operation("SetTrigger", &Animator::SetTrigger);
}

void Animator::SetController(const AnimatorController* value) {
  if (std::exchange(controller, value) == value) return;
  values.clear();
  behaviours.clear();
  // Without a state the next frame starts in the first one. What is left in `fading` has no weight
  // once `fadeLeft` is 0.
  current = {};
  fadeLeft = 0;
}

void Animator::SetClip(const std::string& slot, const AnimationClip* clip) {
  clips.Set(slot, clip);
  // The running state changes clip at once but keeps its normalized time, so half way through the
  // old clip goes on half way through the new one.
  if (current.state) current.clip = ClipOf(*current.state);
}

const AnimationClip* Animator::ClipOf(const AnimatorState& state) const {
  const AnimationClip* replacement = clips.Get(state.slot.empty() ? state.name : state.slot);
  return replacement ? replacement : state.clip;
}

void Animator::Set(std::string_view name, double value) {
  if (!controller) return;
  const auto parameter = controller->FindParameter(name);
  if (!parameter) {
    Require(false, "The controller's parameter " + std::string(name));
    return;
  }
  // The list is empty after a change of controller. Growing it here lets parameters be set before
  // the first frame, with the others at 0.
  values.resize(controller->parameters.size());
  values[*parameter] = value;
}

double Animator::Get(std::string_view name) const {
  const auto parameter = controller ? controller->FindParameter(name) : std::nullopt;
  // Nothing may have been set yet, so a known parameter can lie beyond the end of the list.
  return parameter && *parameter < values.size() ? values[*parameter] : 0;
}

int Animator::GetInteger(std::string_view name) const { return TruncateToInt(Get(name)); }

std::string Animator::StateName() const { return current.state ? current.state->name : ""; }

void Animator::OnDisable() {
  Animated::OnDisable();
  // Parameters and copied behaviours stay, so the next run starts in the first state with the
  // values of this one.
  current = {};
}

void Animator::Playback::Advance(float seconds) {
  // Needs a state even when there is no clip. That holds for `fading` too while a fade is left,
  // because only a change from a running state gets a duration.
  normalizedTime += clip ? clip->PassesIn(seconds * state->speed) : seconds * state->speed;
}

void Animator::OnAnimate() {
  if (!controller || controller->states.empty()) return;
  const bool starting = !current.state;
  if (starting) {
    values.resize(controller->parameters.size());
    Enter(0, 0);
  } else {
    const float seconds = DeltaTime() * speed;
    current.Advance(seconds);
    if (fadeLeft > 0) fading.Advance(seconds);
    // Time that runs backwards must shorten the fade as well. A speed of 0 freezes it.
    fadeLeft = std::max(fadeLeft - std::abs(seconds), 0.0F);
    // A copy, because a behaviour may give the animator another controller.
    for (const auto& behaviour : std::vector(behaviours[stateIndex])) behaviour->OnStateUpdate(*this, NormalizedTime());
  }

  // A behaviour may have changed the controller just now, which leaves no state to look for exits
  // from.
  if (const auto* exit = current.state ? OpenExit() : nullptr) {
    for (const auto& condition : exit->conditions) {
      // Only the triggers of the exit that is taken are used up, and before Enter, so that a
      // behaviour can set them again on entering.
      if (controller->parameters[condition.parameter].type == ParameterType::Trigger) values[condition.parameter] = 0;
    }
    Enter(exit->to, starting ? 0 : exit->duration);
  }
  MarkPoseStale();
}

const AnimatorController::Exit* Animator::OpenExit() const {
  const auto holds = [&](const auto& condition) { return condition.Holds(values[condition.parameter]); };
  for (const auto& exit : controller->ExitsOf(stateIndex)) {
    // The size of the time is compared, so a state that plays backwards reaches its exit time too.
    // The first open exit in the list wins.
    if (std::abs(current.normalizedTime) >= exit.exitTime && std::ranges::all_of(exit.conditions, holds)) return &exit;
  }
  return nullptr;
}

void Animator::Enter(size_t state, float fadeSeconds) {
  const AnimatorState& next = controller->states[state];
  // A fade that is interrupted drops its older clip at once: going on to C half way from A to B
  // fades from B alone.
  fading = std::exchange(current, {&next, ClipOf(next)});
  fadeLength = fadeLeft = fadeSeconds;
  stateIndex = state;

  behaviours.resize(controller->states.size());
  // Copies are made on the first visit and kept until the controller changes, so a behaviour's own
  // data lasts from one visit to the next.
  if (behaviours[state].empty()) {
    for (const StateBehaviour* authored : next.behaviours) {
      if (authored) behaviours[state].push_back(authored->Clone());
    }
  }
  for (const auto& behaviour : std::vector(behaviours[state])) behaviour->OnStateEnter(*this);
}

void Animator::WritePose() {
  // With 0.05 of 0.2 seconds left the old clip weighs 0.25 and the new one 0.75. Time left implies
  // a length above zero, so the division holds.
  const float old = fadeLeft > 0 ? fadeLeft / fadeLength : 0;
  Blend({{fading.clip, fading.normalizedTime, old}, {current.clip, current.normalizedTime, 1 - old}});
}

}  // namespace vornic
