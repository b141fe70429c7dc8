#include "platform/core/device.h"

#include "platform/core/files.h"
#include "platform/core/guid.h"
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
  /// Whether the identifier is on the disk, or needs to be nowhere.
  bool isKept = false;
} state;

const OnReset reset([] { state = {}; });

/// The stored identifier, or empty when there is none. A file that cannot be read is set aside like damaged
/// preferences.
std::string ReadIdentifier(const std::string& path) {
  if (!Files::Exists(path)) return "";
  const auto text = Files::Read(path, Files::kLargestPlayerFile);
  if (!text) Files::SetAside(path);
  return Utf8::Trim(text.value_or(""));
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
  state.isKept = false;
}

std::string Identifier() {
  if (state.isKept) return state.identifier;
  if (state.dataFolder.empty()) {
    state.identifier = NewGuid();
    state.isKept = true;
    return state.identifier;
  }
  const std::string path = state.dataFolder + "/device-id";
  if (state.identifier.empty()) {
    state.identifier = ReadIdentifier(path);
    state.isKept = !state.identifier.empty();
    if (state.isKept) return state.identifier;
    state.identifier = NewGuid();
  }
  // A failed write is tried again with the same identifier at the next call.
  Files::Write(path, state.identifier + "\n");
  state.isKept = true;
  return state.identifier;
}

}  // namespace vornic::Device
