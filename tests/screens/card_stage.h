#pragma once

#include "data/localization/language_manager.h"
#include "platform/content/content.h"
#include "platform/ui/canvas.h"
#include "support/game/play_test.h"

namespace vornic {

/// Puts shipped templates side by side on a canvas over the home screen.
class CardStage : public PlayTest {
 protected:
  CardStage() {
    Node& canvas = Content::FindTemplate("widgets/screen_canvas").InstantiateNode();
    canvas.GetComponent<Canvas>()->sortOrder = 1;
    Content::FindTemplate("widgets/background").InstantiateNode(&canvas);
    stage = &Content::FindTemplate("widgets/row").InstantiateNode(&canvas);
  }

  /// The node is named after the template.
  template <class Widget>
  Widget& Place(const std::string& name) {
    auto& widget = Template<Widget>(Content::FindTemplate("cards/" + name)).Instantiate(stage);
    widget.GetNode().SetName(name);
    return widget;
  }

  Node* stage = nullptr;
};

}  // namespace vornic
