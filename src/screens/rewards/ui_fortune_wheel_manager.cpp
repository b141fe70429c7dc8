/*
 * Lays out a wheel of prizes, spins it to the slice the service has chosen, and hands over the
 * winnings when it stops. SetupWheel works out the slice angles that later spins depend on and
 * places the prize widgets. OnClickSpin asks the service, whose answer is kept in `result` while
 * Spin picks the target angle and OnFrame turns the wheel toward it. ShowReward empties `result`
 * on whichever way out comes first: the end of the spin, a new spin, or the component being
 * disabled.
 */
#include "screens/rewards/ui_fortune_wheel_manager.h"

#include <algorithm>
#include <cmath>

#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/shop.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "presentation/ui/transform_helpers.h"
#include "screens/entry/instantiate.h"
#include "screens/items/ui_item.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {

void UIFortuneWheelManager::Describe(Schema<UIFortuneWheelManager>& schema) {
  schema.Base<Component>();
  schema.Field("curve", &UIFortuneWheelManager::curve);
  schema.Field("fortuneWheel", &UIFortuneWheelManager::fortuneWheel);
  schema.Field("wheel", &UIFortuneWheelManager::wheel);
  schema.Field("uiPrice", &UIFortuneWheelManager::uiPrice);
  schema.Field("uiRewardCurrency", &UIFortuneWheelManager::uiRewardCurrency);
  schema.Field("uiRewardItem", &UIFortuneWheelManager::uiRewardItem);
  schema.Field("uiRewardContainer", &UIFortuneWheelManager::uiRewardContainer);
  schema.Field("spinningObjects", &UIFortuneWheelManager::spinningObjects);
  schema.Field("spinRound", &UIFortuneWheelManager::spinRound);
  schema.Field("spinDuration", &UIFortuneWheelManager::spinDuration);
  schema.Field("testRewardIndex", &UIFortuneWheelManager::testRewardIndex);
  schema.Operation("OnClickSpin", &UIFortuneWheelManager::OnClickSpin);
  schema.Operation("TestSpin", &UIFortuneWheelManager::TestSpin);
}

void UIFortuneWheelManager::OnStart() { SetupWheel(); }

void UIFortuneWheelManager::SetupWheel() {
  if (!Require(fortuneWheel != nullptr, "fortuneWheel")) return;
  const GameDatabase& database = *GameInstance::GameDatabase();
  const std::string& priceCurrency = database.CurrencyFor(fortuneWheel->requirementType).id;
  // The widget draws it in its own next frame.
  if (uiPrice) uiPrice->data = CurrencyToShow(priceCurrency, fortuneWheel->price);
  // Setup can run again, as it does for TestSpin, and would otherwise add a second set of slices.
  if (uiRewardContainer) TransformHelpers::RemoveAllChildren(*uiRewardContainer);

  const auto& rewards = fortuneWheel->rewards;
  // With 8 rewards a slice spans 45 degrees, half of it is 22.5, and the padded half is 16.875.
  // This comes before the container check because spins need the angles even when no widgets are
  // drawn.
  iconAngle = rewards.empty() ? 0 : 360.0F / static_cast<float>(rewards.size());
  halfIconAngle = iconAngle * 0.5F;
  halfIconAngleWithPaddings = halfIconAngle - 0.25F * halfIconAngle;
  if (!uiRewardContainer) return;

  for (size_t i = 0; i < rewards.size(); ++i) {
    const FortuneWheelReward& reward = rewards[i];
    Node* slice = nullptr;
    const bool showsItem =
        !reward.rewardItems.empty() && reward.rewardItems[0].item && reward.rewardItems[0].amount >= 1;
    if (showsItem && uiRewardItem) {
      UIItem& item = InstantiateShown(uiRewardItem, uiRewardContainer.Get());
      item.SetData(ItemToShow(reward.rewardItems[0].Id(), reward.rewardItems[0].amount));
      slice = &item.GetNode();
    } else if (!showsItem && uiRewardCurrency) {
      UICurrency& currency = InstantiateShown(uiRewardCurrency, uiRewardContainer.Get());
      // Hard currency wins when both amounts are set; with neither, the slice shows soft currency
      // with the reward's own amount.
      const bool hard = reward.rewardHardCurrency > 0;
      ShowCurrency(&currency, hard ? database.hardCurrency.id : database.softCurrency.id,
                   hard ? reward.rewardHardCurrency : reward.rewardSoftCurrency);
      slice = &currency.GetNode();
    }
    // Slice i sits at minus i slice widths, so with 8 rewards slice 2 is at -90 degrees and the
    // wheel must turn to +90 to bring it to the pointer. Slices without a widget still take up
    // their place.
    if (slice) slice->RotateAround(uiRewardContainer->Position(), kForward, -static_cast<float>(i) * iconAngle);
  }
}

void UIFortuneWheelManager::OnClickSpin() {
  if (isPlaying || !Require(fortuneWheel != nullptr, "fortuneWheel")) return;
  GameInstance::GameService()->SpinFortuneWheel(
      fortuneWheel->Id(),
      [manager = Handle<UIFortuneWheelManager>(this)](const SpinFortuneWheelResult& answer) {
        // A wheel that is gone cannot show the spin, so its winnings are stored at once.
        if (!manager || !manager->IsActiveAndEnabled()) return GameInstance::OnGameServiceItemResult(answer);
        manager->OnSpinSuccess(answer);
      },
      GameInstance::ReportError);
}

// Pays out before `result` is overwritten, since only one answer is held at a time.
void UIFortuneWheelManager::OnSpinSuccess(const SpinFortuneWheelResult& answer) {
  // The winnings of a spin that is still turning are not lost to the new one.
  ShowReward();
  result = answer;
  Spin(answer.rewardIndex);
}

// For index 2 of 8 the middle is -90, and the pick falls between -106.875 and -73.125. For an
// index within the rewards neither bound reaches -360, so fmod leaves the lower one below the
// upper.
float UIFortuneWheelManager::GetRandomAngles(int rewardIndex) const {
  const float middle = -iconAngle * static_cast<float>(rewardIndex);
  const float lower = std::fmod(middle - halfIconAngleWithPaddings, 360.0F);
  const float upper = std::fmod(halfIconAngleWithPaddings + middle, 360.0F);
  return Random::Range(lower, upper);
}

void UIFortuneWheelManager::Spin(int rewardIndex) {
  spinTime = 0;
  // Dropping whole turns leaves the wheel looking the same: an end at -3510 becomes a start at
  // -270.
  startAngle = std::fmod(endAngle, 360.0F);
  // The minus sign undoes the slice's own offset. A pick of -90 with 10 rounds gives -3510, which
  // looks the same as +90.
  endAngle = -(GetRandomAngles(rewardIndex) + static_cast<float>(spinRound) * 360.0F);
  SetPlaying(true);
}

void UIFortuneWheelManager::OnFrame() {
  if (!isPlaying) return;
  spinTime += GameTime::DeltaTime();
  if (spinTime > spinDuration) {
    SetPlaying(false);
    ShowReward();
  }
  // The last frame usually overshoots the duration, and the clamp keeps the wheel from turning
  // past its end. The curve has to finish at 1, or the wheel stops short of the won slice.
  const float turned = std::clamp(curve.Evaluate(spinDuration > 0 ? spinTime / spinDuration : 1), 0.0F, 1.0F);
  SetWheelAngle(startAngle + (endAngle - startAngle) * turned);
}

void UIFortuneWheelManager::OnDisable() {
  // Leaving mid-spin stops the wheel where it would have stopped, and pays at once.
  if (isPlaying) SetWheelAngle(endAngle);
  SetPlaying(false);
  ShowReward();
}

void UIFortuneWheelManager::ShowReward() {
  if (!result) return;
  // Emptied before the handover, so a call back into ShowReward during it finds nothing to pay
  // twice.
  const SpinFortuneWheelResult won = *std::exchange(result, std::nullopt);
  GameInstance::OnGameServiceItemResult(won);
}

// Settles a pending win first, so the test spin itself ends without a payout.
void UIFortuneWheelManager::TestSpin() {
  ShowReward();
  SetupWheel();
  Spin(testRewardIndex);
}

void UIFortuneWheelManager::SetPlaying(bool playing) {
  isPlaying = playing;
  SetActive(spinningObjects, playing);
}

void UIFortuneWheelManager::SetWheelAngle(float angle) {
  if (wheel) wheel->SetLocalEulerAngles({0, 0, angle});
}

void UIKeepUpright::Describe(Schema<UIKeepUpright>& schema) { schema.Base<Component>(); }

// Works in the late frame so that the wheel's turn in OnFrame is already done when the rotation is
// reset.
void UIKeepUpright::OnLateFrame() { GetNode().SetRotation(kNoRotation); }

}  // namespace vornic
