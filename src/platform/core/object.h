#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace vornic {

/// Thrown when code follows a reference that is unset or whose object is gone.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Tells whether an object still exists, and may outlive it. Main thread only.
class Lifeline {
 public:
  Lifeline() = default;
  Lifeline(const Lifeline& other);
  Lifeline& operator=(const Lifeline& other);
  ~Lifeline();

  bool IsAlive() const { return state != nullptr && state->alive; }
  bool operator==(const Lifeline&) const = default;
  void Require() const;

 private:
  friend class Object;
  struct State {
    int holders = 1;
    bool alive = true;
  };
  State* state = nullptr;
};

/// The base of everything that a `Handle` can point to or that can own a listener.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const Lifeline& GetLifeline() const { return lifeline; }

 protected:
  /// From here on every handle to this object reads as empty.
  void CutLifeline();

 private:
  Lifeline lifeline;
};

/// A weak reference that reads as empty once its object is destroyed. Nodes and components are destroyed only at the
/// end of a frame, so a plain pointer is safe within a callback; whatever is kept for longer is a handle.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : object(target) {
    if (target) lifeline = target->GetLifeline();
  }
  template <class Derived>
  requires std::convertible_to<Derived*, T*> Handle(const Handle<Derived>& other) : Handle(other.Get()) {}

  T* Get() const { return lifeline.IsAlive() ? object : nullptr; }
  operator T*() const { return Get(); }
  /// Throws `MissingReference` when empty.
  T* operator->() const {
    lifeline.Require();
    return object;
  }
  T& operator*() const { return *operator->(); }

 private:
  T* object = nullptr;
  Lifeline lifeline;
};

/// Identifies a member function, so that a listener or an invocation can be found again.
class MemberKey {
 public:
  MemberKey() = default;
  template <class Member>
  explicit MemberKey(Member member) {
    static_assert(sizeof member <= sizeof bytes);
    std::memcpy(bytes.data(), &member, sizeof member);
  }
  bool operator==(const MemberKey&) const = default;

 private:
  std::array<std::byte, 2 * sizeof(void*)> bytes{};
};

/// A callback that calls the member, or does nothing once the owner is gone.
template <class Owner, class Base, class... Params>
auto WeakCall(Owner* owner, void (Base::*member)(Params...)) {
  return [self = Handle<Owner>(owner), member](Params... args) {
    if (Base* alive = self.Get()) (alive->*member)(std::forward<Params>(args)...);
  };
}

/// A callback that calls `work(owner, args...)`, or does nothing once the owner is gone.
template <class Owner, class Work>
auto WeakCall(Owner* owner, Work work) {
  return [self = Handle<Owner>(owner), work = std::move(work)](auto&&... args) {
    if (Owner* alive = self.Get()) work(*alive, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace vornic
