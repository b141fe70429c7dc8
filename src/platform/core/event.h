#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace vornic {

/// The listener lists of an event, whatever its arguments.
class EventBase {
 public:
  /// Receives a pointer to each argument.
  using Call = std::function<void(const void* const* arguments)>;

  EventBase();
  EventBase(const EventBase&) = delete;
  EventBase& operator=(const EventBase&) = delete;
  ~EventBase();

  template <class Member>
  void RemoveListener(const Object* owner, Member member) {
    Remove(owner, MemberKey(member));
  }
  /// Removes what code added; listeners bound in a scene file stay.
  void RemoveAllListeners();
  /// Adds a listener of a scene file. These run before those of code.
  void AddAuthoredListener(const Object* owner, Call call);

 protected:
  void Add(const Object* owner, MemberKey member, Call call);
  void Remove(const Object* owner, MemberKey member);
  void RaiseWith(const void* const* arguments) const;

 private:
  struct Listener;
  std::vector<std::shared_ptr<const Listener>> authored;
  std::vector<std::shared_ptr<const Listener>> added;
};

/// Calls its listeners in order. Raising walks a snapshot and skips listeners whose owner is gone.
template <class... Args>
class Event : public EventBase {
 public:
  /// The member takes the event's arguments, or none.
  template <class Owner, class Base, class... Params>
  void AddListener(Owner* owner, void (Base::*member)(Params...)) {
    Add(owner, MemberKey(member), [target = static_cast<Base*>(owner), member](const void* const* arguments) {
      Unpack(
          [&]([[maybe_unused]] const Args&... args) {
            if constexpr (sizeof...(Params) == 0) {
              (target->*member)();
            } else {
              (target->*member)(args...);
            }
          },
          arguments, std::index_sequence_for<Args...>());
    });
  }

  /// Listens for as long as the owner lives; without an owner, for as long as the event does.
  void AddListener(const Object* owner, std::function<void(const Args&...)> work) {
    Add(owner, MemberKey(), [work = std::move(work)](const void* const* arguments) {
      Unpack(work, arguments, std::index_sequence_for<Args...>());
    });
  }

  /// Removes the listener and adds it again, so that it is there exactly once.
  template <class Owner, class Member>
  void SetListener(Owner* owner, Member member) {
    RemoveListener(owner, member);
    AddListener(owner, member);
  }

  void Raise(const Args&... args) const {
    const void* const arguments[] = {&args..., nullptr};
    RaiseWith(arguments);
  }

 private:
  template <class Work, size_t... Index>
  static void Unpack(const Work& work, [[maybe_unused]] const void* const* arguments, std::index_sequence<Index...>) {
    work(*static_cast<const Args*>(arguments[Index])...);
  }
};

}  // namespace vornic
