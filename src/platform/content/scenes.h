#pragma once

#include <memory>
#include <string>

#include "platform/core/routine.h"

namespace vornic {

/// A scene change that was asked for. A routine that awaits it goes on once the new scene is created.
class SceneLoad : public Completion {
 public:
  float Progress() const { return IsDone() ? 1.0F : 0.0F; }
};

/// Changes the scene, at the end of the frame.
class Scenes {
 public:
  /// Of two loads in one frame the last wins, and both report done. An unknown name is logged and changes nothing.
  static std::shared_ptr<SceneLoad> Load(const std::string& name);
  static const std::string& ActiveName();
  static bool IsLoading();

  static void ApplyPendingLoad();
};

}  // namespace vornic
