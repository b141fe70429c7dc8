#pragma once

#include "data/player/record.h"

namespace vornic {

class Achievement;
class BaseStage;

/// What is stored of the progress on an achievement.
struct IPlayerAchievement : PlayerEntry {
  VORNIC_PROPERTY(int, Progress, progress);
  /// Whether the reward has been taken.
  VORNIC_PROPERTY(bool, Earned, earned);

  static void Describe(Schema<IPlayerAchievement>& schema);
};

/// A player's progress on one achievement.
class PlayerAchievement final : public EntryRecord<PlayerAchievement, IPlayerAchievement> {
 public:
  const vornic::Achievement* Achievement() const;
};

/// What is stored of a cleared stage.
struct IPlayerClearStage : PlayerEntry {
  VORNIC_PROPERTY(int, BestRating, bestRating);

  static void Describe(Schema<IPlayerClearStage>& schema);
};

/// A player's best result on one stage.
class PlayerClearStage final : public EntryRecord<PlayerClearStage, IPlayerClearStage> {
 public:
  /// Whether the stage is open from the start, or a stage that opens it has been cleared.
  static bool IsUnlock(const std::string& playerId, const BaseStage* checkStage);
  static bool IsUnlock(const BaseStage* checkStage) { return IsUnlock(CurrentOwnerId(), checkStage); }
  /// 0 for a stage that was never cleared.
  static int GetBestRating(const std::string& playerId, const BaseStage* checkStage);
  static int GetBestRating(const BaseStage* checkStage) { return GetBestRating(CurrentOwnerId(), checkStage); }
};

}  // namespace vornic
