#pragma once

#include <any>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/schema.h"
#include "service/base_game_service.h"

namespace vornic {

/// What a test tells a scripted back end to do, and what it was asked. Operations go by their public names.
class ServiceScript {
 public:
  /// Each call with the back end's arguments, as `SellItems("ann", "token", {"sword":1})`.
  std::vector<std::string> calls;

  /// From now on the operation gives this answer, which must be of its own result type.
  template <class Result>
  void Answer(const std::string& operation, Result result) {
    answers[operation] = std::move(result);
  }
  /// From now on the operation is refused with this key.
  void Fail(const std::string& operation, std::string error) { answers[operation] = std::move(error); }
  /// Undoes `Answer` and `Fail`.
  void Restore(const std::string& operation) { answers.erase(operation); }

  /// Keeps the operation's answers back until `Release`, like a slow connection.
  void Hold(const std::string& operation) { held[operation]; }
  /// Delivers the answers that were kept back, oldest first, and keeps no more.
  void Release(const std::string& operation) {
    const auto late = held.extract(operation);
    if (!late) return;
    for (const auto& deliver : late.mapped()) deliver();
  }

  int CountCalls(const std::string& operation) const {
    int count = 0;
    for (const std::string& call : calls) count += call.starts_with(operation + "(");
    return count;
  }

 protected:
  /// Whether the script has answered. If not, the answer must go through `onFinish` as it now is.
  template <class Result>
  bool Intercept(const std::string& operation, const std::vector<Value>& arguments, OnFinish<Result>& onFinish) {
    Record(operation, arguments);
    if (held.contains(operation)) {
      onFinish = [this, operation, onFinish](const Result& result) {
        if (!held.contains(operation)) return onFinish(result);
        held[operation].push_back([onFinish, result] { onFinish(result); });
      };
    }
    const auto answer = answers.find(operation);
    if (answer == answers.end()) return false;
    const auto* error = std::any_cast<std::string>(&answer->second);
    onFinish(error ? Refuse<Result>(*error) : std::any_cast<Result>(answer->second));
    return true;
  }

 private:
  void Record(const std::string& operation, const std::vector<Value>& arguments) {
    std::string list;
    for (const Value& argument : arguments) list += (list.empty() ? "" : ", ") + argument.ToJson();
    calls.push_back(operation + "(" + list + ")");
  }

  std::map<std::string, std::any> answers;
  std::map<std::string, std::vector<std::function<void()>>> held;
};

/// A back end that follows a script. What the script leaves open goes to the real back end `Base`, or, without one,
/// succeeds with an empty answer. Each file that uses it instantiates every operation, so share one where you can.
template <class Base = BaseGameService>
class ScriptedService : public Base, public ServiceScript {
 protected:
#define VORNIC_RECORD_ARGUMENT(Type, name) WriteValue(name),
#define VORNIC_SCRIPT_OPERATION(name, Result, identity, start, ...)                                                \
  void Do##name(VORNIC_BACK_END_PARAMETERS(Result, identity, __VA_ARGS__)) override {                              \
    if (Intercept(#name, {VORNIC_EACH_BACK_END(VORNIC_RECORD_ARGUMENT, identity, __VA_ARGS__)}, onFinish)) return; \
    if constexpr (std::is_abstract_v<Base>) {                                                                      \
      onFinish(Result());                                                                                          \
    } else {                                                                                                       \
      Base::Do##name(VORNIC_EACH_BACK_END(VORNIC_ARGUMENT, identity, __VA_ARGS__) onFinish);                       \
    }                                                                                                              \
  }
  VORNIC_SERVICE_OPERATIONS(VORNIC_SCRIPT_OPERATION)
#undef VORNIC_SCRIPT_OPERATION
#undef VORNIC_RECORD_ARGUMENT

  void DoGetServiceTime(OnFinish<ServiceTimeResult> onFinish) override {
    if (Intercept("GetServiceTime", {}, onFinish)) return;
    if constexpr (std::is_abstract_v<Base>) {
      onFinish({{}, Base::Timestamp()});
    } else {
      Base::DoGetServiceTime(onFinish);
    }
  }
};

}  // namespace vornic
