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

/// The level, experience and need of a record that walks its level with `Self::CalculateLevelAndRemainExp`.
template <class Self>
class WalkedLevel : public ILevel {
 public:
  int Level() const override { return Walked().level; }
  int CurrentExp() const override { return Walked().currentExp; }
  int RequiredExp() const override { return Walked().requiredExp; }

 protected:
  LevelCache levelCache;

 private:
  const LevelProgress& Walked() const { return static_cast<const Self&>(*this).CalculateLevelAndRemainExp(); }
};

}  // namespace vornic
