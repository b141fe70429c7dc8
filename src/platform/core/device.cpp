#include "platform/core/device.h"

#include <system_error>

#include "platform/core/files.h"
#include "platform/core/guid.h"
#include "platform/core/log.h"
#include "platform/core/reset.h"
#include "platform/core/utf8.h"

namespace vornic::Device {
namespace {

struct State {
  bool phone = false;
  bool editorOnWindows = false;
  bool graphics = true;
  int screenWidth = 1280;
  int screenHeight = 720;
  std::string dataFolder;
  std::string identifier;
} state;

const OnReset reset([] { state = {}; });

std::string LoadOrMakeIdentifier() {
  if (state.dataFolder.empty()) return NewGuid();
  const std::string path = state.dataFolder + "/device-id";
  std::string identifier = Utf8::Trim(Files::Read(path).value_or(""));
  if (identifier.empty()) {
    identifier = NewGuid();
    try {
      Files::Write(path, identifier + "\n");
    } catch (const std::system_error& error) {
      // The game still plays as this device; it is known again only once the folder can be written.
      Log::Warning("{}", error.what());
    }
  }
  return identifier;
}

}  // namespace

bool IsPhone() { return state.phone; }
void SetPhone(bool phone) { state.phone = phone; }

bool IsEditorOnWindows() { return state.editorOnWindows; }
void SetEditorOnWindows(bool editor) { state.editorOnWindows = editor; }

bool HasGraphics() { return state.graphics; }
void SetHasGraphics(bool graphics) { state.graphics = graphics; }

int ScreenWidth() { return state.screenWidth; }
int ScreenHeight() { return state.screenHeight; }

void SetScreenSize(int width, int height) {
  state.screenWidth = width;
  state.screenHeight = height;
}

const std::string& DataFolder() { return state.dataFolder; }

void SetDataFolder(std::string folder) {
  state.dataFolder = std::move(folder);
  state.identifier.clear();
}

std::string Identifier() {
  if (state.identifier.empty()) state.identifier = LoadOrMakeIdentifier();
  return state.identifier;
}

}  // namespace vornic::Device
