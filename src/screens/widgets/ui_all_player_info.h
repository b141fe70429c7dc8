#pragma once

#include "presentation/ui/ui_base.h"

namespace vornic {

class UIAdv;
class UICurrency;
class UIPlayer;
class UIStamina;

/// The header: keeps its widgets on the current player's records.
class UIAllPlayerInfo : public UIBase {
 public:
  Handle<UIPlayer> uiPlayer;
  Handle<UICurrency> uiSoftCurrency;
  Handle<UICurrency> uiHardCurrency;
  Handle<UIStamina> uiStageStamina;
  Handle<UIStamina> uiArenaStamina;
  /// Hidden while the player has no such allowance, since the video would then pay nothing.
  Handle<UIAdv> uiGemAdv;

  static void Describe(Schema<UIAllPlayerInfo>& schema);
  void OnFrame() override;
};

}  // namespace vornic
