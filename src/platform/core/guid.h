#pragma once

#include <string>

namespace vornic {

/// A fresh, unguessable identifier in lower-case 8-4-4-4-12 form.
std::string NewGuid();

}  // namespace vornic
