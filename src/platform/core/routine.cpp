/*
 * Runs coroutines and delayed calls on behalf of owner objects. Start moves a coroutine into a
 * shared RoutineState and runs it up to its first pause; each `co_await` then records in that
 * state what it waits for. RunDue, RunEndOfFrame and Completion::Finish lead back to Resume, which
 * finishes the state when the coroutine ends and so wakes its waiters. Lists are copied before
 * callbacks run, because those may add or stop entries.
 */
#include "platform/core/routine.h"

#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/reset.h"

namespace vornic {

// Being a Completion itself, a routine can be awaited like any other completion. It owns the
// coroutine frame and must live in a `shared_ptr`, since Await takes a weak pointer to it.
struct RoutineState : Completion, std::enable_shared_from_this<RoutineState> {
  enum class Wait { Running, Time, EndOfFrame, Completion };

  ~RoutineState() { Release(); }
  void Release() {
    // Cleared before the frame is destroyed, so a destructor in the frame that leads back here
    // finds nothing to destroy twice.
    if (coroutine) std::exchange(coroutine, nullptr).destroy();
  }

  std::coroutine_handle<> coroutine;
  Handle<const Object> owner;
  bool stopped = false;
  Wait wait = Wait::Running;
  int64_t waitFrame = 0;
  double wakeTime = 0;
  std::shared_ptr<Completion> awaited;
  /// The routine it awaits in line, which is stopped with it.
  RoutineHandle inner;
};

namespace {

using Wait = RoutineState::Wait;

struct Invocation {
  bool Matches(const Object* object, MemberKey key) const {
    // An empty key matches each member of the owner.
    return !cancelled && owner == object && (key == MemberKey() || key == member);
  }

  Handle<const Object> owner;
  MemberKey member;
  std::function<void()> work;
  double dueTime = 0;
  float interval = 0;
  bool cancelled = false;
};

std::vector<std::shared_ptr<RoutineState>> routines;
std::vector<std::shared_ptr<Invocation>> invocations;

const OnReset dropRoutines([] {
  // Emptied first, so destructors of the released frames do not meet a list that is being walked.
  for (const auto& routine : std::exchange(routines, {})) routine->Release();
  invocations.clear();
});

Routine::Pause WaitUntil(RoutineState& state, double time) {
  state.wait = Wait::Time;
  state.waitFrame = GameTime::FrameCount();
  state.wakeTime = time;
  return {false};
}

bool IsDue(const RoutineState& state) {
  // Finish resumes waiters directly, but Stop only marks a routine as done, so its waiters are
  // found here. `awaited` is set whenever the state is Completion.
  if (state.wait == Wait::Completion) return state.awaited->IsDone();
  // The frame test holds even when the time is 0, which is how NextFrame and waits of no length
  // last until a later frame.
  return state.wait == Wait::Time && GameTime::FrameCount() > state.waitFrame && GameTime::Time() >= state.wakeTime;
}

void RunDueInvocations() {
  for (const auto& invocation : std::vector(invocations)) {
    if (invocation->cancelled || !invocation->owner || GameTime::Time() < invocation->dueTime) continue;
    // Settled before the work runs, so a cancellation made by the work itself is not overwritten.
    invocation->cancelled = invocation->interval <= 0;
    // Counts from the due time, not from now, so late frames do not shift the rhythm. Due at 1.0
    // with interval 0.5, a call made at 2.2 is next due at 1.5 and runs again in the next round.
    invocation->dueTime += invocation->interval;
    RunGuarded(invocation->work);
  }
  std::erase_if(invocations, [](const auto& invocation) { return invocation->cancelled || !invocation->owner; });
}

}  // namespace

void Completion::Finish() {
  done = true;
  for (const auto& waiter : std::exchange(waiters, {})) {
    auto state = waiter.lock();
    // An entry may be stale, so only a routine that still waits for this very completion goes on.
    if (state && state->wait == Wait::Completion && state->awaited.get() == this) Routines::Resume(std::move(state));
  }
}

bool RoutineHandle::IsRunning() const { return state && !state->IsDone() && state->owner; }

void RoutineHandle::Stop() {
  // The copy keeps the state alive, as stopping may destroy the frame that holds this handle.
  if (const auto stopping = state) Routines::Stop(*stopping);
}

Routine::~Routine() {
  if (coroutine) coroutine.destroy();
}

// Returning from here takes the coroutine to its end, so waiters go on as after a normal finish.
void Routine::promise_type::unhandled_exception() { Log::CurrentException(); }

Routine::Pause Routine::promise_type::await_transform(NextFrame) const { return WaitUntil(*state, 0); }

Routine::Pause Routine::promise_type::await_transform(Seconds seconds) const {
  return WaitUntil(*state, seconds.amount > 0 ? GameTime::Time() + seconds.amount : 0);
}

Routine::Pause Routine::promise_type::await_transform(EndOfFrame) const {
  state->wait = Wait::EndOfFrame;
  return {false};
}

Routine::Pause Routine::promise_type::await_transform(Routine&& inner) const {
  if (state->stopped) return {false};
  state->inner = Routines::Start(state->owner, std::move(inner));
  // The inner routine has already run its first stretch and may have stopped this one before
  // `inner` was set, when Stop could not reach it.
  if (state->stopped) state->inner.Stop();
  return Routines::Await(*state, state->inner);
}

Routine::Pause Routine::promise_type::await_transform(const RoutineHandle& other) const {
  return Routines::Await(*state, other);
}

Routine::Pause Routine::promise_type::await_transform(const std::shared_ptr<Completion>& completion) const {
  return Routines::Await(*state, completion);
}

Routine::Pause Routines::Await(RoutineState& state, const RoutineHandle& other) { return Await(state, other.state); }

Routine::Pause Routines::Await(RoutineState& state, const std::shared_ptr<Completion>& completion) {
  // Pausing a stopped routine hands control back to Resume, which destroys the frame.
  if (state.stopped) return {false};
  if (!completion || completion->IsDone()) return {true};
  state.wait = Wait::Completion;
  state.awaited = completion;
  completion->waiters.push_back(state.weak_from_this());
  return {false};
}

RoutineHandle Routines::Start(const Object* owner, Routine routine) {
  RoutineHandle handle;
  handle.state = std::make_shared<RoutineState>();
  handle.state->owner = owner;
  routine.coroutine.promise().state = handle.state.get();
  // Leaves the Routine empty, so its destructor does not destroy the frame that the state now
  // owns.
  handle.state->coroutine = std::exchange(routine.coroutine, nullptr);
  // Listed before it first runs, so StopAll can find it even from within that run.
  routines.push_back(handle.state);
  Resume(handle.state);
  return handle;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy keeps the routine alive while it runs and leaves.
void Routines::Resume(std::shared_ptr<RoutineState> state) {
  if (state->IsDone() || !state->owner || !state->coroutine) return;
  // What it waited for must outlive the resumption, which may be running inside that object's Finish.
  const auto awaited = std::move(state->awaited);
  state->wait = Wait::Running;
  state->coroutine.resume();
  if (!state->stopped && !state->coroutine.done()) return;
  // The frame's locals are gone before any waiter continues.
  state->Release();
  if (!state->stopped) state->Finish();
}

void Routines::Stop(RoutineState& state) {
  if (state.IsDone()) return;
  // Its waiters go on with the next round of routines, not inside the call that stops it.
  state.done = true;
  state.stopped = true;
  state.inner.Stop();
  // A Running routine may be the one making this call, and destroying a coroutine that is not
  // suspended is undefined. Resume releases it after its next pause.
  if (state.wait != Wait::Running) state.Release();
}

void Routines::StopAll(const Object* owner) {
  for (const auto& routine : std::vector(routines)) {
    if (routine->owner == owner) Stop(*routine);
  }
}

void Routines::Invoke(const Object* owner, MemberKey member, std::function<void()> work, float delay, float interval) {
  invocations.push_back(
      std::make_shared<Invocation>(Invocation{owner, member, std::move(work), GameTime::Time() + delay, interval}));
}

void Routines::CancelInvoke(const Object* owner, MemberKey member) {
  for (const auto& invocation : invocations) {
    // Only marked here; the next RunDue removes it, and a round already under way skips it.
    if (invocation->Matches(owner, member)) invocation->cancelled = true;
  }
}

void Routines::RunDue() {
  RunDueInvocations();
  for (const auto& routine : std::vector(routines)) {
    if (!routine->IsDone() && IsDue(*routine)) Resume(routine);
  }
}

void Routines::RunEndOfFrame() {
  auto waiting = routines;
  // Chosen before any of them runs, so a routine that starts waiting for the end of the frame
  // meanwhile stays for the next call.
  std::erase_if(waiting, [](const auto& routine) { return routine->wait != Wait::EndOfFrame; });
  for (const auto& routine : waiting) Resume(routine);
}

void Routines::DropOrphans() {
  for (const auto& routine : std::vector(routines)) {
    if (!routine->owner) Stop(*routine);
  }
  // Finished routines stay listed until this point, and the other walks pass over them.
  std::erase_if(routines, [](const auto& routine) { return routine->IsDone(); });
}

}  // namespace vornic
