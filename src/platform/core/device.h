#pragma once

#include <string>

/// What the game runs on. The executable sets these at start, and tests set them as they like.
namespace vornic::Device {

bool IsPhone();
void SetPhone(bool phone);

/// Whether this is an authoring tool's run on Windows; the shipped game never is.
bool IsEditorOnWindows();
void SetEditorOnWindows(bool editor);

/// False only for a run with no graphics device at all; drawing off screen counts as having one.
bool HasGraphics();
void SetHasGraphics(bool graphics);

/// In pixels; 1280x720 until set.
int ScreenWidth();
int ScreenHeight();
void SetScreenSize(int width, int height);

/// Where the player's files are kept. While it is empty, preferences and the identifier stay in memory.
const std::string& DataFolder();
void SetDataFolder(std::string folder);

/// Random, made once and kept in the data folder. It signs a guest in, so it is never logged. While a new one cannot be
/// written there, this throws std::system_error, and the next call tries again: a guest made under an identifier that
/// the disk does not keep could never be reached again.
std::string Identifier();

}  // namespace vornic::Device
