#pragma once

#include "platform/ui/widget.h"

namespace vornic {

/// Shows the world models below its node inside its rectangle, instead of in the world.
class ModelView : public Widget {
 public:
  /// The rectangle shows at least this width and height of the world.
  Vector2 viewSize{2.2F, 2.6F};
  /// Where the models' origin lies, in fractions of the rectangle from its lower left.
  Vector2 origin{0.5F, 0.1F};

  static void Describe(Schema<ModelView>& schema);
  void Paint(Painter& painter, const WidgetState& state) override;
};

}  // namespace vornic
