#pragma once

#include <cstdint>
#include <string>

namespace vornic::TimeUtils {

/// How long ago the moment was, in the caller's words; each format holds "{0}". Outside the last 30 days, its date.
std::string GetPrettyDate(int64_t unixSeconds, const std::string& textNow, const std::string& textAMinuteAgo,
                          const std::string& textAHourAgo, const std::string& textYesterday,
                          const std::string& formatMinutesAgo, const std::string& formatHoursAgo,
                          const std::string& formatDaysAgo, const std::string& formatWeeksAgo);

}  // namespace vornic::TimeUtils
