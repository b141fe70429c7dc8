#pragma once

#include "localserver/password_digest.h"

namespace vornic {

/// The few points in which the servers' rules differ.
struct RuleOptions {
  /// Whether the player's level decides which weekly stage windows and loot boxes are open.
  bool testsPlayerLevel = false;
  /// Whether a recipe that is short of a material says so in the log.
  bool logsMaterialShortfall = false;
  /// Whether a write refused for want of space, or for a save that is no longer on the disk, is answered as such. The
  /// disk of a web service is not its players'.
  bool namesSaveFaults = false;
  PasswordCost passwordCost;
};

}  // namespace vornic
