/*
 * Turns a moment into a phrase by its distance from now, testing from the longest span to the
 * shortest so that each test can rely on those before it.
 */
#include "app/time_utils.h"

#include <fmt/core.h>

#include "platform/core/number_text.h"
#include "platform/core/numbers.h"
#include "platform/core/wall_clock.h"

namespace vornic::TimeUtils {

std::string GetPrettyDate(int64_t unixSeconds, const std::string& textNow, const std::string& textAMinuteAgo,
                          const std::string& textAHourAgo, const std::string& textYesterday,
                          const std::string& formatMinutesAgo, const std::string& formatHoursAgo,
                          const std::string& formatDaysAgo, const std::string& formatWeeksAgo) {
  // Saturating, so an extreme timestamp cannot overflow the subtraction.
  const int64_t seconds = SaturatingSubtract(WallClock::UnixSeconds(), unixSeconds);
  const int64_t days = seconds / 86400;
  // Division drops the fraction, so a moment less than a day ahead gives 0 days and then textNow.
  if (days < 0 || days > 30) {
    const auto date = CivilTime::FromUnixSeconds(unixSeconds);
    return fmt::format("{}-{:02}-{:02}", date.year, date.month, date.day);
  }
  // Weeks round up: 7 days give 1, 8 days give 14 / 7 = 2.
  if (days >= 7) return Fill(formatWeeksAgo, (days + 6) / 7);
  if (days >= 2) return Fill(formatDaysAgo, days);
  if (days == 1) return textYesterday;
  if (seconds < 60) return textNow;
  if (seconds < 120) return textAMinuteAgo;
  if (seconds < 3600) return Fill(formatMinutesAgo, seconds / 60);
  if (seconds < 7200) return textAHourAgo;
  return Fill(formatHoursAgo, seconds / 3600);
}

}  // namespace vornic::TimeUtils
