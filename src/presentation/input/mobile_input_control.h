#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer.h"

namespace vornic {

class CanvasGroup;

/// Marks the on-screen controls and touch areas.
class IMobileInputArea {
 protected:
  ~IMobileInputArea() = default;
};

/// The base of the controls that the player presses: it fades its node, from the opacity chosen in layout editing.
class MobileInputControl : public Component, public IMobileInputArea, public IPressHandler {
 public:
  void OnStart() override;
  /// It shows at the next change of state.
  void OnLoadAlpha(float alpha) { alphaMultiplier = alpha; }

 protected:
  /// The opacity of the present state, before the layout's is applied.
  virtual float StateAlpha() const = 0;
  void ShowState();

  Handle<CanvasGroup> canvasGroup;
  float alphaMultiplier = 1;
};

}  // namespace vornic
