#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/singleton.h"
#include "platform/core/event.h"
#include "platform/core/ordered_map.h"
#include "platform/core/wall_clock.h"

namespace vornic {

/// Fires whenever its period of advanced time has passed, but at most once an update.
class Timer {
 public:
  Event<> Event_Time;
  /// The period in seconds.
  float ts;
  float time = 0;
  /// Whether it has ever fired.
  bool callback = false;

  explicit Timer(int ms) : ts(static_cast<float>(ms) * 0.001F) {}

  void Update(float deltaTime);
  void CLearAllEvent() { Event_Time.RemoveAllListeners(); }
  void Dispose() { CLearAllEvent(); }
};

/// The application's timers, which run in game time, and the server's clock, whose days begin in UTC+8.
class TimerModel : public Singleton<TimerModel> {
 public:
  using TimerPtr = std::shared_ptr<vornic::Timer>;

  /// The seconds by which the game's time zone is ahead of UTC.
  static constexpr int ZT = 28800;

  void Update(float deltaTime);
  /// The one repeating timer of this period.
  static TimerPtr Timer(int ms);
  /// A new timer that fires once.
  static TimerPtr Delay(int ms);
  static void ClearDelay(const TimerPtr& timer);

  // In Unix seconds, which wrap at 32 bits. Without a back end they follow the device's clock.
  static int NowTime();
  static int Today();
  /// Monday's midnight, taken as the device's local time.
  static int Week();
  /// The seconds from `earlier` to `later`, also across the wrap.
  static int SecondsBetween(int earlier, int later);
  static CivilTime ToTime(int64_t ts);

  // Count-downs for a number of seconds.
  static std::string TimeShort(int64_t t);
  static std::string TimeShow(int64_t t);
  static std::string TimeHHMM(int64_t t);
  static std::string Time(int64_t t);

 private:
  OrderedMap<int, TimerPtr> timerDic;
  std::vector<TimerPtr> timerList;
};

}  // namespace vornic
