#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/assets.h"

namespace vornic {

class AnimationClip;
class Animator;

/// Code that runs with a state. It is authored as a data asset, and every animator works on a copy of its own.
class StateBehaviour : public DataAsset {
 public:
  virtual std::unique_ptr<StateBehaviour> Clone() const = 0;

  virtual void OnStateEnter(Animator& /*animator*/) {}
  /// In every later frame of the state. The whole part of the time counts the finished passes.
  virtual void OnStateUpdate(Animator& /*animator*/, float /*normalizedTime*/) {}
};

enum class ParameterType { Float, Int, Bool, Trigger };
constexpr auto EnumNames(ParameterType) { return "Float Int Bool Trigger"; }

/// A value that code sets and transitions test.
struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;

  static void Describe(Schema<AnimatorParameter>& schema);
};

/// One thing that an animator can be doing. Without a clip it shows the rest pose, and a pass takes a second.
struct AnimatorState {
  std::string name;
  const AnimationClip* clip = nullptr;
  /// The name under which an animator can put another clip in its place; the state's own name unless given.
  std::string slot;
  float speed = 1;
  std::vector<const StateBehaviour*> behaviours;

  static void Describe(Schema<AnimatorState>& schema);
};

/// A way from some states to another.
struct AnimatorTransition {
  /// Empty for any state. Only a trigger can then restart the state that is running.
  std::vector<std::string> from;
  std::string to;
  /// All must hold. Each is "Name", "!Name" or "Name > 1", with one of `>`, `<`, `==` and `!=`.
  std::vector<std::string> when;
  /// The passes that the state must have played first.
  float exitTime = 0;
  /// Seconds of cross-fade.
  float duration = 0.1F;

  static void Describe(Schema<AnimatorTransition>& schema);
};

/// A state machine over clips. It starts in its first state, and takes the first transition that is open.
class AnimatorController : public DataAsset {
 public:
  enum class Comparison { Greater, Less, Equal, NotEqual };

  struct Condition {
    size_t parameter = 0;
    Comparison comparison = Comparison::NotEqual;
    double operand = 0;

    bool Holds(double value) const;
  };

  /// A transition as it leaves one state, with its names resolved.
  struct Exit {
    size_t to = 0;
    std::vector<Condition> conditions;
    float exitTime = 0;
    float duration = 0;
  };

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;

  static void Describe(Schema<AnimatorController>& schema);

  const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
  /// Throws `ContentError` unless the parameters and states that they name are already there.
  void SetTransitions(std::vector<AnimatorTransition> value);
  const std::vector<Exit>& ExitsOf(size_t state) const;
  std::optional<size_t> FindParameter(std::string_view parameterName) const;

 private:
  size_t IndexOfState(const std::string& stateName) const;
  Condition ParseCondition(const std::string& text) const;

  std::vector<AnimatorTransition> transitions;
  std::vector<std::vector<Exit>> exits;
};

}  // namespace vornic
