#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace vornic {

struct RoutineState;

/// Something that ends once and that routines can wait for: a routine, a web request, a scene load.
class Completion {
 public:
  bool IsDone() const { return done; }
  /// Resumes the waiting routines, inside this call.
  void Finish();

 private:
  friend class Routines;
  bool done = false;
  std::vector<std::weak_ptr<RoutineState>> waiters;
};

/// `co_await NextFrame();` never ends in the frame in which it began.
struct NextFrame {};
/// `co_await EndOfFrame();` ends after the frame is drawn.
struct EndOfFrame {};
/// `co_await Seconds(2);` waits in game time, and for at least one frame.
struct Seconds {
  explicit Seconds(float seconds) : amount(seconds) {}
  float amount;
};

/// A started routine, to stop or to wait for. An empty handle counts as finished.
class RoutineHandle {
 public:
  bool IsRunning() const;
  void Stop();

 private:
  friend class Routines;
  std::shared_ptr<RoutineState> state;
};

/// The result type of a coroutine that a component starts with `StartRoutine` or that another routine awaits. It can
/// await the three waits above, a `Routine`, a `RoutineHandle` and a `shared_ptr` to any `Completion`.
/// Take parameters by value, and never make a capturing lambda a routine.
class [[nodiscard]] Routine {
 public:
  struct Pause {
    bool over;
    bool await_ready() const noexcept { return over; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Pause await_transform(NextFrame) const;
    Pause await_transform(EndOfFrame) const;
    Pause await_transform(Seconds seconds) const;
    Pause await_transform(Routine&& inner) const;
    Pause await_transform(const RoutineHandle& other) const;
    Pause await_transform(const std::shared_ptr<Completion>& completion) const;

    RoutineState* state = nullptr;
  };

  Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, nullptr)) {}
  ~Routine();

 private:
  friend class Routines;
  explicit Routine(std::coroutine_handle<promise_type> handle) : coroutine(handle) {}
  std::coroutine_handle<promise_type> coroutine;
};

/// Runs all routines and delayed invocations. Components use it through their own `StartRoutine` and `Invoke`.
class Routines {
 public:
  static RoutineHandle Start(const Object* owner, Routine routine);
  static void StopAll(const Object* owner);

  /// Repeats only when the interval is above 0.
  static void Invoke(const Object* owner, MemberKey member, std::function<void()> work, float delay, float interval);
  /// An empty key means all of the owner's invocations.
  static void CancelInvoke(const Object* owner, MemberKey member);

  static void RunDue();
  static void RunEndOfFrame();
  /// Frees the routines whose owners were destroyed.
  static void DropOrphans();

 private:
  friend class Completion;
  friend class RoutineHandle;
  friend struct Routine::promise_type;

  static void Resume(std::shared_ptr<RoutineState> state);
  static void Stop(RoutineState& state);
  static Routine::Pause Await(RoutineState& state, const std::shared_ptr<Completion>& completion);
  static Routine::Pause Await(RoutineState& state, const RoutineHandle& other);
};

}  // namespace vornic
