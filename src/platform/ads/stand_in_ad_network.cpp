/*
 * Acts out an advertising network with nodes of the scene and routines that run over several
 * frames. A finished load leaves its placement id in the slot of its format, and a showing takes
 * it out again. The click handlers only set flags, which the running showing polls once a frame.
 * Toasts run on a routine of their own.
 */
#include "platform/ads/stand_in_ad_network.h"

#include <utility>

#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/node.h"
#include "platform/core/numbers.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vornic {
namespace {

constexpr int kNoFillCode = 1;
constexpr int kNotLoadedCode = 2;

/// A network knows nothing of the game's time scale. Waits for at least one frame.
Routine RealSeconds(float seconds) {
  // Waiting before the test keeps a load's listener out of the request even when the time is 0.
  do {
    co_await NextFrame();
    seconds -= GameTime::UnscaledDeltaTime();
  } while (seconds > 0);
}

}  // namespace

void StandInAdNetwork::Describe(Schema<StandInAdNetwork>& schema) {
  schema.Base<Component>();
  schema.Field("loadSeconds", &StandInAdNetwork::loadSeconds);
  schema.Field("videoSeconds", &StandInAdNetwork::videoSeconds);
  schema.Field("toastSeconds", &StandInAdNetwork::toastSeconds);
  schema.Field("failLoads", &StandInAdNetwork::failLoads);
  schema.Field("ecpm", &StandInAdNetwork::ecpm);
  schema.Field("card", &StandInAdNetwork::card);
  schema.Field("playingObject", &StandInAdNetwork::playingObject);
  schema.Field("completedObject", &StandInAdNetwork::completedObject);
  schema.Field("textCountdown", &StandInAdNetwork::textCountdown);
  schema.Field("imageProgress", &StandInAdNetwork::imageProgress);
  schema.Field("toast", &StandInAdNetwork::toast);
  schema.Field("textToast", &StandInAdNetwork::textToast);
  schema.Operation("OnClickBar", &StandInAdNetwork::OnClickBar);
  schema.Operation("OnClickClose", &StandInAdNetwork::OnClickClose);
}

void StandInAdNetwork::Load(const AdUnit& unit, AdListener listener) {
  StartRoutine(LoadRoutine(unit, std::move(listener)));
}

// Takes its parameters by value because it goes on after `Load` has returned. A failed load leaves
// an id that was loaded earlier in its slot.
Routine StandInAdNetwork::LoadRoutine(AdUnit unit, AdListener listener) {
  co_await RealSeconds(loadSeconds);
  if (failLoads) {
    listener({AdEvent::LoadFailed, kNoFillCode, "no advertisement is on offer"});
    co_return;
  }
  loadedPlacementIds[static_cast<size_t>(unit.format)] = unit.placementId;
  listener({AdEvent::Loaded});
  listener({AdEvent::Cached});
}

void StandInAdNetwork::Show(AdFormat format, AdListener listener) {
  // The slot is emptied at once, so one load serves one showing.
  StartRoutine(ShowRoutine(std::exchange(loadedPlacementIds[static_cast<size_t>(format)], ""), std::move(listener)));
}

Routine StandInAdNetwork::ShowRoutine(std::string placementId, AdListener listener) {
  shownPlacementId = placementId;
  // Clicks left over from an earlier showing must not count for this one.
  isBarClicked = isCloseClicked = false;
  float secondsLeft = videoSeconds;
  // Drawn before the card appears, so that it does not open with the last showing's count-down.
  ShowTimeLeft(secondsLeft);
  SetActive(card, !placementId.empty());
  co_await NextFrame();
  if (placementId.empty()) {
    listener({AdEvent::ShowFailed, kNotLoadedCode, "nothing is loaded"});
    listener({AdEvent::Closed});
    co_return;
  }

  listener({AdEvent::Shown});
  bool completed = false;
  // Only the close button ends the showing. The time runs on below 0 after the video's end, and
  // the exchange lets `VideoCompleted` through just once.
  while (!isCloseClicked) {
    secondsLeft -= GameTime::UnscaledDeltaTime();
    ShowTimeLeft(secondsLeft);
    if (secondsLeft <= 0 && !std::exchange(completed, true)) listener({AdEvent::VideoCompleted});
    co_await NextFrame();
    if (std::exchange(isBarClicked, false)) listener({AdEvent::BarClicked});
  }
  // Closing before the time was up counts as skipping; `Closed` still follows as the last event.
  if (!completed) listener({AdEvent::Skipped});
  SetActive(card, false);
  listener({AdEvent::Closed});
}

// With 3.2 of 5 seconds left the count-down reads 4 and the bar is filled to 1 - 3.2 / 5 = 0.36.
// At 0 or below the bar is simply full, so a video of 0 seconds causes no division by zero.
void StandInAdNetwork::ShowTimeLeft(float seconds) {
  SetActive(playingObject, seconds > 0);
  SetActive(completedObject, seconds <= 0);
  if (seconds > 0) SetText(textCountdown, std::to_string(CeilToInt(seconds)));
  SetFillAmount(imageProgress, seconds > 0 ? 1 - seconds / videoSeconds : 1);
}

void StandInAdNetwork::ShowToast(const std::string& text) {
  // Otherwise the routine of the previous message would hide the new one too early. An empty text
  // starts no routine and hides the toast at once.
  toastRoutine.Stop();
  SetText(textToast, text);
  if (!text.empty()) toastRoutine = StartRoutine(ToastRoutine());
  SetActive(toast, !text.empty());
}

Routine StandInAdNetwork::ToastRoutine() {
  co_await RealSeconds(toastSeconds);
  SetActive(toast, false);
}

}  // namespace vornic
