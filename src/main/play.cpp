#include "main/play.h"

#include <memory>
#include <utility>

#include "localserver/local_game_service.h"
#include "main/back_end.h"
#include "main/data_folder.h"
#include "main/game_types.h"
#include "platform/audio/audio_listener.h"
#include "platform/content/scenes.h"
#include "platform/core/device.h"
#include "platform/engine.h"
#include "platform/sdl/mixer_output.h"
#include "platform/sdl/window.h"
#include "platform/sdl/window_display.h"

namespace vornic {
namespace {

/// Stops the engine however the game ends, while the window and the sound device are still there.
struct EngineStopper {
  ~EngineStopper() { Engine::Stop(); }
};

/// Waits for a save opened ahead, should the game end before a back end took it.
struct SaveCloser {
  ~SaveCloser() { LocalGameService::DropOpenedAhead(); }
};

}  // namespace

void Play(const Options& options, const std::function<bool()>& goOn) {
  const DataFolder dataFolder(options.dataFolder);
  dataFolder.Enter();
  Device::SetPhone(options.phone);
  RegisterGameTypes();
  ChooseBackEnd(options.backEnd, options.serviceUrl);
  // The content is checked while the window opens, and so is the save, until the back end needs it.
  Engine::Prepare(options.contentFolder);
  const SaveCloser saveCloser;
  OpenSaveAhead(options.backEnd);

  SdlWindow window("Vornic", options.windowWidth, options.windowHeight);
  window.SetIcon(options.contentFolder + "/art/logo/icon.svg");
  WindowDisplay display(window.Native());
  std::unique_ptr<SoundOutput> soundOutput;
  bool soundOpened = false;

  const EngineStopper stopper;
  Engine::Start(options.contentFolder, options.scene.empty() ? kFirstScene : options.scene);
  while (!Engine::IsQuitting()) {
    const float seconds = window.WaitForFrame();
    if (!window.PumpEvents()) break;
    const bool showsScene = !Scenes::ActiveName().empty() && !Scenes::IsLoading();
    Engine::RunFrame(seconds);
    if (goOn && !goOn()) break;
    // Looking for a sound device can take a tenth of a second where there is none, so the first screen is drawn
    // before. What started to loop in the silence starts again on the device in the next frame.
    if (showsScene && !std::exchange(soundOpened, true)) {
      soundOutput = OpenMixerOutput();
      AudioListener::SetOutput(soundOutput.get());
    }
  }
}

}  // namespace vornic
