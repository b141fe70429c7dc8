#pragma once

#include <functional>

#include "main/command_line.h"

namespace vornic {

/// Opens the window and the sound, and runs the game until the player closes it or it quits. After each frame
/// `goOn`, if given, may end it sooner by answering false.
void Play(const Options& options, const std::function<bool()>& goOn = {});

}  // namespace vornic
