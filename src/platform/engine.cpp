#include "platform/engine.h"

#include <malloc.h>

#include "platform/ads/stand_in_ad_network.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content.h"
#include "platform/content/scenes.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/heaps.h"
#include "platform/core/preferences.h"
#include "platform/core/reset.h"
#include "platform/core/scene_tree.h"
#include "platform/input/input.h"
#include "platform/net/web_request.h"
#include "platform/physics/physics.h"
#include "platform/render/components.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/components.h"
#include "platform/ui/pointer.h"

namespace vornic {
namespace {

constexpr int kOwnPagesFrom = 128 << 10;

bool quitting = false;

const OnReset forgetQuit([] { quitting = false; });

void SetUpHeaps() {
  // Large blocks, rasters and frames above all, get pages of their own that go back to the system when they are
  // freed. Left to itself, the C library keeps them in its heap once one such block was freed, and what is freed
  // there between blocks still in use stays resident.
  mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
  Heaps::ShareBetweenThreads();
}

}  // namespace

void RegisterPlatformTypes() {
  RegisterAudioTypes();
  RegisterType<StandInAdNetwork>("StandInAdNetwork");
  RegisterWorldTypes();
  RegisterUiTypes();
}

void Engine::Prepare(const std::string& contentFolder) {
  RegisterPlatformTypes();
  Content::Prepare(contentFolder);
  // Before the threads that the game starts beside the window, such as those that check a save.
  SetUpHeaps();
}

void Engine::Start(const std::string& contentFolder, const std::string& firstScene) {
  SetUpHeaps();
  RegisterPlatformTypes();
  Screen::SetOverlay(&Canvas::DrawCanvases);
  Content::Load(contentFolder);
  if (firstScene.empty()) return;
  if (!Content::FindScene(firstScene)) throw ContentError("there is no scene \"" + firstScene + '"').In(contentFolder);
  Scenes::Load(firstScene);
  Screen::ExpectNewScene();
  Scenes::ApplyPendingLoad();
}

void Engine::RunFrame(float realSeconds) {
  GameTime::BeginFrame(realSeconds);
  Input::BeginFrame(realSeconds);
  Pointers::Dispatch();
  Web::Poll();

  SceneTree::RunStarts();
  while (GameTime::NextFixedStep()) {
    SceneTree::RunStep(Step::Fixed);
    Physics::ReportTriggerContacts();
  }
  SceneTree::RunStep(Step::Frame);
  Routines::RunDue();
  SceneTree::RunStep(Step::Animate);
  SceneTree::RunStep(Step::Late);
  Canvas::ForceUpdateCanvases();
  Screen::DrawFrame();

  Routines::RunEndOfFrame();
  SceneTree::DestroyDoomed();
  if (Scenes::IsLoading()) Screen::ExpectNewScene();
  Scenes::ApplyPendingLoad();
}

void Engine::Stop() {
  SceneTree::DestroyAll();
  Preferences::Save();
  ResetGlobalState();
  Content::Unload();
}

void Engine::Quit() { quitting = true; }

bool Engine::IsQuitting() { return quitting; }

}  // namespace vornic
