#pragma once

#include <string>

#include "platform/core/ordered_map.h"

namespace vornic {

/// Texts by their keys.
using TextTable = OrderedMap<std::string, std::string>;

/// The built-in English texts, which answer for whatever the current language lacks.
class DefaultLocale {
 public:
  static const TextTable& Texts();
};

}  // namespace vornic
