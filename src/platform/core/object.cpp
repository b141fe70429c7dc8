/*
 * Counts the holders of a small heap state that can outlive its object, so handles can still ask
 * whether the object is alive.
 */
#include "platform/core/object.h"

namespace vornic {

Lifeline::Lifeline(const Lifeline& other) : state(other.state) {
  if (state) ++state->holders;
}

Lifeline& Lifeline::operator=(const Lifeline& other) {
  // Takes the new hold before dropping the old one, so self-assignment cannot free the state.
  Lifeline copy(other);
  std::swap(state, copy.state);
  return *this;
}

Lifeline::~Lifeline() {
  if (state && --state->holders == 0) delete state;
}

void Lifeline::Require() const {
  if (!state) throw MissingReference("A required reference has not been set");
  if (!state->alive) throw MissingReference("The object has been destroyed");
}

Object::Object() { lifeline.state = new Lifeline::State; }

Object::~Object() { CutLifeline(); }

void Object::CutLifeline() { lifeline.state->alive = false; }

}  // namespace vornic
