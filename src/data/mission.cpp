/*
 * Describes the fields of missions and their opening windows to the content schema, corrects
 * authored values, and writes parts of the JSON export. `ValidateData` trims each window through
 * `ValidateSetting` and then checks the opening date. The two `Write` methods add their keys to an
 * object that the caller owns, so the caller decides where each group stands.
 */
#include "data/mission.h"

#include <algorithm>
#include <stdexcept>

#include "data/json_text.h"
#include "platform/content/schema.h"
#include "platform/core/numbers.h"
#include "platform/core/wall_clock.h"

namespace vornic {

void StageAvailability::Describe(Schema<StageAvailability>& schema) {
  schema.Field("day", &StageAvailability::day);
  schema.Field("startTimeHour", &StageAvailability::startTimeHour);
  schema.Field("startTimeMinute", &StageAvailability::startTimeMinute);
  schema.Field("durationHour", &StageAvailability::durationHour);
  schema.Field("durationMinute", &StageAvailability::durationMinute);
  schema.Field("level", &StageAvailability::level);
}

// Cuts a window off at midnight and returns the result as a copy. The overrun is counted in
// minutes after 24:00: 22:30 plus 3 h gives (25 - 24) * 60 + 30 = 90, so 1 h and 30 min are taken
// off, leaving 2 h and -30 min, which together end at 24:00 exactly. A window that ends by
// midnight comes back unchanged, with `hasChanges` false.
StageAvailability StageAvailability::ValidateSetting(bool& hasChanges) const {
  // Summed in 64 bits, so that extreme authored values cannot overflow.
  const std::int64_t endHour = std::int64_t{startTimeHour} + durationHour;
  const std::int64_t minutesPastMidnight = (endHour - 24) * 60 + startTimeMinute + durationMinute;
  StageAvailability window = *this;
  hasChanges = minutesPastMidnight > 0;
  if (hasChanges) {
    window.durationHour = SaturateToInt(durationHour - minutesPastMidnight / 60);
    window.durationMinute = SaturateToInt(durationMinute - minutesPastMidnight % 60);
  }
  return window;
}

std::string StageAvailability::ToJson() const {
  return JsonObject()
      .Add("day", day)
      .Add("startTimeHour", startTimeHour)
      .Add("startTimeMinute", startTimeMinute)
      .Add("durationHour", durationHour)
      .Add("durationMinute", durationMinute)
      .Add("level", level)
      .ToJson();
}

void BaseMission::Describe(Schema<BaseMission>& schema) {
  schema.Base<BaseGameData>();
  schema.Field("recommendBattlePoint", &BaseMission::recommendBattlePoint);
  schema.Field("requireStamina", &BaseMission::requireStamina);
  schema.Field("requireCustomStamina", &BaseMission::requireCustomStamina);
  schema.Field("availabilities", &BaseMission::availabilities);
  schema.Field("hasAvailableDate", &BaseMission::hasAvailableDate);
  schema.Field("startYear", &BaseMission::startYear);
  schema.Field("startMonth", &BaseMission::startMonth);
  schema.Field("startDay", &BaseMission::startDay);
  schema.Field("durationDays", &BaseMission::durationDays);
}

void BaseMission::ValidateData() {
  bool hasChanges = false;
  for (StageAvailability& window : availabilities) window = window.ValidateSetting(hasChanges);

  const int month = static_cast<int>(startMonth);
  if (!CivilTime{startYear, month}.IsValid()) throw std::out_of_range(Id() + " starts in a month that does not exist");
  // Relies on the month check above. Day 31 in April becomes 30.
  startDay = std::min(startDay, DaysInMonth(startYear, month));
}

void BaseMission::WriteEntryCost(JsonObject& json) const {
  json.Add("recommendBattlePoint", recommendBattlePoint)
      .Add("requireStamina", requireStamina)
      .Add("requireCustomStamina", requireCustomStamina);
}

void BaseMission::WriteOpeningTimes(JsonObject& json) const {
  json.Add("availabilities", availabilities)
      .Flag("hasAvailableDate", hasAvailableDate)
      .Add("startYear", startYear)
      .Add("startMonth", startMonth)
      .Add("startDay", startDay)
      .Add("durationDays", durationDays);
}

}  // namespace vornic
