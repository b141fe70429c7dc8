#pragma once

#include <string>

namespace vornic {

/// Makes the engine layer's components and data assets known to content.
void RegisterPlatformTypes();

/// Starts, steps and stops the running game. It needs no window: whoever owns one calls `RunFrame` in a loop.
class Engine {
 public:
  /// Starts checking the content, so that the check runs while the caller opens its window; `Start` with the same
  /// folder takes it on. The game's own classes must have been registered.
  static void Prepare(const std::string& contentFolder);
  /// Loads the content and creates the first scene, if one is named. Throws `ContentError`.
  static void Start(const std::string& contentFolder, const std::string& firstScene);
  static void RunFrame(float realSeconds);
  /// Destroys all nodes, resets all class-wide state and unloads the content.
  static void Stop();

  /// Asks the loop to end after this frame.
  static void Quit();
  static bool IsQuitting();
};

}  // namespace vornic
