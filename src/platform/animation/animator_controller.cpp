/*
 * Compiles transitions, which name states and parameters in text, into a list of exits for each
 * state with indices in place of the names. The indices are positions in `parameters` and
 * `states`, so both must be filled before the transitions are set and keep their order afterwards.
 * An animator then tests the exits of its state by index, with no parsing during play. Names that
 * cannot be resolved fail while the transitions are being set.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>

#include "platform/animation/animation_clip.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/core/utf8.h"

namespace vornic {

void AnimatorParameter::Describe(Schema<AnimatorParameter>& schema) {
  schema.Field("name", &AnimatorParameter::name);
  schema.Field("type", &AnimatorParameter::type);
}

void AnimatorState::Describe(Schema<AnimatorState>& schema) {
  schema.Field("name", &AnimatorState::name);
  schema.Field("clip", &AnimatorState::clip);
  schema.Field("slot", &AnimatorState::slot);
  schema.Field("speed", &AnimatorState::speed);
  schema.Field("behaviours", &AnimatorState::behaviours);
}

void AnimatorTransition::Describe(Schema<AnimatorTransition>& schema) {
  schema.Field("from", &AnimatorTransition::from);
  schema.Field("to", &AnimatorTransition::to);
  schema.Field("when", &AnimatorTransition::when);
  schema.Field("exitTime", &AnimatorTransition::exitTime);
  schema.Field("duration", &AnimatorTransition::duration);
}

void AnimatorController::Describe(Schema<AnimatorController>& schema) {
  schema.Field("parameters", &AnimatorController::parameters);
  schema.Field("states", &AnimatorController::states);
  // A property and not a field, because setting it also builds the exits.
  schema.Property("transitions", &AnimatorController::Transitions, &AnimatorController::SetTransitions);
}

bool AnimatorController::Condition::Holds(double value) const {
  if (comparison == Comparison::Greater) return value > operand;
  if (comparison == Comparison::Less) return value < operand;
  // Covers both remaining comparisons: for NotEqual the right side is false, so the values must
  // differ. Equality is exact, without tolerance.
  return (value == operand) == (comparison == Comparison::Equal);
}

void AnimatorController::SetTransitions(std::vector<AnimatorTransition> value) {
  transitions = std::move(value);
  // Starts every state with an empty list, so setting transitions again leaves none of the earlier
  // exits.
  exits.assign(states.size(), {});
  for (const AnimatorTransition& transition : transitions) {
    Exit exit{IndexOfState(transition.to), {}, transition.exitTime, transition.duration};
    bool triggered = false;
    for (const std::string& text : transition.when) {
      const Condition& condition = exit.conditions.emplace_back(ParseCondition(text));
      triggered = triggered || parameters[condition.parameter].type == ParameterType::Trigger;
    }
    // Exits are added in the order of the transitions, whether they name their states or not, and
    // that order is their priority in play. A state named here may be the target itself.
    for (const std::string& from : transition.from) exits[IndexOfState(from)].push_back(exit);
    if (!transition.from.empty()) continue;
    for (size_t state = 0; state < states.size(); ++state) {
      // Without a trigger, a condition that stays true would restart the target state again and
      // again; a trigger is used up by the transition. With three states and target 1, an
      // untriggered transition goes to states 0 and 2 only.
      if (state != exit.to || triggered) exits[state].push_back(exit);
    }
  }
}

const std::vector<AnimatorController::Exit>& AnimatorController::ExitsOf(size_t state) const {
  static const std::vector<Exit> none;
  // States have no exits until transitions are set, so an index beyond the list is normal and gets
  // a shared empty one.
  return state < exits.size() ? exits[state] : none;
}

std::optional<size_t> AnimatorController::FindParameter(std::string_view parameterName) const {
  // Where two parameters share a name, the first is found.
  const auto found = std::ranges::find(parameters, parameterName, &AnimatorParameter::name);
  return found == parameters.end() ? std::nullopt : std::optional<size_t>(found - parameters.begin());
}

size_t AnimatorController::IndexOfState(const std::string& stateName) const {
  const auto found = std::ranges::find(states, stateName, &AnimatorState::name);
  if (found == states.end()) throw ContentError("no state `" + stateName + "` is listed before the transitions");
  return found - states.begin();
}

AnimatorController::Condition AnimatorController::ParseCondition(const std::string& text) const {
  constexpr std::pair<std::string_view, Comparison> kSigns[] = {
      {">", Comparison::Greater}, {"<", Comparison::Less}, {"==", Comparison::Equal}, {"!=", Comparison::NotEqual}};

  const bool negated = text.starts_with('!');
  // Without a sign the value is tested against 0: "Grounded" becomes "not equal to 0" and
  // "!Grounded" becomes "equal to 0".
  Condition condition{.comparison = negated ? Comparison::Equal : Comparison::NotEqual};
  std::string subject = text.substr(negated ? 1 : 0);
  for (const auto& [sign, comparison] : kSigns) {
    const size_t place = text.find(sign);
    if (place == text.npos) continue;
    const auto operand = ParseFloat(text.substr(place + sign.size()));
    if (!operand) throw ContentError("`" + text + "` does not end in a number");
    // Replaces the default test altogether. "Speed > 1" gives Greater with 1 and the subject
    // "Speed". The subject is cut from the whole text, so a leading `!` is not a negation here but
    // stays part of the name.
    condition = {0, comparison, *operand};
    subject = Utf8::Trim(text.substr(0, place));
  }
  const auto parameter = FindParameter(subject);
  if (!parameter) throw ContentError("no parameter `" + subject + "` is listed before the transitions");
  // Set last, because until the name is found the index is only a placeholder.
  condition.parameter = *parameter;
  return condition;
}

}  // namespace vornic
