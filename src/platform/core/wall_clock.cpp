/*
 * Converts between Unix seconds and calendar fields and tells the time, from the system clock or
 * from a stopped value. The shared state is that value and a fixed UTC offset; while they are
 * unset, the system answers. Local time is the UTC split of the seconds plus the offset.
 */
#include "platform/core/wall_clock.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "platform/core/numbers.h"
#include "platform/core/reset.h"

namespace vornic {
namespace {

struct State {
  std::optional<std::int64_t> stoppedAtMicroseconds;
  std::optional<int> utcOffset;
} state;

const OnReset reset([] { state = {}; });

std::tm Split(std::int64_t unixSeconds) {
  // Times come from servers too; beyond the years 1 to 9999 the nearest end stands in.
  const std::time_t time = Clamp(unixSeconds, -62'135'596'800, 253'402'300'799);
  std::tm parts{};
  gmtime_r(&time, &parts);
  return parts;
}

std::int64_t UnixMicroseconds() {
  if (state.stoppedAtMicroseconds) return *state.stoppedAtMicroseconds;
  return std::chrono::system_clock::now().time_since_epoch() / std::chrono::microseconds(1);
}

}  // namespace

CivilTime CivilTime::FromUnixSeconds(std::int64_t seconds) {
  const std::tm parts = Split(seconds);
  // `tm` counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::int64_t CivilTime::ToUnixSeconds() const {
  std::tm parts{.tm_sec = second,
                .tm_min = minute,
                .tm_hour = hour,
                .tm_mday = day,
                .tm_mon = SaturatingSubtract(month, 1),
                .tm_year = SaturatingSubtract(year, 1900)};
  return timegm(&parts);
}

int CivilTime::Weekday() const { return Split(ToUnixSeconds()).tm_wday; }

// 30 February 2023 comes back as 2 March and a year beyond 9999 comes back clamped, so neither
// equals the original.
bool CivilTime::IsValid() const { return FromUnixSeconds(ToUnixSeconds()) == *this; }

int DaysInMonth(int year, int month) {
  // Day 0 is the last day of the month before: for February 2024, day 0 of March gives 29.
  // December asks for month 13, which carries into the next year.
  return CivilTime::FromUnixSeconds(CivilTime{year, SaturatingAdd(month, 1), 0}.ToUnixSeconds()).day;
}

namespace WallClock {

std::int64_t UnixMilliseconds() { return UnixMicroseconds() / 1000; }

std::int64_t UnixSeconds() { return UnixMilliseconds() / 1000; }

int UtcOffset(std::int64_t unixSeconds) {
  if (state.utcOffset) return *state.utcOffset;
  const std::time_t time = unixSeconds;
  std::tm parts{};
  // Looked up for the given moment, so daylight saving time counts. A time that cannot be
  // converted gets 0.
  return localtime_r(&time, &parts) ? static_cast<int>(parts.tm_gmtoff) : 0;
}

CivilTime ToLocal(std::int64_t unixSeconds) {
  return CivilTime::FromUnixSeconds(SaturatingAdd(unixSeconds, UtcOffset(unixSeconds)));
}

CivilTime LocalNow() { return ToLocal(UnixSeconds()); }

void Set(std::int64_t unixSeconds) { state.stoppedAtMicroseconds = unixSeconds * 1'000'000; }

// Also stops a running clock, at now plus `seconds`. After `Set(100)`, `Advance(1.5)` stores
// 101,500,000 and `UnixSeconds` answers 101.
void Advance(double seconds) { state.stoppedAtMicroseconds = UnixMicroseconds() + TruncateToInt64(seconds * 1e6); }

void SetUtcOffset(int seconds) { state.utcOffset = seconds; }

}  // namespace WallClock
}  // namespace vornic
