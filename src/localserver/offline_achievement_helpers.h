#pragma once

#include <string>
#include <vector>

#include "data/rewards.h"
#include "localserver/collections.h"

namespace vornic {

/// The progress records that an event makes and changes, not yet stored.
struct AchievementChanges {
  std::vector<DbPlayerAchievement> createPlayerAchievements;
  std::vector<DbPlayerAchievement> updatePlayerAchievements;
};

/// Works out how events advance a player's achievements. Progress goes on beyond the target and the reward.
class OfflineAchievementHelpers {
 public:
  using Achievements = OrderedMap<std::string, const Achievement*>;
  using Progress = std::vector<DbPlayerAchievement>;
  using ClearStages = std::vector<DbPlayerClearStage>;
  /// One of the `UpdateCount` functions.
  using Counter = AchievementChanges (*)(const std::string& playerId, const Progress& progress);

  static Achievements FilterAchievements(AchievementType type);
  /// The records of those achievements, by data id.
  static OrderedMap<std::string, const DbPlayerAchievement*> FilterPlayerAchievements(const Achievements& achievements,
                                                                                      const Progress& progress);

  static AchievementChanges UpdateTotalClearStage(const std::string& playerId, const Progress& progress,
                                                  const ClearStages& clearStages);
  static AchievementChanges UpdateTotalClearStageRating(const std::string& playerId, const Progress& progress,
                                                        const ClearStages& clearStages);
  /// Counts one event, whatever its size.
  static AchievementChanges UpdateCountingProgress(const std::string& playerId, const Progress& progress,
                                                   AchievementType type);

 private:
  template <AchievementType Type>
  static AchievementChanges Count(const std::string& playerId, const Progress& progress) {
    return UpdateCountingProgress(playerId, progress, Type);
  }

 public:
  static constexpr Counter UpdateCountLevelUpCharacter = &Count<AchievementType::CountLevelUpCharacter>;
  static constexpr Counter UpdateCountLevelUpEquipment = &Count<AchievementType::CountLevelUpEquipment>;
  static constexpr Counter UpdateCountEvolveCharacter = &Count<AchievementType::CountEvolveCharacter>;
  static constexpr Counter UpdateCountEvolveEquipment = &Count<AchievementType::CountEvolveEquipment>;
  static constexpr Counter UpdateCountRevive = &Count<AchievementType::CountRevive>;
  static constexpr Counter UpdateCountUseHelper = &Count<AchievementType::CountUseHelper>;
  static constexpr Counter UpdateCountWinStage = &Count<AchievementType::CountWinStage>;
  static constexpr Counter UpdateCountWinDuel = &Count<AchievementType::CountWinDuel>;
};

}  // namespace vornic
