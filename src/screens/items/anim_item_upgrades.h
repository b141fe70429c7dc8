#pragma once

#include <vector>

#include "platform/core/event.h"
#include "screens/items/anim_items_rewarding.h"

namespace vornic {

class Animator;
class UILevel;

/// What the level-up and the evolve animation share: the item takes in its materials, and then the result is shown.
class BaseAnimItemUpgrade : public Component {
 public:
  /// Materials beyond the last slot are not shown.
  std::vector<Handle<UIItem>> uiMaterials;
  Handle<UILevel> uiLevel;
  /// Is told the number of materials in "MaterialsAmount".
  Handle<Animator> animAnimator;
  float animationDurationEachMaterials = 0.8F;
  float extraAnimationDuration = 0;
  ObjectsActivatingByItemTiers objectsActivatingByItemTiers;
  Event<> onStart;
  Event<> onEnd;

  static void Describe(Schema<BaseAnimItemUpgrade>& schema);
  virtual void Play(const PlayerItem::Ptr& before, const PlayerItem::Ptr& after, const PlayerItem::List& materials) = 0;

 protected:
  /// Shows the old item on the card with its materials, and starts `DelayBeforePlay`.
  void Begin(UIItem* card, const PlayerItem::Ptr& before, const PlayerItem::Ptr& after,
             const PlayerItem::List& materials);
  virtual Routine DelayBeforePlay(float delay) = 0;

  PlayerItem::Ptr oldItem;
  PlayerItem::Ptr newItem;
};

/// Fills an item's experience gauge. However many levels are gained, the gauge runs over only once.
class AnimItemLevelUp : public BaseAnimItemUpgrade {
 public:
  Handle<UIItem> uiLevelUpItem;
  /// The seconds of each of the gauge's runs.
  float gageDuration = 0.75F;
  Event<> onLevelUp;

  static void Describe(Schema<AnimItemLevelUp>& schema);
  void OnFrame() override;

  /// Shows nothing when no experience was gained.
  void Play(const PlayerItem::Ptr& before, const PlayerItem::Ptr& after, const PlayerItem::List& materials) override;
  void Skip();

 private:
  Routine DelayBeforePlay(float delay) override;
  void AimGauge(int from, int to, int required);
  void PassLevel();
  void ShowGauge() const;
  void End();

  float collectExp = 0;
  float targetExp = 0;
  float nextExp = 0;
  float expPerSecond = 0;
  bool isLevelUp = false;
  bool isPlayedLevelUp = false;
  bool isPlaying = false;
  bool isEnd = true;
};

/// Turns an item into its evolved kind.
class AnimItemEvolve : public BaseAnimItemUpgrade {
 public:
  Handle<UIItem> uiEvolveItem;
  Event<> onEvolve;

  static void Describe(Schema<AnimItemEvolve>& schema);
  void Play(const PlayerItem::Ptr& before, const PlayerItem::Ptr& after, const PlayerItem::List& materials) override;

 private:
  Routine DelayBeforePlay(float delay) override;
};

}  // namespace vornic
