/*
 * Keeps one frame clock, which BeginFrame advances and a reset returns to its starting values.
 * Game time grows by the capped and scaled frame length, unscaled time by the full one, and fixed
 * steps then catch up with game time. So BeginFrame comes first, then NextFixedStep until it
 * returns false; till then DeltaTime gives the fixed step.
 */
#include "platform/core/game_time.h"

#include <algorithm>

#include "platform/core/reset.h"

namespace vornic {
namespace {

// After a stall the game goes on from where it was, instead of jumping ahead.
constexpr float kLongestGameFrame = 1.0F / 3;

struct Clock {
  float scale = 1;
  float delta = 0;
  float unscaledDelta = 0;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  int64_t frame = 0;
  bool inFixedStep = false;
} frameClock;

const OnReset resetClock([] { frameClock = {}; });

}  // namespace

float GameTime::DeltaTime() { return frameClock.inFixedStep ? kFixedDeltaTime : frameClock.delta; }
float GameTime::UnscaledDeltaTime() { return frameClock.unscaledDelta; }
double GameTime::Time() { return frameClock.time; }
double GameTime::UnscaledTime() { return frameClock.unscaledTime; }
int64_t GameTime::FrameCount() { return frameClock.frame; }
float GameTime::TimeScale() { return frameClock.scale; }
void GameTime::SetTimeScale(float scale) { frameClock.scale = std::max(scale, 0.0F); }

void GameTime::BeginFrame(float realSeconds) {
  ++frameClock.frame;
  frameClock.unscaledDelta = realSeconds;
  frameClock.unscaledTime += realSeconds;
  frameClock.delta = std::min(realSeconds, kLongestGameFrame) * frameClock.scale;
  frameClock.time += frameClock.delta;
}

// At scale 1 a first frame of 0.05 seconds gives two steps, and the 0.01 left over counts towards
// the next frame.
bool GameTime::NextFixedStep() {
  frameClock.inFixedStep = frameClock.fixedTime + kFixedDeltaTime <= frameClock.time;
  if (frameClock.inFixedStep) frameClock.fixedTime += kFixedDeltaTime;
  return frameClock.inFixedStep;
}

}  // namespace vornic
