/*
 * Shows a cover while a requested advertisement loads, and after ten seconds reports that none
 * came and drops the waiting play.
 */
#include "app/ads/ui_ad_load_and_play.h"

#include "app/ads/advert_model.h"
#include "app/game_instance.h"
#include "platform/content/schema.h"
#include "platform/ui/text.h"

namespace vornic {
namespace {

constexpr float kSecondsToWait = 10;
constexpr char kNoAdvertisementKey[] = "暂时没有可播放的广告,请稍后再操作";

}  // namespace

void UIAdLoadAndPlay::Describe(Schema<UIAdLoadAndPlay>& schema) {
  schema.Base<UIBase>();
  schema.Field("txt", &UIAdLoadAndPlay::txt);
}

void UIAdLoadAndPlay::Hide() {
  // Without this, an advertisement that came in time would still be followed by the message that
  // there is none.
  CancelInvoke(&UIAdLoadAndPlay::CloseTimer);
  UIBase::Hide();
}

void UIAdLoadAndPlay::SetActive(bool v) {
  if (!v) return Hide();
  Show();
  SetContent("");
  // Showing the cover again restarts the ten seconds instead of leaving two countdowns running.
  CancelInvoke(&UIAdLoadAndPlay::CloseTimer);
  Invoke(&UIAdLoadAndPlay::CloseTimer, kSecondsToWait);
}

void UIAdLoadAndPlay::ShowMsg() {
  GameInstance::ReportError(kNoAdvertisementKey);
  SetActive(false);
  AdvertModel::Ist().LoadFalse();
}

}  // namespace vornic
