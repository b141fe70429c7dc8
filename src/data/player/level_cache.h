#pragma once

#include "data/level.h"

namespace vornic {

/// Remembers a record's last level walk, which lists and sorts ask for again and again.
class LevelCache {
 public:
  /// Without a curve this is level 1, with no experience and none required.
  const LevelProgress& Walk(int exp, const Int32Attribute* curve, int maxLevel) const;

 private:
  mutable LevelProgress walk;
  mutable int walkedExp = 0;
  mutable const Int32Attribute* walkedCurve = nullptr;
  mutable int walkedMaxLevel = 0;
};

}  // namespace vornic
