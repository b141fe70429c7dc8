/*
 * Two ways to animate a panel that UIBase hands over. Both keep the wanted state in isShowing; one
 * starts a clip at the moment of the change, the other passes the flag to an animator in each
 * frame.
 */
#include "presentation/ui/ui_extensions.h"

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/content/schema.h"

namespace vornic {

void AnimatedUIExtension::Describe(Schema<AnimatedUIExtension>& schema) {
  schema.Base<Component>();
  schema.Field("animShowParam", &AnimatedUIExtension::animShowParam);
}

void UIAnimationExtension::Show() {
  isShowing = true;
  ui->root->SetActive(true);
  PlayFrom(0, 1);
}

void UIAnimationExtension::Hide() {
  // This only clears the flag. The root stays active, so the clip can still play backwards from
  // its end.
  AnimatedUIExtension::Hide();
  PlayFrom(1, -1);
}

ClipPlayer* UIAnimationExtension::CacheAnimation() {
  if (!cacheAnimation) cacheAnimation = GetNode().GetComponent<ClipPlayer>();
  return cacheAnimation;
}

void UIAnimationExtension::PlayFrom(float normalizedTime, float speed) {
  // The call to CacheAnimation fills the handle that is used right after it.
  if (Require(CacheAnimation(), "cacheAnimation")) cacheAnimation->PlayFrom(animShowParam, normalizedTime, speed);
}

void UIAnimatorExtension::Show() {
  // The root comes first, so that what starts with it still sees the panel hidden.
  ui->root->SetActive(true);
  isShowing = true;
}

void UIAnimatorExtension::OnFrame() {
  if (Require(CacheAnimator(), "cacheAnimator")) cacheAnimator->SetBool(animShowParam, IsVisible());
}

Animator* UIAnimatorExtension::CacheAnimator() {
  if (!cacheAnimator) cacheAnimator = GetNode().GetComponent<Animator>();
  return cacheAnimator;
}

}  // namespace vornic
