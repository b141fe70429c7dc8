#pragma once

#include <functional>
#include <string>

#include "platform/render/pixel_image.h"

namespace vornic {

class Painter;

using PaintWork = std::function<void(Painter&)>;

/// Somewhere to show frames.
class Display {
 public:
  virtual void Show(const PaintWork& paint) = 0;

 protected:
  ~Display() = default;
};

/// The frame's drawing: every camera, then the widgets. Without a display nothing is drawn unless it is asked for.
class Screen {
 public:
  static void SetDisplay(Display* display);
  static Display* CurrentDisplay();
  /// What is painted over the cameras.
  static void SetOverlay(void (*paint)(Painter&));

  static void DrawFrame();
  /// Says that the next frame is the first of a new scene, which shows many pictures that may not have been drawn
  /// before.
  static void ExpectNewScene();
  /// Whether the frame being drawn is one.
  static bool IsFirstOfScene();

  /// The whole screen as it is now.
  static PixelImage Capture();
  /// Writes a PNG file when this frame is drawn. A failure is logged.
  static void CaptureScreenshot(std::string path);
  /// Lets the work paint on a transparent image.
  static PixelImage PaintImage(int width, int height, const PaintWork& paint);
};

}  // namespace vornic
