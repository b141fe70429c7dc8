#pragma once

#include "platform/ui/widgets.h"
#include "presentation/ui/ui_base.h"

namespace vornic {

/// Ties the auto-play and double-speed toggles to the battle's two settings.
class UIGamePlayGeneric : public UIBase {
 public:
  Handle<Toggle> toggleAutoPlay;
  Handle<Toggle> toggleSpeedMultiply;

  static void Describe(Schema<UIGamePlayGeneric>& schema);
  void OnCreate() override;
  void OnFrame() override;

  void OnToggleAutoPlay(bool isOn);
  void OnToggleSpeedMultiply(bool isOn);

 private:
  // The settings as they were last written to the toggles.
  bool isAutoPlayDirty = false;
  bool isSpeedMultiplyDirty = false;
};

/// The toggles and the wave counter.
class UIGamePlay : public UIGamePlayGeneric {
 public:
  Handle<Text> textWave;

  static void Describe(Schema<UIGamePlay>& schema);
  void OnFrame() override;
};

}  // namespace vornic
