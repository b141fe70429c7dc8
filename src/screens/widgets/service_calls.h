#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "app/game_instance.h"

// The callbacks that screens hand to the game service. What they tell the widget is a member function with the answer
// as its parameter or without one, a function of the widget and the answer, or one of the widget's events.
namespace vornic {

template <class Owner, class Then, class Answer>
void TellWidget(const Handle<Owner>& widget, const Then& then, const Answer& answer) {
  if (!widget) return;
  if constexpr (std::is_member_object_pointer_v<Then>) {
    (*widget.*then).Raise();
  } else if constexpr (std::is_invocable_v<Then, Owner&, const Answer&>) {
    std::invoke(then, *widget, answer);
  } else {
    std::invoke(then, *widget);
  }
}

/// A success callback that merges the answer into the player's stores and then tells the widget, if it is still there.
template <class Result, class Owner, class Then>
auto ApplyThen(void (*apply)(const Result&), Owner* owner, Then then) {
  return [apply, widget = Handle<Owner>(owner), then = std::move(then)](const auto& result) {
    apply(result);
    TellWidget(widget, then, result);
  };
}

/// An error callback that queues the error dialog and then tells the widget, if it is still there.
template <class Owner, class Then>
OnError ReportThen(Owner* owner, Then then) {
  return [widget = Handle<Owner>(owner), then = std::move(then)](const std::string& error) {
    GameInstance::ReportError(error);
    TellWidget(widget, then, error);
  };
}

/// The error callback of a load that `load` repeats.
template <class Owner, class Base>
OnError RetryOnError(Owner* owner, void (Base::*load)()) {
  return GameInstance::RetryOnError(WeakCall(owner, load));
}

/// Asks the question with these text keys, and runs the action on Yes.
void ConfirmFirst(const std::string& titleKey, const std::string& descriptionKey, std::function<void()> action);

}  // namespace vornic
