#pragma once

#include <array>

#include "platform/ads/ad_network.h"
#include "platform/ui/widgets.h"

namespace vornic {

/// Stands in for an advertising network: its "video" is a card of the scene with a count-down and a close button.
class StandInAdNetwork : public AdNetwork {
 public:
  float loadSeconds = 0.5F;
  float videoSeconds = 5;
  float toastSeconds = 2;
  /// Makes every load that ends from now on fail.
  bool failLoads = false;
  std::optional<std::string> ecpm = "1200.0";

  Handle<Node> card;
  /// Active until the video has run to its end, and from then on.
  Handle<Node> playingObject;
  Handle<Node> completedObject;
  Handle<Text> textCountdown;
  Handle<Image> imageProgress;
  Handle<Node> toast;
  Handle<Text> textToast;

  static void Describe(Schema<StandInAdNetwork>& schema);

  void Load(const AdUnit& unit, AdListener listener) override;
  void Show(AdFormat format, AdListener listener) override;
  std::string SlotId() const override { return shownPlacementId; }
  std::optional<std::string> PredictedEcpm() const override { return ecpm; }
  void ShowToast(const std::string& text) override;

  void OnClickBar() { isBarClicked = true; }
  void OnClickClose() { isCloseClicked = true; }

 private:
  Routine LoadRoutine(AdUnit unit, AdListener listener);
  Routine ShowRoutine(std::string placementId, AdListener listener);
  Routine ToastRoutine();
  void ShowTimeLeft(float seconds);

  /// By format; empty while nothing is loaded.
  std::array<std::string, 2> loadedPlacementIds;
  std::string shownPlacementId;
  bool isBarClicked = false;
  bool isCloseClicked = false;
  RoutineHandle toastRoutine;
};

}  // namespace vornic
