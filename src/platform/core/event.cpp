#include "platform/core/event.h"

namespace vornic {

struct EventBase::Listener {
  Listener(const Object* object, MemberKey key, Call work)
      : hasOwner(object != nullptr), owner(object), member(key), call(std::move(work)) {}
  bool IsDead() const { return hasOwner && !owner; }

  bool hasOwner;
  Handle<const Object> owner;
  MemberKey member;
  Call call;
};

EventBase::EventBase() = default;
EventBase::~EventBase() = default;

void EventBase::RemoveAllListeners() { added.clear(); }

void EventBase::AddAuthoredListener(const Object* owner, Call call) {
  authored.push_back(std::make_shared<Listener>(owner, MemberKey(), std::move(call)));
}

void EventBase::Add(const Object* owner, MemberKey member, Call call) {
  std::erase_if(added, [](const auto& listener) { return listener->IsDead(); });
  added.push_back(std::make_shared<Listener>(owner, member, std::move(call)));
}

void EventBase::Remove(const Object* owner, MemberKey member) {
  std::erase_if(added, [&](const auto& listener) { return listener->owner == owner && listener->member == member; });
}

void EventBase::RaiseWith(const void* const* arguments) const {
  auto snapshot = authored;
  snapshot.insert(snapshot.end(), added.begin(), added.end());
  for (const auto& listener : snapshot) {
    if (!listener->IsDead()) listener->call(arguments);
  }
}

}  // namespace vornic
