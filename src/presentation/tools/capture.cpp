/*
 * Takes screenshots with a transparent background by shooting the same still scene over black and
 * over white and working out the opacity from the difference. CaptureScreenshot starts a routine
 * that writes two work files, waits for each, restores the camera and combines them into the final
 * image. The icon controller runs this for one object after another, waiting for each capture to
 * end before it shows the next object.
 */
#include "presentation/tools/capture.h"

#include "platform/content/schema.h"
#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/game_time.h"
#include "platform/core/number_text.h"
#include "platform/core/numbers.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace vornic {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

/// Stops game time for as long as it lives: whatever moved between the two shots would come out see-through.
class StillScene {
 public:
  StillScene() { GameTime::SetTimeScale(0); }
  StillScene(const StillScene&) = delete;
  ~StillScene() {
    // Of two captures that overlap, the later found the time already stopped.
    if (timeScale != 0) GameTime::SetTimeScale(timeScale);
  }

 private:
  // Initialised before the constructor's body runs, so it holds the scale from before the stop.
  float timeScale = GameTime::TimeScale();
};

/// Reads a work file and deletes it.
std::optional<PixelImage> TakeShot(const std::string& path) {
  std::optional<PixelImage> shot = PixelImage::FromPng(Files::Read(path).value_or(""));
  Files::Delete(path);
  return shot;
}

void CombineShots(const std::string& blackFile, const std::string& whiteFile, const std::string& filePath) {
  // Both shots are taken before either is checked, so both work files are gone even when the
  // combination fails.
  const std::optional<PixelImage> black = TakeShot(blackFile);
  std::optional<PixelImage> white = TakeShot(whiteFile);
  // The loop below walks the two images in step, which needs equal sizes.
  if (!black || !white || black->Size() != white->Size()) {
    throw std::runtime_error("The two shots for " + filePath + " are unreadable or differ in size");
  }

  const Pixel* overBlack = black->Pixels().data();
  for (Pixel& pixel : white->Pixels()) {
    if (*overBlack != 0) pixel = ToPixel(TransparentScreenCapture::GetColor(ToColor(*overBlack), ToColor(pixel)));
    ++overBlack;
  }
  white->SavePng(filePath);
}

}  // namespace

void TransparentScreenCapture::Describe(Schema<TransparentScreenCapture>& schema) {
  schema.Base<Component>();
  schema.Field("targetCamera", &TransparentScreenCapture::targetCamera);
  schema.Operation("CaptureScreenshot", &TransparentScreenCapture::CaptureScreenshot);
}

// What is opaque looks the same over both backgrounds, and what is empty differs by 1. Half-opaque
// red has a red of 0.5 over black and 1 over white, so its alpha is 0.5 + 1 - 1 = 0.5. One channel
// is enough, as black and white differ equally in all three. The clamp catches pixels whose two
// shots do not fit this.
Color TransparentScreenCapture::GetColor(Color pColorWhenBlack, Color pColorWhenWhite) {
  return pColorWhenBlack.WithAlpha(Clamp01(pColorWhenBlack.r + 1 - pColorWhenWhite.r));
}

void TransparentScreenCapture::OnCreate() {
  if (!targetCamera) targetCamera = Camera::Main();
}

RoutineHandle TransparentScreenCapture::CaptureScreenshot(const std::string& fileName) {
  if (!Require(targetCamera, "targetCamera")) return {};
  // A name that starts with a slash is used as it stands, and so is any name when there is no data
  // folder.
  const bool inDataFolder = !fileName.starts_with('/') && !Device::DataFolder().empty();
  return StartRoutine(CaptureTo(inDataFolder ? Device::DataFolder() + '/' + fileName : fileName));
}

// The path is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
Routine TransparentScreenCapture::CaptureTo(std::string filePath) {
  const std::string blackFile = filePath + ".blk";
  const std::string whiteFile = filePath + ".wht";
  // One left by an interrupted capture would be taken for the new shot.
  Files::Delete(blackFile);
  Files::Delete(whiteFile);

  // Lives across both waits until the routine ends, also when combining throws.
  const StillScene still;
  const ClearMode clearMode = std::exchange(targetCamera->clearMode, ClearMode::SolidColor);
  const Color background = targetCamera->backgroundColor;
  co_await CaptureScreenWithCameraColor(kBlack, blackFile);
  co_await CaptureScreenWithCameraColor(kWhite, whiteFile);
  // The camera is restored before the shots are combined, so an exception there does not leave it
  // with a white background.
  targetCamera->clearMode = clearMode;
  targetCamera->backgroundColor = background;

  CombineShots(blackFile, whiteFile, filePath);
}

Routine TransparentScreenCapture::CaptureScreenWithCameraColor(Color color, std::string fileName) {
  co_await EndOfFrame();
  targetCamera->backgroundColor = color;
  // The shot counts as taken once its file appears; until then the caller does not go on to change
  // the colour.
  Screen::CaptureScreenshot(fileName);
  while (!Files::Exists(fileName)) co_await NextFrame();
}

void IconCaptureController::Describe(Schema<IconCaptureController>& schema) {
  schema.Base<Component>();
  schema.Field("iconFilename", &IconCaptureController::iconFilename);
  schema.Field("startNameCount", &IconCaptureController::startNameCount);
  schema.Field("objects", &IconCaptureController::objects);
  schema.Field("hiddenObjects", &IconCaptureController::hiddenObjects);
  schema.Field("savePath", &IconCaptureController::savePath);
  schema.Field("capturer", &IconCaptureController::capturer);
  schema.Operation("Capture", &IconCaptureController::Capture);
}

void IconCaptureController::Capture() {
  if (Require(capturer, "capturer") && Require(!savePath.empty(), "savePath")) StartRoutine(CaptureAll());
}

Routine IconCaptureController::CaptureAll() {
  SetActive(hiddenObjects, false);
  // The capturer is checked again on each pass, since it may go away while the routine waits.
  for (int i = 0; i < std::ssize(objects) && capturer; ++i) {
    SetActive(objects, false);
    SetActive(objects[i], true);
    // With a start count of 5, the first two objects get the numbers 5 and 6. The sum stops at the
    // largest int instead of overflowing.
    const std::string file = Fill("{0}/{1}_{2}.png", savePath, iconFilename, SaturatingAdd(startNameCount, i));
    co_await capturer->CaptureScreenshot(file);
  }
  co_await EndOfFrame();
  // Waits for the last capture and the end of a frame, so the hidden objects stay out of the
  // icons.
  SetActive(hiddenObjects, true);
}

}  // namespace vornic
