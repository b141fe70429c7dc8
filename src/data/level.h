#pragma once

#include "data/growth_curve.h"

namespace vornic {

/// Anything that has a level and experience.
class ILevel {
 public:
  virtual ~ILevel() = default;

  virtual int Level() const = 0;
  virtual int MaxLevel() const = 0;
  /// What has been collected inside the current level.
  virtual int CurrentExp() const = 0;
  /// What the current level needs in all.
  virtual int RequiredExp() const = 0;
};

namespace LevelExpExtention {

/// How full the experience bar is; 0 for a level that needs nothing.
float ExpRate(const ILevel& level);
/// The experience still missing to the next level.
int RequireExp(const ILevel& level);

}  // namespace LevelExpExtention

/// Where a total of experience leads on a curve.
struct LevelProgress {
  int level = 1;
  int currentExp = 0;
  int requiredExp = 0;
};

LevelProgress WalkLevels(int exp, const Int32Attribute& expTable, int maxLevel);
/// The total that `WalkLevels` spends on the way from level 1 to this one, which may lie above the maximum.
int ExpToReach(int level, const Int32Attribute& expTable, int maxLevel);

}  // namespace vornic
