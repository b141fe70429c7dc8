#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "platform/core/scene_tree.h"
#include "platform/ui/rect_transform.h"
#include "support/game_driver.h"

namespace vornic {

/// Plays a screen that the test writes, made of bare components.
class WidgetTest : public testing::Test {
 protected:
  /// `Box`, `Row`, `Column`, `Grid` and `Label` have no spacing and no look.
  void Show(const std::string& widgets, const std::string& world = "") {
    game.reset();
    std::string theme;
    for (const auto& [name, component] : {std::pair("Box", ""),
                                          {"Row", "<RowLayout/>"},
                                          {"Column", "<ColumnLayout/>"},
                                          {"Grid", "<GridLayout/>"},
                                          {"Label", "<Text fontSize='20'/>"}}) {
      theme += fmt::format("<Element name='{0}' template='{0}'/>", name);
      content.Write(fmt::format("templates/{}.xml", name),
                    fmt::format("<Template><Node><RectTransform/>{}</Node></Template>", component));
    }
    content.Write("theme.xml", "<Theme>" + theme + "</Theme>");
    content.Write("scenes/test.xml", "<Scene><Box><Canvas/><CanvasScaler/>" + widgets + "</Box>" + world + "</Scene>");
    game.emplace(GameSetup{"test", content.Path()});
  }

  /// On the screen, as "left bottom width height" in whole pixels.
  static std::string PlaceOf(std::string_view path) {
    const Rect rect = RectTransform::Of(*Handle(SceneTree::Find(path)))->WorldRect();
    const auto whole = [](float value) { return std::lround(value); };
    return fmt::format("{} {} {} {}", whole(rect.x), whole(rect.y), whole(rect.width), whole(rect.height));
  }

  TempFolder content;
  std::optional<GameDriver> game;
};

}  // namespace vornic
