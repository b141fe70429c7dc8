/*
 * Advances the repeating and one-shot timers, computes server days and weeks, and formats
 * durations. Update drives both kinds of timer with the same frame time, while the clock functions
 * depend on the game service instead.
 */
#include "app/timer_model.h"

#include <fmt/core.h>

#include <algorithm>

#include "app/game_instance.h"

namespace vornic {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

// Keeps the low 32 bits, so 2147483648 becomes -2147483648.
int Wrap(int64_t seconds) { return static_cast<int>(static_cast<uint32_t>(seconds)); }

}  // namespace

void Timer::Update(float deltaTime) {
  time += deltaTime;
  if (time < ts) return;
  // The surplus is kept. With a period of 1 second and a step of 2.5, it fires once and keeps 1.5,
  // so the next update fires again.
  time -= ts;
  Event_Time.Raise();
  callback = true;
}

void TimerModel::Update(float deltaTime) {
  // Listeners add and remove timers, so both walks are over copies made beforehand.
  std::vector<TimerPtr> repeating;
  for (const auto& [period, timer] : timerDic) repeating.push_back(timer);
  for (const TimerPtr& timer : repeating) timer->Update(deltaTime);

  // Newest first. The copy also keeps a timer alive while ClearDelay takes it out of the list.
  const std::vector<TimerPtr> delays(timerList.rbegin(), timerList.rend());
  for (const TimerPtr& timer : delays) {
    timer->Update(deltaTime);
    if (timer->callback) ClearDelay(timer);
  }
}

TimerModel::TimerPtr TimerModel::Timer(int ms) {
  auto& timers = Ist().timerDic;
  // Callers that ask for the same period share one timer and its listeners.
  if (TimerPtr existing = timers.Get(ms)) return existing;
  return timers.Set(ms, std::make_shared<vornic::Timer>(ms));
}

TimerModel::TimerPtr TimerModel::Delay(int ms) {
  return Ist().timerList.emplace_back(std::make_shared<vornic::Timer>(ms));
}

void TimerModel::ClearDelay(const TimerPtr& timer) {
  // Listeners are dropped only if the timer was still listed, so a second call does nothing.
  if (std::erase(Ist().timerList, timer) > 0) timer->CLearAllEvent();
}

int TimerModel::NowTime() {
  const auto service = GameInstance::GameService();
  return Wrap(BaseGameService::Timestamp() + Wrap(service ? service->ServiceTimeOffset() : 0));
}

// Shifts to UTC+8, cuts to a whole day and shifts back: 100000 becomes 128800, then 86400, then
// 57600.
int TimerModel::Today() { return Wrap(int64_t{Wrap(int64_t{NowTime()} + ZT) / kDay * kDay} - ZT); }

int TimerModel::Week() {
  CivilTime monday = ToTime(Today());
  // A weekday of 1 goes back 0 days, and 0 goes back 6.
  monday = CivilTime::FromUnixSeconds(monday.ToUnixSeconds() - int64_t{(monday.Weekday() + 6) % 7} * kDay);
  const int64_t onTheWall = monday.ToUnixSeconds();
  // The offset is looked up twice because the first lookup treats wall time as if it were UTC,
  // which can pick the wrong side of a clock change.
  return Wrap(onTheWall - WallClock::UtcOffset(onTheWall - WallClock::UtcOffset(onTheWall)));
}

// From 2147483647 to -2147483648 is 1 second.
int TimerModel::SecondsBetween(int earlier, int later) { return Wrap(int64_t{later} - earlier); }

CivilTime TimerModel::ToTime(int64_t ts) { return CivilTime::FromUnixSeconds(ts + ZT); }

std::string TimerModel::TimeShort(int64_t t) {
  if (t <= 0) return "00:00";
  if (t < kHour) return fmt::format("{}:{}", t / kMinute, t % kMinute);
  if (t < kDay) return fmt::format("{}:{}", t / kHour, t % kHour / kMinute);
  return fmt::format("{}d:{}", t / kDay, t % kDay / kHour);
}

std::string TimerModel::TimeShow(int64_t t) {
  if (t < kHour) return TimeHHMM(t);
  const std::string belowADay = fmt::format("{}小时{}分{}秒", t % kDay / kHour, t % kHour / kMinute, t % kMinute);
  return t < kDay ? belowADay : fmt::format("{}天{}", t / kDay, belowADay);
}

std::string TimerModel::TimeHHMM(int64_t t) {
  if (t < 0) return "00分00秒";
  if (t < kMinute) return fmt::format("{}秒", t);
  if (t < kHour) return fmt::format("{}分{}秒", t / kMinute, t % kMinute);
  return fmt::format("{}小时{}分", t / kHour, t % kHour / kMinute);
}

std::string TimerModel::Time(int64_t t) {
  const int seconds = t <= 0 ? 0 : Wrap(t);
  // Hours run past a day: 90000 gives 25:00:00.
  return fmt::format("{:02}:{:02}:{:02}", seconds / kHour, seconds % kHour / kMinute, seconds % kMinute);
}

}  // namespace vornic
