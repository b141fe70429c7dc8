#pragma once

#include <string>
#include <vector>

#include "platform/core/node.h"

namespace vornic {

class Camera;

/// Saves the screen as a PNG file with a transparent background, worked out from a shot over black and one over white.
class TransparentScreenCapture : public Component {
 public:
  /// The main camera unless set.
  Handle<Camera> targetCamera;

  static void Describe(Schema<TransparentScreenCapture>& schema);
  /// The colour over black, as opaque as the two shots agree.
  static Color GetColor(Color pColorWhenBlack, Color pColorWhenWhite);
  void OnCreate() override;

  /// The routine ends when the file is written. A relative path starts in the data folder.
  RoutineHandle CaptureScreenshot(const std::string& fileName);

 private:
  Routine CaptureTo(std::string filePath);
  Routine CaptureScreenWithCameraColor(Color color, std::string fileName);
};

/// Photographs some nodes one after the other, into numbered files.
class IconCaptureController : public Component {
 public:
  std::string iconFilename;
  int startNameCount = 1;
  std::vector<Handle<Node>> objects;
  /// Inactive while the pictures are taken.
  std::vector<Handle<Node>> hiddenObjects;
  std::string savePath;
  Handle<TransparentScreenCapture> capturer;

  static void Describe(Schema<IconCaptureController>& schema);
  /// The last node photographed stays active.
  void Capture();

 private:
  Routine CaptureAll();
};

}  // namespace vornic
