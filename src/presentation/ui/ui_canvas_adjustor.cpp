#include "presentation/ui/ui_canvas_adjustor.h"

#include "platform/core/device.h"
#include "platform/core/node.h"
#include "platform/ui/canvas.h"

namespace vornic {

void UICanvasAdjustor::OnStart() {
  // A little above 16:9, so that such a screen scales with its width.
  constexpr float kWideAspect = 1.7783333F;

  auto* scaler = GetNode().GetComponent<CanvasScaler>();
  if (!Require(scaler, "CanvasScaler")) return;
  const float aspect = static_cast<float>(Device::ScreenWidth()) / static_cast<float>(Device::ScreenHeight());
  scaler->SetMatchWidthOrHeight(aspect >= kWideAspect ? 1 : 0);
}

}  // namespace vornic
