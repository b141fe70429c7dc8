/*
 * Keeps two toggles and the battle manager's settings in step, and shows the wave. A toggle's
 * listener passes its new value to the manager, and every frame a setting that has changed since
 * the last look is written back to its toggle.
 */
#include "battle/ui/ui_game_play.h"

#include "battle/game_play_manager.h"
#include "platform/content/schema.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace vornic {
namespace {

// The exchange stores the new setting and returns the old one, so a toggle is written only on a
// change. Going from false to true writes once; the next frame finds true on both sides and does
// nothing.
void Follow(Toggle* toggle, bool& written, bool setting) {
  if (std::exchange(written, setting) != setting && toggle) toggle->SetIsOn(setting);
}

}  // namespace

void UIGamePlayGeneric::Describe(Schema<UIGamePlayGeneric>& schema) {
  using Self = UIGamePlayGeneric;
  schema.Base<UIBase>();
  schema.Field("toggleAutoPlay", &Self::toggleAutoPlay);
  schema.Field("toggleSpeedMultiply", &Self::toggleSpeedMultiply);
  schema.Operation("OnToggleAutoPlay", &Self::OnToggleAutoPlay);
  schema.Operation("OnToggleSpeedMultiply", &Self::OnToggleSpeedMultiply);
}

void UIGamePlayGeneric::OnCreate() {
  using Self = UIGamePlayGeneric;
  UIBase::OnCreate();
  if (toggleAutoPlay) toggleAutoPlay->onValueChanged.SetListener(this, &Self::OnToggleAutoPlay);
  if (toggleSpeedMultiply) toggleSpeedMultiply->onValueChanged.SetListener(this, &Self::OnToggleSpeedMultiply);
}

void UIGamePlayGeneric::OnFrame() {
  BaseGamePlayManager* manager = BaseGamePlayManager::Singleton();
  if (!Require(manager, "The battle manager")) return;
  Follow(toggleAutoPlay, isAutoPlayDirty, manager->IsAutoPlay());
  Follow(toggleSpeedMultiply, isSpeedMultiplyDirty, manager->IsSpeedMultiply());
}

void UIGamePlayGeneric::OnToggleAutoPlay(bool isOn) {
  // Without a battle the change is dropped.
  if (BaseGamePlayManager* manager = BaseGamePlayManager::Singleton()) manager->SetIsAutoPlay(isOn);
}

void UIGamePlayGeneric::OnToggleSpeedMultiply(bool isOn) {
  if (BaseGamePlayManager* manager = BaseGamePlayManager::Singleton()) manager->SetIsSpeedMultiply(isOn);
}

void UIGamePlay::Describe(Schema<UIGamePlay>& schema) {
  schema.Base<UIGamePlayGeneric>();
  schema.Field("textWave", &UIGamePlay::textWave);
}

void UIGamePlay::OnFrame() {
  UIGamePlayGeneric::OnFrame();
  const GamePlayManager* manager = GamePlayManager::Current();
  // Nought means that there is no wave to count, so the text is emptied.
  if (!manager || manager->CurrentWave() == 0) return SetText(textWave, "");

  // On the second of five waves this gives 2/5.
  const std::string count = std::to_string(manager->CurrentWave()) + "/" + std::to_string(GamePlayManager::MaxWave());
  // A fixed text, the same in every language.
  SetText(textWave, "Wave " + count);
}

}  // namespace vornic
