/*
 * Paints a frame for the display, then once more for each screenshot that was asked for, through
 * the same painting function, so both get the cameras and the overlay. Screenshot paths and the
 * new-scene mark wait in shared variables until a frame is drawn, which uses them up. That happens
 * even without a display.
 */
#include "platform/render/screen.h"

#include <utility>
#include <vector>

#include "platform/animation/animated.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/core/reset.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/raster_cache.h"

namespace vornic {
namespace {

Display* currentDisplay = nullptr;
void (*paintOverlay)(Painter&) = nullptr;
std::vector<std::string> screenshotPaths;
bool expectsNewScene = false;
bool isFirstOfScene = false;
const OnReset forgetScreenshots([] {
  screenshotPaths.clear();
  expectsNewScene = false;
});

void PaintFrame(Painter& painter) {
  Animated::PoseAll();
  painter.FillRect({}, painter.Area(), {0, 0, 0, 1});
  for (const Camera* camera : Camera::InDrawingOrder()) camera->Paint(painter);
  if (paintOverlay) paintOverlay(painter);
}

}  // namespace

void Screen::SetDisplay(Display* display) { currentDisplay = display; }

Display* Screen::CurrentDisplay() { return currentDisplay; }

void Screen::SetOverlay(void (*paint)(Painter&)) { paintOverlay = paint; }

void Screen::DrawFrame() {
  // The mark holds only while the display paints; the screenshots below are painted with it off.
  isFirstOfScene = std::exchange(expectsNewScene, false);
  if (currentDisplay) RunGuarded([] { currentDisplay->Show(PaintFrame); });
  isFirstOfScene = false;
  // The queue is emptied first, so a path that is added meanwhile waits for the next frame.
  for (const std::string& path : std::exchange(screenshotPaths, {})) RunGuarded([&] { Capture().SavePng(path); });
}

void Screen::ExpectNewScene() { expectsNewScene = true; }

bool Screen::IsFirstOfScene() { return isFirstOfScene; }

PixelImage Screen::Capture() { return PaintImage(Device::ScreenWidth(), Device::ScreenHeight(), PaintFrame); }

void Screen::CaptureScreenshot(std::string path) { screenshotPaths.push_back(std::move(path)); }

PixelImage Screen::PaintImage(int width, int height, const PaintWork& paint) {
  // Shared by all calls; each image ends one frame of it.
  static RasterCache cache(RasterCache::NewSizes::RasterizeAtOnce);
  PixelImage image(width, height);
  ImageSurface surface(image);
  Painter painter(surface, cache);
  paint(painter);
  cache.EndFrame();
  return image;
}

}  // namespace vornic
