/*
 * Plays the change of an item from its old state to its new one. `Play` stores both items and
 * shows the old one with its materials; after a delay that grows with the number of materials,
 * `DelayBeforePlay` takes over. Evolving swaps in the new item within that routine, while
 * levelling up only sets a flag there and leaves the gauge to `OnFrame`. A new `Play` that gets as
 * far as `Begin` replaces a run that is still waiting.
 */
#include "screens/items/anim_item_upgrades.h"

#include "platform/animation/animator.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/numbers.h"
#include "screens/items/ui_item.h"
#include "screens/widgets/ui_level.h"

namespace vornic {

void BaseAnimItemUpgrade::Describe(Schema<BaseAnimItemUpgrade>& schema) {
  schema.Base<Component>();
  schema.Field("uiMaterials", &BaseAnimItemUpgrade::uiMaterials);
  schema.Field("uiLevel", &BaseAnimItemUpgrade::uiLevel);
  schema.Field("animAnimator", &BaseAnimItemUpgrade::animAnimator);
  schema.Field("animationDurationEachMaterials", &BaseAnimItemUpgrade::animationDurationEachMaterials);
  schema.Field("extraAnimationDuration", &BaseAnimItemUpgrade::extraAnimationDuration);
  schema.Field("objectsActivatingByItemTiers", &BaseAnimItemUpgrade::objectsActivatingByItemTiers);
  schema.Field("onStart", &BaseAnimItemUpgrade::onStart);
  schema.Field("onEnd", &BaseAnimItemUpgrade::onEnd);
}

void BaseAnimItemUpgrade::Begin(UIItem* card, const PlayerItem::Ptr& before, const PlayerItem::Ptr& after,
                                const PlayerItem::List& materials) {
  // A routine left from an earlier `Play` would otherwise wake up during this run and cut its
  // delay short.
  StopAllRoutines();
  onStart.Raise();
  oldItem = before;
  newItem = after;
  if (card) card->SetData(oldItem);

  for (size_t i = 0; i < uiMaterials.size(); ++i) {
    UIItem* slot = uiMaterials[i];
    if (!slot) continue;
    if (i < materials.size()) {
      slot->SetData(materials[i]);
      slot->Show();
    } else {
      slot->Hide();
    }
  }
  if (uiLevel) uiLevel->GetNode().SetActive(oldItem->ActorItemData());
  ShowLevel(uiLevel, *oldItem);

  GetNode().SetActive(true);
  const int count = static_cast<int>(materials.size());
  if (animAnimator) animAnimator->SetInteger("MaterialsAmount", count);
  // With the default durations, three materials give 0 + 0.8 * 3 = 2.4 seconds.
  StartRoutine(DelayBeforePlay(extraAnimationDuration + animationDurationEachMaterials * static_cast<float>(count)));
}

void AnimItemLevelUp::Describe(Schema<AnimItemLevelUp>& schema) {
  schema.Base<BaseAnimItemUpgrade>();
  schema.Field("uiLevelUpItem", &AnimItemLevelUp::uiLevelUpItem);
  schema.Field("gageDuration", &AnimItemLevelUp::gageDuration);
  schema.Field("onLevelUp", &AnimItemLevelUp::onLevelUp);
  schema.Operation("Skip", &AnimItemLevelUp::Skip);
}

void AnimItemLevelUp::Play(const PlayerItem::Ptr& before, const PlayerItem::Ptr& after,
                           const PlayerItem::List& materials) {
  if (!before || !after) return;
  objectsActivatingByItemTiers.Activate(before->Tier());
  if (before->exp == after->exp) return;

  isLevelUp = after->Level() > before->Level();
  // From 30 of 100 with 20 gained, the gauge aims at 50. If a level is gained it aims at the full
  // 100 instead, and `PassLevel` sets up the second run. The saturating sums clamp at the range of
  // int rather than overflow.
  const int reached = SaturatingAdd(before->CurrentExp(), SaturatingSubtract(after->exp, before->exp));
  AimGauge(before->CurrentExp(), isLevelUp ? before->RequiredExp() : reached, before->RequiredExp());
  isPlayedLevelUp = isPlaying = isEnd = false;
  Begin(uiLevelUpItem, before, after, materials);
}

Routine AnimItemLevelUp::DelayBeforePlay(float delay) {
  co_await Seconds(delay);
  isPlaying = true;
}

void AnimItemLevelUp::OnFrame() {
  if (!isPlaying || isEnd) return;
  collectExp += GameTime::DeltaTime() * expPerSecond;
  if (collectExp >= targetExp && isLevelUp && !isPlayedLevelUp) PassLevel();
  // `PassLevel` may just have set a new target, so the gauge is compared again. The run ends once
  // the level-up has been played or if none was due, and returning here keeps an overshoot off the
  // gauge.
  if (collectExp >= targetExp && isPlayedLevelUp == isLevelUp) return End();
  ShowGauge();
}

void AnimItemLevelUp::Skip() {
  // `isEnd` also holds `OnFrame` back when the delay itself is skipped and the routine sets
  // `isPlaying` afterwards.
  if (isEnd) return;
  if (isLevelUp) PassLevel();
  End();
}

void AnimItemLevelUp::AimGauge(int from, int to, int required) {
  const bool takesTime = gageDuration > 0;
  collectExp = static_cast<float>(takesTime ? from : to);
  targetExp = static_cast<float>(to);
  nextExp = static_cast<float>(required);
  // From 30 to 60 in 0.75 seconds makes 40 per second. Without a duration the gauge starts on its
  // target, so `OnFrame` finds it reached on its first pass.
  expPerSecond = takesTime ? (targetExp - collectExp) / gageDuration : 0;
}

void AnimItemLevelUp::PassLevel() {
  isPlayedLevelUp = true;
  if (uiLevel) uiLevel->level = newItem->Level();
  AimGauge(0, newItem->CurrentExp(), newItem->RequiredExp());
  onLevelUp.Raise();
}

void AnimItemLevelUp::ShowGauge() const {
  if (!uiLevel) return;
  uiLevel->currentExp = TruncateToInt(collectExp);
  uiLevel->requiredExp = TruncateToInt(nextExp);
  // A required amount of zero leaves the fill as it is instead of dividing by zero.
  if (nextExp > 0) SetFillAmount(uiLevel->imageExpGage, collectExp / nextExp);
}

void AnimItemLevelUp::End() {
  isEnd = true;
  collectExp = targetExp;
  ShowGauge();
  if (uiLevelUpItem) uiLevelUpItem->SetData(newItem);
  onEnd.Raise();
}

void AnimItemEvolve::Describe(Schema<AnimItemEvolve>& schema) {
  schema.Base<BaseAnimItemUpgrade>();
  schema.Field("uiEvolveItem", &AnimItemEvolve::uiEvolveItem);
  schema.Field("onEvolve", &AnimItemEvolve::onEvolve);
}

void AnimItemEvolve::Play(const PlayerItem::Ptr& before, const PlayerItem::Ptr& after,
                          const PlayerItem::List& materials) {
  if (!before || !after) return;
  objectsActivatingByItemTiers.Activate(before->Tier());
  Begin(uiEvolveItem, before, after, materials);
}

Routine AnimItemEvolve::DelayBeforePlay(float delay) {
  co_await Seconds(delay);
  objectsActivatingByItemTiers.Activate(newItem->Tier());
  if (uiEvolveItem) uiEvolveItem->SetData(newItem);
  ShowLevel(uiLevel, *newItem);
  onEvolve.Raise();
  // Listeners of `onEnd` run a frame after those of `onEvolve`.
  co_await NextFrame();
  onEnd.Raise();
}

}  // namespace vornic
