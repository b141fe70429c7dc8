#pragma once

#include <string>

#include "platform/core/object.h"

namespace vornic {

/// Follows a reference that a record cannot do without. Throws `MissingReference` when it is unset.
template <class T>
const T& Required(const T* reference, const std::string& field, const std::string& ownerId) {
  if (!reference) throw MissingReference("`" + field + "` of " + ownerId + " has not been set");
  return *reference;
}

}  // namespace vornic
