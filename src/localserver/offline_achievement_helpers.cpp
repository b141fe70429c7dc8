/*
 * Works out which achievement records an event creates or changes and hands them back for the
 * caller to store. The public updaters choose an achievement type and either a recomputed total or
 * a step of one, then share one routine. That routine joins the configured achievements of the
 * type with the player's records by data id, so an achievement without a record gets a new one.
 */
#include "localserver/offline_achievement_helpers.h"

#include "data/game_database.h"
#include "localserver/ledger.h"
#include "platform/core/numbers.h"

namespace vornic {
namespace {

// Set replaces the progress with a total, so repeating it changes nothing, while Add counts again
// at each call.
enum class Change { Set, Add };

AchievementChanges Advance(const std::string& playerId, const OfflineAchievementHelpers::Progress& progress,
                           AchievementType type, Change change, int amount) {
  const auto achievements = OfflineAchievementHelpers::FilterAchievements(type);
  const auto records = OfflineAchievementHelpers::FilterPlayerAchievements(achievements, progress);
  AchievementChanges changes;
  for (const auto& [id, achievement] : achievements) {
    const DbPlayerAchievement* stored = records.Get(id);
    DbPlayerAchievement record = stored ? *stored : NewEntry<PlayerAchievement>(playerId, id);
    // A stored progress of 4 with an amount of 1 becomes 5 under Add and 1 under Set.
    record.progress = change == Change::Add ? SaturatingAdd(record.progress, amount) : amount;
    (stored ? changes.updatePlayerAchievements : changes.createPlayerAchievements).push_back(std::move(record));
  }
  return changes;
}

}  // namespace

OfflineAchievementHelpers::Achievements OfflineAchievementHelpers::FilterAchievements(AchievementType type) {
  Achievements filtered;
  for (const auto& [id, achievement] : Ledger::Database().Achievements) {
    // The null test must come first, because the type is read through the pointer.
    if (achievement && achievement->type == type) filtered.Set(id, achievement);
  }
  return filtered;
}

OrderedMap<std::string, const DbPlayerAchievement*> OfflineAchievementHelpers::FilterPlayerAchievements(
    const Achievements& achievements, const Progress& progress) {
  OrderedMap<std::string, const DbPlayerAchievement*> filtered;
  for (const DbPlayerAchievement& record : progress) {
    // The pointers lead into the caller's vector, so they hold only while it lives and is not
    // resized.
    if (achievements.Contains(record.dataId)) filtered.Set(record.dataId, &record);
  }
  return filtered;
}

AchievementChanges OfflineAchievementHelpers::UpdateTotalClearStage(const std::string& playerId,
                                                                    const Progress& progress,
                                                                    const ClearStages& clearStages) {
  // The size replaces the stored progress, so the list must hold all the player's cleared stages,
  // including the one just won.
  return Advance(playerId, progress, AchievementType::TotalClearStage, Change::Set,
                 static_cast<int>(clearStages.size()));
}

AchievementChanges OfflineAchievementHelpers::UpdateTotalClearStageRating(const std::string& playerId,
                                                                          const Progress& progress,
                                                                          const ClearStages& clearStages) {
  int stars = 0;
  // Ratings of 3, 2 and 3 give 8. Summing afresh means that a stage improved from 2 to 3 adds one
  // star, not three.
  for (const DbPlayerClearStage& clearStage : clearStages) stars = SaturatingAdd(stars, clearStage.bestRating);
  return Advance(playerId, progress, AchievementType::TotalClearStageRating, Change::Set, stars);
}

AchievementChanges OfflineAchievementHelpers::UpdateCountingProgress(const std::string& playerId,
                                                                     const Progress& progress, AchievementType type) {
  return Advance(playerId, progress, type, Change::Add, 1);
}

}  // namespace vornic
