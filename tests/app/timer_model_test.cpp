/*
 * Checks periodic and one-off timers, day and week boundaries, and the texts made from durations
 * and ages. Timers and clock are shared by the whole program, so the cases move them by hand,
 * through Advance or WallClock, and the fixture resets them when a case ends.
 */
#include "app/timer_model.h"

#include <gmock/gmock.h>

#include <limits>

#include "app/time_utils.h"

namespace vornic {
namespace {

using testing::ElementsAre;

class Timers : public testing::Test {
 protected:
  ~Timers() override { ResetGlobalState(); }

  void Listen(const TimerModel::TimerPtr& timer, const std::string& name) {
    timer->Event_Time.AddListener(nullptr, [this, name] { fired.push_back(name); });
  }
  std::vector<std::string> Advance(float seconds) {
    fired.clear();
    TimerModel::Ist().Update(seconds);
    return fired;
  }

  std::vector<std::string> fired;
};

// Both listeners share the period begun by the first. After 2.5 seconds two periods are due, but
// an update fires one at most: the second comes with the next update of 0 seconds, and half a
// second is left over.
TEST_F(Timers, OnePeriodIsSharedAndCatchesUpOnceAFrame) {
  Listen(TimerModel::Timer(1000), "first");
  EXPECT_THAT(Advance(0.5F), ElementsAre());
  Listen(TimerModel::Timer(1000), "second");
  EXPECT_THAT(Advance(2), ElementsAre("first", "second"));
  EXPECT_THAT(Advance(0), ElementsAre("first", "second"));
  EXPECT_THAT(Advance(0), ElementsAre());
}

TEST_F(Timers, ADelayMayAddAndClearOthersAsItFires) {
  const auto cleared = TimerModel::Delay(1000);
  Listen(cleared, "cleared");
  Listen(TimerModel::Delay(1000), "kept");
  TimerModel::Delay(1000)->Event_Time.AddListener(nullptr, [&] {
    TimerModel::ClearDelay(cleared);
    // A delay of 0 added while others fire waits for the next update.
    Listen(TimerModel::Delay(0), "added");
  });
  EXPECT_THAT(Advance(1), ElementsAre("kept"));
  EXPECT_THAT(Advance(1), ElementsAre("added"));
  EXPECT_THAT(Advance(1), ElementsAre());
}

TEST_F(Timers, DaysAndWeeksBeginInUtcPlusEight) {
  // 16:00 UTC on 1 June is midnight of Sunday, 2 June, at UTC+8. The week began six days before,
  // on Monday.
  const int64_t sundayMidnight = CivilTime{2024, 6, 1, 16}.ToUnixSeconds();
  WallClock::Set(sundayMidnight - 1);
  EXPECT_EQ(TimerModel::Today(), sundayMidnight - 86400);
  WallClock::Set(sundayMidnight);
  EXPECT_EQ(TimerModel::Today(), sundayMidnight);

  WallClock::SetUtcOffset(TimerModel::ZT);
  EXPECT_EQ(TimerModel::Week(), sundayMidnight - 6 * 86400);
  WallClock::SetUtcOffset(0);
  EXPECT_EQ(TimerModel::Week(), sundayMidnight - 6 * 86400 + TimerModel::ZT);
}

TEST_F(Timers, TheClockWrapsAt32Bits) {
  WallClock::Set(std::numeric_limits<int>::max());
  const int before = TimerModel::NowTime();
  // Adding ZT to the largest int wraps to a negative number, and dividing by 86400 cuts it toward
  // zero, to day -24854.
  EXPECT_EQ(TimerModel::Today(), -24854 * 86400 - TimerModel::ZT);
  WallClock::Advance(5);
  EXPECT_LT(TimerModel::NowTime(), 0);
  EXPECT_EQ(TimerModel::SecondsBetween(before, TimerModel::NowTime()), 5);
}

// For 90000 seconds, or 25 hours, the first two forms split off a day while the other two keep
// counting hours.
TEST_F(Timers, CountDownsKeepTheirFixedForms) {
  const std::pair<int64_t, const char*> cases[] = {
      {-1, "00:00 00分00秒 00分00秒 00:00:00"},
      {0, "00:00 0秒 0秒 00:00:00"},
      {65, "1:5 1分5秒 1分5秒 00:01:05"},
      {3661, "1:1 1小时1分1秒 1小时1分 01:01:01"},
      {90000, "1d:1 1天1小时0分0秒 25小时0分 25:00:00"},
  };
  for (const auto& [t, texts] : cases) {
    EXPECT_EQ(TimerModel::TimeShort(t) + " " + TimerModel::TimeShow(t) + " " + TimerModel::TimeHHMM(t) + " " +
                  TimerModel::Time(t),
              texts);
  }
}

// Weeks are rounded up, so 8 days give 2w. At 31 days, and for a day in the future, the date
// itself is shown.
TEST_F(Timers, AnAgeDoesNotDependOnTheTimeZone) {
  const int64_t now = CivilTime{2024, 6, 1, 12}.ToUnixSeconds();
  WallClock::Set(now);
  WallClock::SetUtcOffset(8 * 3600);
  constexpr int kDay = 86400;
  const std::pair<int, const char*> cases[] = {
      {-3600, "now"},
      {59, "now"},
      {90, "minute"},
      {3599, "59m"},
      {3600, "hour"},
      {kDay - 1, "23h"},
      {kDay, "yesterday"},
      {6 * kDay, "6d"},
      {7 * kDay, "1w"},
      {8 * kDay, "2w"},
      {31 * kDay, "2024-05-01"},
      {-kDay, "2024-06-02"},
  };
  for (const auto& [age, text] : cases) {
    EXPECT_EQ(TimeUtils::GetPrettyDate(now - age, "now", "minute", "hour", "yesterday", "{0}m", "{0}h", "{0}d", "{0}w"),
              text);
  }
}

}  // namespace
}  // namespace vornic
