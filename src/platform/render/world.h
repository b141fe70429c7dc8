#pragma once

#include "platform/physics/layer_mask.h"
#include "platform/render/drawable.h"

namespace vornic {

/// Draws what the view shows of those layers. What lies below a widget is left to that widget.
void DrawWorld(Painter& painter, const View& view, LayerMask layers);

/// Draws the sprites, rigs and particles on and below the node flat, in its local x and y.
void DrawFlat(Painter& painter, const Node& root, const Placement& placement);

/// Shows the models below a widget's node inside its panel.
inline void DrawModels(Painter& painter, const Node& root, const Affine& toScreen, Color tint = {}) {
  DrawFlat(painter, root, {toScreen, tint});
}

}  // namespace vornic
