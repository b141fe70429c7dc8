/*
 * Converts between experience and levels: the rate and remainder within one level, and the walk
 * along a curve in both directions.
 */
#include "data/level.h"

#include <algorithm>

#include "platform/core/numbers.h"

namespace vornic {

float LevelExpExtention::ExpRate(const ILevel& level) {
  const auto current = static_cast<float>(level.CurrentExp());
  const int required = level.RequiredExp();
  return required == 0 ? 0 : current / static_cast<float>(required);
}

int LevelExpExtention::RequireExp(const ILevel& level) {
  const int required = level.RequiredExp();
  return std::max(SaturatingSubtract(required, level.CurrentExp()), 0);
}

LevelProgress WalkLevels(int exp, const Int32Attribute& expTable, int maxLevel) {
  LevelProgress walk{1, exp, expTable.Calculate(1, maxLevel)};
  // With 100 and then 150 required, 260 experience ends at level 3 with 10 left. At the maximum
  // level the surplus stays in `currentExp`, even above `requiredExp`.
  while (walk.level < maxLevel && walk.currentExp >= walk.requiredExp) {
    walk.currentExp = SaturatingSubtract(walk.currentExp, walk.requiredExp);
    walk.requiredExp = expTable.Calculate(++walk.level, maxLevel);
  }
  return walk;
}

int ExpToReach(int level, const Int32Attribute& expTable, int maxLevel) {
  int exp = 0;
  for (int passed = 1; passed < level; ++passed) exp = SaturatingAdd(exp, expTable.Calculate(passed, maxLevel));
  return exp;
}

}  // namespace vornic
