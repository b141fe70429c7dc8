#pragma once

#include <string>
#include <vector>

#include "data/base_game_data.h"

namespace vornic {

class JsonObject;

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
constexpr auto EnumNames(DayOfWeek) { return "Sunday Monday Tuesday Wednesday Thursday Friday Saturday"; }

enum class Month {
  January = 1,
  February,
  March,
  April,
  May,
  June,
  July,
  August,
  September,
  October,
  November,
  December
};
constexpr auto EnumNames(Month) {
  return "- January February March April May June July August September October November December";
}

/// A weekly window in which a mission is open.
struct StageAvailability {
  DayOfWeek day = DayOfWeek::Sunday;
  int startTimeHour = 0;
  int startTimeMinute = 0;
  int durationHour = 0;
  int durationMinute = 0;
  /// The player level that it asks for.
  int level = 0;

  static void Describe(Schema<StageAvailability>& schema);

  /// The window cut off at the end of its day, which may leave negative minutes.
  StageAvailability ValidateSetting(bool& hasChanges) const;
  std::string ToJson() const;
};

/// A fight that the player can enter: what it costs and when it is open.
class BaseMission : public BaseGameData {
 public:
  int recommendBattlePoint = 0;
  int requireStamina = 0;
  /// Empty for the stage stamina.
  std::string requireCustomStamina;
  /// With none it is open all week.
  std::vector<StageAvailability> availabilities;
  /// Whether it is open only for `durationDays` from the start date.
  bool hasAvailableDate = false;
  int startYear = 1;
  Month startMonth = Month::January;
  int startDay = 1;
  int durationDays = 0;

  static void Describe(Schema<BaseMission>& schema);

 protected:
  BaseMission() = default;

  /// Throws `std::out_of_range` for a year or month that does not exist.
  void ValidateData() override;
  void WriteEntryCost(JsonObject& json) const;
  void WriteOpeningTimes(JsonObject& json) const;
};

}  // namespace vornic
