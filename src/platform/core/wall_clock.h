#pragma once

#include <cstdint>

namespace vornic {

/// A calendar date and a time of day, in no particular zone.
struct CivilTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  static CivilTime FromUnixSeconds(std::int64_t seconds);

  /// Read as UTC. A field beyond its range carries over, so day 32 of January is 1 February.
  std::int64_t ToUnixSeconds() const;

  /// Sunday is 0 and Saturday 6.
  int Weekday() const;

  /// Whether the date exists, in the years 1 to 9999, and the time of day does too.
  bool IsValid() const;

  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

int DaysInMonth(int year, int month);

/// The device's clock and time zone.
namespace WallClock {

std::int64_t UnixMilliseconds();
std::int64_t UnixSeconds();

/// How many seconds local time is ahead of UTC at that moment.
int UtcOffset(std::int64_t unixSeconds);

CivilTime ToLocal(std::int64_t unixSeconds);
CivilTime LocalNow();

/// Stops the clock at that moment; from then on only Advance moves it.
void Set(std::int64_t unixSeconds);
void Advance(double seconds);
void SetUtcOffset(int seconds);

}  // namespace WallClock
}  // namespace vornic
