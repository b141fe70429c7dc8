#pragma once

#include "platform/core/component.h"

namespace vornic {

/// Chooses once, at its start, whether the canvas on its node scales with the screen's width or its height.
class UICanvasAdjustor : public Component {
 public:
  void OnStart() override;
};

}  // namespace vornic
