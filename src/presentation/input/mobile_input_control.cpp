/*
 * Multiplies the opacity of the control's present state by the one from the layout, and puts the
 * product on the node's canvas group, which OnStart adds if the node has none.
 */
#include "presentation/input/mobile_input_control.h"

#include "platform/ui/canvas.h"
#include "presentation/input/mobile_input_config.h"

namespace vornic {

void MobileInputControl::OnStart() {
  if (auto* config = GetNode().GetComponent<MobileInputConfig>()) {
    // The layout was first loaded before this control could listen.
    alphaMultiplier = config->CurrentAlpha();
    config->onLoadAlpha.SetListener(this, &MobileInputControl::OnLoadAlpha);
    config->onEditAlpha.SetListener(this, &MobileInputControl::OnLoadAlpha);
  }
  canvasGroup = GetNode().GetComponent<CanvasGroup>();
  // A group that was already there keeps its own opacity until the next ShowState.
  if (canvasGroup) return;
  canvasGroup = &GetNode().AddComponent<CanvasGroup>();
  ShowState();
}

void MobileInputControl::ShowState() {
  if (canvasGroup) canvasGroup->SetAlpha(alphaMultiplier * StateAlpha());
}

}  // namespace vornic
