#pragma once

#include <string>

#include "presentation/ui/ui_base.h"

namespace vornic {

class Animator;
class ClipPlayer;

/// Leaves a hidden panel's root active, so that an animation decides what the player sees.
class AnimatedUIExtension : public BaseUIExtension {
 public:
  std::string animShowParam = "Show";

  static void Describe(Schema<AnimatedUIExtension>& schema);
  void Hide() override { isShowing = false; }
  bool IsVisible() const override { return isShowing; }

 protected:
  bool isShowing = false;
};

/// Plays the clip named `animShowParam` forwards to show a panel and backwards to hide it.
class UIAnimationExtension : public AnimatedUIExtension {
 public:
  void Show() override;
  void Hide() override;
  ClipPlayer* CacheAnimation();

 private:
  void PlayFrom(float normalizedTime, float speed);

  Handle<ClipPlayer> cacheAnimation;
};

/// Tells an animator, through its parameter named `animShowParam`, whether a panel is shown.
class UIAnimatorExtension : public AnimatedUIExtension {
 public:
  void Show() override;
  void OnFrame() override;
  Animator* CacheAnimator();

 private:
  Handle<Animator> cacheAnimator;
};

}  // namespace vornic
