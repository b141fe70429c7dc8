#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/animation/curve.h"
#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "service/results.h"

namespace vornic {

class FortuneWheel;
class UICurrency;
class UIItem;

/// The fortune wheel: one slice for each reward, a bought spin that stops with the won slice at the pointer, and the
/// winnings handed to the player's stores when the wheel stops.
class UIFortuneWheelManager : public Component {
 public:
  /// From the spin's elapsed fraction to the turned fraction.
  AnimationCurve curve{{{0, 0}, {1, 1}}, true};
  const FortuneWheel* fortuneWheel = nullptr;
  /// Turned as a whole; the pointer stands above it.
  Handle<Node> wheel;
  Handle<UICurrency> uiPrice;
  Template<UICurrency> uiRewardCurrency;
  Template<UIItem> uiRewardItem;
  /// At the wheel's centre, turning with it. A slice's widget starts as slice 0, at the pointer.
  Handle<Node> uiRewardContainer;
  /// Shown while the wheel turns, to keep taps off the rest of the screen.
  std::vector<Handle<Node>> spinningObjects;
  int spinRound = 10;
  float spinDuration = 2;
  int testRewardIndex = 0;

  static void Describe(Schema<UIFortuneWheelManager>& schema);
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

  void SetupWheel();
  void OnClickSpin();
  void Spin(int rewardIndex);
  /// Inside the slice, short of its edges, before the extra turns.
  float GetRandomAngles(int rewardIndex) const;
  /// Hands the last spin's answer to the player's stores, once.
  void ShowReward();
  /// Spins to `testRewardIndex` without asking the service.
  void TestSpin();

  bool IsPlaying() const { return isPlaying; }
  float EndAngle() const { return endAngle; }
  float IconAngle() const { return iconAngle; }

 private:
  void OnSpinSuccess(const SpinFortuneWheelResult& result);
  void SetPlaying(bool playing);
  void SetWheelAngle(float angle);

  bool isPlaying = false;
  std::optional<SpinFortuneWheelResult> result;
  float startAngle = 0;
  float endAngle = 0;
  float spinTime = 0;
  float iconAngle = 0;
  float halfIconAngle = 0;
  float halfIconAngleWithPaddings = 0;
};

/// Keeps its node level on the screen however its parents turn, so that a prize on the wheel reads upright.
class UIKeepUpright : public Component {
 public:
  static void Describe(Schema<UIKeepUpright>& schema);
  void OnLateFrame() override;
};

}  // namespace vornic
