#pragma once

#include <limits>

#include "data/skill.h"

namespace vornic {

/// Whom one attack or one buff of a skill reaches.
struct Reach {
  static constexpr int kEveryone = std::numeric_limits<int>::max();

  bool self = false;
  bool selected = false;
  // How many more are picked from each side.
  int allies = 0;
  int foes = 0;
};

Reach ReachOf(AttackScope scope);
Reach ReachOf(BuffScope scope, bool isSelectedAnAlly);

}  // namespace vornic
