#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.h"

namespace vornic {

enum class AdFormat { RewardVideo, FullScreenVideo };

/// What to ask an advertising network for.
struct AdUnit {
  AdFormat format = AdFormat::RewardVideo;
  std::string placementId;
  int imageWidth = 0;
  int imageHeight = 0;
  /// Whether to take the network's own layout of the video, where it has one.
  bool preferExpress = false;
  bool muted = false;

  // For reward videos.
  std::string rewardName;
  int rewardAmount = 0;
  std::string userId;
  std::string mediaExtra;
};

/// Something that happened to an advertisement.
struct AdEvent {
  enum Kind {
    // A load fails, or it is loaded and then cached.
    LoadFailed,
    Loaded,
    Cached,
    // A showing reports any of these, and always ends with `Closed`.
    Shown,
    BarClicked,
    VideoCompleted,
    VideoFailed,
    RewardVerified,
    VerificationFailed,
    Skipped,
    RenderFailed,
    FillFailed,
    ShowFailed,
    Closed,
  };

  Kind kind;
  int code = 0;
  std::string message = {};
};

using AdListener = std::function<void(const AdEvent&)>;

/// The door to an advertising network. A listener is called on the main thread, and never inside the request.
class AdNetwork : public Component {
 public:
  /// The first one that was created; empty in a game without advertisements.
  static Handle<AdNetwork> Current();
  void OnCreate() override;

  virtual void Load(const AdUnit& unit, AdListener listener) = 0;
  /// Shows the loaded video of that format, which uses it up.
  virtual void Show(AdFormat format, AdListener listener) = 0;

  // Of the advertisement that was shown last.
  virtual std::string SlotId() const = 0;
  virtual std::optional<std::string> PredictedEcpm() const = 0;

  /// A short message over the game.
  virtual void ShowToast(const std::string& text) = 0;
};

}  // namespace vornic
