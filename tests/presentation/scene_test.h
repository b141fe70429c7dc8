#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "platform/core/files.h"
#include "platform/core/scene_tree.h"
#include "presentation/components.h"
#include "support/game_driver.h"

namespace vornic {

/// Plays a scene that the test writes itself.
class SceneTest : public testing::Test {
 protected:
  void AddFile(const std::string& folder, const std::string& name, const std::string& text) {
    Files::MakeFolder(content.Path() + '/' + folder);
    Files::Write(content.Path() + '/' + folder + '/' + name, text);
  }

  void Play(const std::string& nodes) {
    AddFile("scenes", "test.xml", "<Scene>" + nodes + "</Scene>");
    game.emplace(GameSetup{"test", content.Path(), RegisterPresentationTypes});
  }

  /// The widgets on a canvas of the screen's own scale.
  static std::string OnCanvas(const std::string& widgets) {
    return "<Node id='canvas'><RectTransform/><Canvas/>" + widgets + "</Node>";
  }

  /// On the node of that name, be it active or not.
  template <class T>
  static T& On(const std::string& name) {
    return *SceneTree::Find(name)->GetComponent<T>();
  }

  TempFolder content;
  std::optional<GameDriver> game;
};

}  // namespace vornic
